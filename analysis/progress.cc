// Gauge, elapsed time, Stop and counters of the running analysis.
#include "analysis/progress.h"

#include <cstdio>

#include "analysis/session.h"

namespace quillon {

void Gauge_ADD(Session& session, int64_t n) {
  RunState& run = session.run;
  session.Observer().GaugeChanged(run.GAUGE_VALUE + n, run.Gauge_MAX);
  session.Yield();
  run.GAUGE_VALUE += n;
}

void Gauge_Draw(Session& session, int64_t v) {
  session.Observer().GaugeChanged(v, session.run.Gauge_MAX);
  session.Yield();
}

void Gauge_Draw(Session& session) { Gauge_Draw(session, session.run.GAUGE_VALUE); }

std::string ElapsedTimeText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

void ElapsedTimeTick(Session& session, std::chrono::steady_clock::time_point now) {
  if (!session.run.AnalysisRunning) return;
  auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - session.run.StartTime);
  session.Observer().Caption("TimeLabel", ElapsedTimeText(elapsed.count()));
}

void ElapsedTimeTick(Session& session) {
  ElapsedTimeTick(session, std::chrono::steady_clock::now());
}

void StopAnalysis(Session& session) {
  session.run.RequestStop();
  session.Observer().SetVisible("StopButton", false);
}

void RefreshTableCounters(Session& session) {
  AnalysisObserver& o = session.Observer();
  o.Counter("SourceLines", session.total_source_lines);
  o.Counter("SourceSize", session.total_source_bytes / 1024);
  o.Counter("Procedures", session.tables.ProcCount);
  o.Counter("VarsAndConsts", session.tables.IdentCount);
  o.Counter("LocalVarsAndConsts", session.tables.LocalCount);
}

}  // namespace quillon

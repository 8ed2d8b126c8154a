// Gauge, elapsed-time text and counters of the running analysis.
#include "analysis/progress.h"

#include <cstdio>

#include "analysis/session.h"

namespace quillon {

// Progress goes to the session's observer, and the gauge functions then yield. Adding shows the
// new value first and stores it only after the yield, so code run meanwhile still reads the old
// one.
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
  // The largest count gives 18 digits of minutes, 22 bytes with the terminator; 3725 seconds give
  // 62:05.
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

void RefreshTableCounters(Session& session) {
  AnalysisObserver& o = session.Observer();
  o.Counter(CounterId::kSourceLines, session.total_source_lines);
  // Whole units of 1024 bytes, rounded down, so 1023 bytes show as 0.
  o.Counter(CounterId::kSourceSize, session.total_source_bytes / 1024);
  o.Counter(CounterId::kProcedures, session.tables.ProcCount);
  o.Counter(CounterId::kVarsAndConsts, session.tables.IdentCount);
  o.Counter(CounterId::kLocalVarsAndConsts, session.tables.LocalCount);
}

}  // namespace quillon

// The progress display of a running analysis: the gauge members, the
// elapsed-time text, Stop and the running counters, all shown through the
// session's observer.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace quillon {

struct Session;

// Draws the bar up to GAUGE_VALUE + n of Gauge_MAX, lets the user interface
// run, then adds n to GAUGE_VALUE.
void Gauge_ADD(Session& session, int64_t n);
// Draws the bar for v without changing GAUGE_VALUE.
void Gauge_Draw(Session& session, int64_t v);
// Redraws the bar for GAUGE_VALUE.
void Gauge_Draw(Session& session);

// "nn:ss": minutes (at least two digits) and seconds.
std::string ElapsedTimeText(int64_t seconds);
// The face calls this once per second; while an analysis runs it sets
// TimeLabel to the time since StartTime.
void ElapsedTimeTick(Session& session, std::chrono::steady_clock::time_point now);
void ElapsedTimeTick(Session& session);

// The Stop button: UserBreak, which the running loop reads at its next step,
// and the button hides itself.
void StopAnalysis(Session& session);

// The statistics counters the driver writes, by their control names.
inline constexpr const char* kCounterNames[] = {
    "SourceFiles", "BinaryFiles",        "SourceLines", "SourceSize", "Procedures",
    "VarsAndConsts", "LocalVarsAndConsts", "iRefs",       "AllFiles"};

// Refreshes the counters that follow the tables: SourceLines, SourceSize,
// Procedures, VarsAndConsts and LocalVarsAndConsts.
void RefreshTableCounters(Session& session);

}  // namespace quillon

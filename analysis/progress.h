// The progress display of a running analysis: the gauge members, the
// elapsed-time text and the running counters, all shown through the
// session's observer. The main window model runs the elapsed-time tick and
// the Stop button.
#pragma once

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

// Refreshes the counters that follow the tables: SourceLines, SourceSize,
// Procedures, VarsAndConsts and LocalVarsAndConsts.
void RefreshTableCounters(Session& session);

}  // namespace quillon

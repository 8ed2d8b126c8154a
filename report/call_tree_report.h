// The three call tree reports: all procedures, the procedures of one file,
// one procedure. Each line is a procedure; its callees follow one level
// deeper, and a procedure already on the path is printed, not expanded.
// A tree of more lines than the bound is written in a compact form instead:
// a procedure expanded earlier in the report is written again with
// " (see above)" and not expanded.
#pragma once

#include <cstdint>
#include <string>

namespace quillon {

struct Session;
class OutputWriter;

// The indentation in front of a node of the given level: nothing at level 0,
// then L*(L+1)/2 blanks, L+1 dashes and a blank.
// Deeper calls are written at this depth's indentation with their level in
// brackets: the indentation grows with the square of the level, so a chain
// of ten thousand calls would otherwise write hundreds of gigabytes.
constexpr int kDeepestCallTreeLevel = 32;
std::string CallTreePrefix(int level);

// Lines a tree may have and still be written in full.
constexpr int64_t kCallTreeLineBound = 100000;

void CallTreeAllReport(Session& session, OutputWriter& out,
                       int64_t line_bound = kCallTreeLineBound);

// `file` / `proc` is the selection of the main window's list, 0 when nothing
// is selected (the command then only beeps). Return whether a report was
// written.
bool CallTreeFileReport(Session& session, OutputWriter& out, int32_t file,
                        int64_t line_bound = kCallTreeLineBound);
bool CallTreeProcedureReport(Session& session, OutputWriter& out, int32_t proc,
                             int64_t line_bound = kCallTreeLineBound);

}  // namespace quillon

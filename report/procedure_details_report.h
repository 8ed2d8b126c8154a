// The procedure details report: excerpt, callers and callees of one
// procedure; also the body of every entry of the procedure list.
#pragma once

#include <cstdint>
#include <vector>

namespace quillon {

struct Session;
class OutputWriter;
class ExcerptReader;

// Which parts of a procedure's details are printed. Every report but the
// procedure list prints all three.
struct ProcedureDetailOptions {
  bool comments = true;  // the declarations-and-comments excerpt
  bool callers = true;   // "Called by:"
  bool callees = true;   // "Calls:"
};

// Callers of every procedure in procedure-table order, built once so a list
// of all procedures does not rescan the callee lists for each one.
class CallerIndex {
 public:
  explicit CallerIndex(const Session& session);
  const std::vector<int32_t>& CallersOf(int32_t proc) const;

 private:
  std::vector<std::vector<int32_t>> callers_;
};

// The body, without StartReport/EndReport. `excerpts` is the report's one
// ExcerptReader, like `callers` made once per report.
void WriteProcedureDetails(Session& session, OutputWriter& out, int32_t proc,
                           const ProcedureDetailOptions& options, const CallerIndex& callers,
                           ExcerptReader& excerpts);

// The whole report of one procedure.
void ProcedureDetailsReport(Session& session, OutputWriter& out, int32_t proc);

}  // namespace quillon

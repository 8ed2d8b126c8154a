// Procedure details: the excerpt (or a plain Sub/Function line), then the
// procedures that call it and those it calls.
#include "report/procedure_details_report.h"

#include <string>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/declarations_excerpt.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

// Procedures are numbered from 1, so the table has one slot more than ProcCount and slot 0 stays
// empty. The index is filled here once and does not follow later changes to the callee lists.
CallerIndex::CallerIndex(const Session& session)
    : callers_(static_cast<size_t>(session.tables.ProcCount) + 1) {
  const AnalysisTables& t = session.tables;
  for (int32_t caller = 1; caller <= t.ProcCount; ++caller) {
    // Callers are visited in ascending order, so each callee's list comes out in table order. If
    // procedures 2 and 5 both call 3, slot 3 holds 2, 5. A callee repeated in one caller's list
    // adds that caller again.
    for (int32_t callee : t.Procs[caller].Callees) {
      if (callee >= 1 && callee <= t.ProcCount) callers_[callee].push_back(caller);
    }
  }
}

const std::vector<int32_t>& CallerIndex::CallersOf(int32_t proc) const {
  // The result is a reference, so the empty answer for an unknown number must outlive the call;
  // hence the static. Other results stay valid as long as the index does.
  static const std::vector<int32_t> kNone;
  if (proc < 0 || static_cast<size_t>(proc) >= callers_.size()) return kNone;
  return callers_[proc];
}

namespace {

// A procedure of the same file by its name, one of another file with that
// file's name in the second column. Names as their fields hold them.
void WriteRelated(const Session& session, OutputWriter& out, int32_t proc, int32_t other) {
  const AnalysisTables& t = session.tables;
  // Numbers outside the table are passed over without a line, so a heading written by the caller
  // can stand with fewer entries than its list has.
  if (other < 1 || other > t.ProcCount) return;
  const ProcedureRecord& o = t.Procs[other];
  std::string left = "- " + AsStored(o.Name);
  if (o.FileIndex == t.Procs[proc].FileIndex) {
    out.OutLine(left);
  } else {
    out.OutPair(left, FileNameOf(session, o.FileIndex));
  }
}

}  // namespace

void WriteProcedureDetails(Session& session, OutputWriter& out, int32_t proc,
                           const ProcedureDetailOptions& options, const CallerIndex& callers,
                           ExcerptReader& excerpts) {
  if (proc < 1 || proc > session.tables.ProcCount) return;
  const ProcedureRecord& p = session.tables.Procs[proc];
  bool empty_line = false;
  if (options.comments) {
    excerpts.Write(out, proc);
    empty_line = true;
  } else {
    out.OutBoldLine((p.IsFunction ? "Function " : "Sub ") + std::string(Trim(p.Name)));
  }
  // The related procedures are left out for a declarations entry, and also while the analysis is
  // still running.
  if (!p.IsDeclarations && !session.run.AnalysisRunning) {
    const std::vector<int32_t>& calling = callers.CallersOf(proc);
    if (options.callers && !calling.empty()) {
      out.OutBoldLine("Called by:");
      for (int32_t c : calling) WriteRelated(session, out, proc, c);
    }
    if (options.callees && !p.Callees.empty()) {
      out.OutBoldLine("Calls:");
      for (int32_t c : p.Callees) WriteRelated(session, out, proc, c);
    }
    // The closing empty line depends on what was asked for, not on what was found: a procedure
    // without callers or callees still gets it. With all three options off only the name line is
    // written, so a list of procedures stays compact.
    if (options.callers || options.callees) empty_line = true;
  }
  if (empty_line) out.OutLine("");
}

void ProcedureDetailsReport(Session& session, OutputWriter& out, int32_t proc) {
  CallerIndex callers(session);
  ExcerptReader excerpts(session);
  // A number outside the table still passes through StartReport and EndReport, with no body
  // between them.
  out.StartReport();
  WriteProcedureDetails(session, out, proc, ProcedureDetailOptions{}, callers, excerpts);
  out.EndReport();
}

}  // namespace quillon

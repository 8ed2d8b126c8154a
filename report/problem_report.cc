// Problem report: the finding lists of ProblemFindings, one section each.
// Each section that listed nothing says "None"; sections that need a pass
// that has not ended say so instead of listing.
#include "report/problem_report.h"

#include <string>

#include "analysis/complexity.h"
#include "analysis/findings.h"
#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

namespace {

void Heading(OutputWriter& out, const std::string& text) { out.OutBanner(text, ""); }

// The list's entries through `entries`, "None" when it has none, or the
// phase it waits for.
template <typename Entries>
void WriteList(OutputWriter& out, const FindingList& list, Entries entries) {
  if (!list.available) {
    out.OutLine("Analysis phase " + std::to_string(list.needs_phase) + " not ended yet");
    return;
  }
  entries();
  if (list.empty()) out.OutLine("None");
}

void WriteFileNames(Session& session, OutputWriter& out, const FindingList& list) {
  WriteList(out, list, [&] {
    for (int32_t f : list.files) out.OutLine(FileNameOf(session, f));
  });
}

void WriteDeadProcedures(Session& session, OutputWriter& out, const FindingList& list) {
  const AnalysisTables& t = session.tables;
  WriteList(out, list, [&] {
    for (const DeadProcedureEntry& e : list.procedures) {
      const ProcedureRecord& proc = t.Procs[e.proc];
      std::string where;
      if (proc.IsDll) {
        where = FileDisplayName(session, e.declaring_file) + " (" +
                FileDisplayName(session, e.library_file) + ")";
      } else {
        where = FileDisplayName(session, proc.FileIndex);
      }
      out.OutPair(std::string(Trim(proc.Name)), where);
    }
  });
}

// Per file: an empty line and its display name, "(declarations)" above its
// module-level entries, the procedure's stored name above each run of its
// locals.
void WriteDeadIdentifiers(Session& session, OutputWriter& out, const FindingList& list) {
  const AnalysisTables& t = session.tables;
  WriteList(out, list, [&] {
    int32_t file = 0;
    int32_t previous_proc = 0;
    for (const DeadIdentifierEntry& e : list.identifiers) {
      const IdentifierRecord& x = e.is_local ? t.LocalTable[e.index] : t.IdentTable[e.index];
      if (e.file != file) {
        file = e.file;
        previous_proc = 0;
        out.OutLine("");
        out.OutBoldLine(FileDisplayName(session, file));
        if (!e.is_local) out.OutBoldLine("(declarations)");
      }
      if (e.is_local && x.ProcIndex != previous_proc) {
        previous_proc = x.ProcIndex;
        if (x.ProcIndex >= 1 && x.ProcIndex <= t.ProcCount) {
          out.OutBoldLine(AsStored(t.Procs[x.ProcIndex].Name));
        }
      }
      out.OutPair(DeclarationWithScope(session, x),
                  e.only_assigned ? "Used only in assignment" : "");
    }
  });
}

void WriteComplexProcedures(Session& session, OutputWriter& out, const FindingList& list) {
  const AnalysisTables& t = session.tables;
  WriteList(out, list, [&] {
    for (const ComplexProcedureEntry& e : list.complex) {
      const ProcedureRecord& proc = t.Procs[e.proc];
      out.OutPair(std::string(Trim(proc.Name)) + " (" + std::to_string(e.complexity) + ")",
                  FileDisplayName(session, proc.FileIndex));
    }
  });
}

void WriteFormsWithoutIcon(Session& session, OutputWriter& out, const FindingList& list) {
  WriteList(out, list, [&] {
    for (int32_t f : list.files) out.OutLine(std::string(Trim(session.files[f].FormName)));
  });
}

}  // namespace

void ProblemReport(Session& session, OutputWriter& out) {
  const ProblemFindingLists findings = ProblemFindings(session);
  auto finding = [&](FindingKind kind) -> const FindingList& { return Finding(findings, kind); };
  out.StartReport();
  out.ReportTitle("Problem report");

  Heading(out, "Basic Files Saved As Binary");
  WriteFileNames(session, out, finding(FindingKind::kBinaryFiles));

  Heading(out, "Files Without Option Explicit");
  WriteFileNames(session, out, finding(FindingKind::kNoOptionExplicit));

  Heading(out, "Dead Procedures");
  WriteDeadProcedures(session, out, finding(FindingKind::kDeadProcedures));

  Heading(out, "Dead Variables and Constants");
  out.SetItalic(true);
  out.OutLine("Excluding event parameters");
  out.SetItalic(false);
  WriteDeadIdentifiers(session, out, finding(FindingKind::kDeadIdentifiers));

  Heading(out, "Procedures with Cyclomatic Complexity >= " + std::to_string(kComplexityLimit));
  WriteComplexProcedures(session, out, finding(FindingKind::kComplexProcedures));

  // The EXE icon banner belongs to the forms' section: it is left out with
  // it while the first pass has not ended.
  Heading(out, "Minimizable Forms Without Specified Icon");
  const FindingList& forms = finding(FindingKind::kFormsWithoutIcon);
  WriteFormsWithoutIcon(session, out, forms);
  if (forms.available && finding(FindingKind::kNoExeIcon).applies) {
    Heading(out, "EXE file icon not specified");
  }

  if (finding(FindingKind::kNoExeTitle).applies) Heading(out, "EXE file title not specified");
  out.EndReport();
}

}  // namespace quillon

// DLL report. Each DLL procedure is shown with the Declare it came from, so
// a function declared privately in two forms appears once per Declare.
#include "report/dll_report.h"

#include <string>
#include <vector>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

// Writes one section per declared library: the files that use it, then its procedures, each paired
// with the file that holds its Declare. Callers and dead marks depend on finished analysis, so
// they appear only from phase 2 on. Both ways out go through EndReport, and each style is switched
// off right after the lines it covers.
void DllReport(Session& session, OutputWriter& out) {
  const AnalysisTables& t = session.tables;
  const bool ended = session.run.AnalysisPhase >= 2;
  out.StartReport();
  out.ReportTitle("DLL report");
  if (t.DllCount == 0) {
    out.OutLine("");
    out.SetItalic(true);
    out.OutLine("No DLL procedures declared in this project");
    out.SetItalic(false);
    out.EndReport();
    return;
  }
  if (!ended) {
    out.SetItalic(true);
    out.OutLine("Analysis not complete yet, dependencies and 'dead state' not reported");
    out.SetItalic(false);
  }
  out.OutLine("");
  // Indexed by procedure number; each value is an index into DllTable, with 0 for a procedure that
  // has no declaration to show.
  std::vector<int32_t> declarations = DllDeclarationsByProc(session);
  for (int32_t d = 1; d <= session.files.FileCount; ++d) {
    const FileRecord& lib = session.files[d];
    if (!lib.IsDeclaredLibrary) continue;
    out.OutBanner(FileNameOf(session, d), "");
    if (ended) {
      if (!lib.UsedBy.empty()) {
        out.OutBoldLine("Called by the following files:");
        for (int32_t f : lib.UsedBy) out.OutLine(FileNameOf(session, f));
      } else {
        out.SetItalic(true);
        out.OutLine("Dead");
        out.SetItalic(false);
      }
    }
    out.OutLine("");
    out.SetBold(true);
    out.OutPair("Procedures in this DLL", "Declared in file");
    out.SetBold(false);
    for (int32_t p = 1; p <= t.ProcCount; ++p) {
      const ProcedureRecord& proc = t.Procs[p];
      // Procs holds the procedures of the whole project, so each library scans it in full and
      // picks out its own entries.
      if (!proc.IsDll || proc.FileIndex != d) continue;
      int32_t k = declarations[p];
      if (k == 0) continue;
      const DllDeclaration& decl = t.DllTable[k];
      out.OutPair(std::string(Trim(proc.Name)), FileNameOf(session, decl.DeclaringFile));
      // Padding on the right is ignored, so an entry name that differs from the procedure name
      // only in trailing blanks gets no alias line.
      if (TrimRight(decl.EntryName) != TrimRight(proc.Name)) {
        out.OutLine("  Alias " + AsStored(decl.EntryName));
      }
      if (ended && !proc.IsLive) {
        out.SetItalic(true);
        out.OutLine("  Dead");
        out.SetItalic(false);
      }
    }
  }
  out.EndReport();
}

}  // namespace quillon

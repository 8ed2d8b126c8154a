// Needless globals report.
#include "report/needless_globals_report.h"

#include <string>
#include <vector>

#include "analysis/findings.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

// Lists the procedures, then the variables and constants, that are declared global without need,
// each with its file. Both sections walk a table from index 1, let a findings function decide and
// write "None" if nothing passed. The tables are only read here, so the analysis must have filled
// them before.
void NeedlessGlobalsReport(Session& session, OutputWriter& out) {
  const AnalysisTables& t = session.tables;
  out.StartReport();
  out.ReportTitle("Needless globals");
  out.SetItalic(true);
  out.OutLine("This report lists procedures, constants and variables");
  out.OutLine("declared global, but used only module-level (private),");
  out.OutLine("excluding any dead ones.");
  out.OutLine("");
  out.SetItalic(false);

  out.OutBoldLine("Procedures");
  // Made once and handed to both loops, so that uses are not gathered anew for each entry.
  const OutsideUses uses(session);
  bool listed = false;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    if (!IsNeedlessGlobalProc(session, uses, p)) continue;
    listed = true;
    out.OutPair(ProcDisplayName(t.Procs[p]), FileDisplayName(session, t.Procs[p].FileIndex));
  }
  if (!listed) out.OutLine("None");

  out.OutBoldLine("Variables and Constants");
  // The flag must start afresh, or a listed procedure would suppress this section's "None".
  listed = false;
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    if (!IsNeedlessGlobalIdent(session, uses, i)) continue;
    listed = true;
    const IdentifierRecord& x = t.IdentTable[i];
    out.OutPair(DeclarationWithScope(session, x), FileDisplayName(session, x.FileIndex));
  }
  if (!listed) out.OutLine("None");
  out.EndReport();
}

}  // namespace quillon

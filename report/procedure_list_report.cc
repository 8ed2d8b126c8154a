// Procedure list report: a banner per file (with a page break before all
// but the first), then the details of each procedure that is wanted.
#include "report/procedure_list_report.h"

#include "analysis/session.h"
#include "report/declarations_excerpt.h"
#include "report/output_writer.h"
#include "report/procedure_details_report.h"
#include "report/report_names.h"

namespace quillon {

void ProcedureListReport(Session& session, OutputWriter& out, const ProcedureListOptions& options) {
  const AnalysisTables& t = session.tables;
  CallerIndex callers(session);
  ExcerptReader excerpts(session);
  ProcedureDetailOptions details{options.comments, options.callers, options.callees};
  out.StartReport();
  out.ReportTitle("Procedure list");
  out.OutLine("");
  bool first_file = true;
  for (int32_t i = 1; i <= t.ProcCount; ++i) {
    const ProcedureRecord& p = t.Procs[i];
    if (p.IsDeclarations) {
      out.OutLine("");
      if (!first_file) out.PageBreak();
      first_file = false;
      out.OutBanner(FileDisplayName(session, p.FileIndex), "");
      continue;
    }
    if ((options.used && p.IsLive) || (options.unused && !p.IsLive)) {
      WriteProcedureDetails(session, out, i, details, callers, excerpts);
    }
  }
  out.EndReport();
}

}  // namespace quillon

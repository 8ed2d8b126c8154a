// Dispatch of a report kind to its builder.
#include "report/report_catalogue.h"

#include <new>

#include "analysis/session.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "report/call_tree_report.h"
#include "report/dll_report.h"
#include "report/file_details_report.h"
#include "report/file_list_report.h"
#include "report/needless_globals_report.h"
#include "report/output_writer.h"
#include "report/problem_report.h"
#include "report/procedure_details_report.h"
#include "report/procedure_list_report.h"
#include "report/summary_report.h"
#include "report/variable_list_report.h"

namespace quillon {

// Each kind is listed and there is no default, so compilers that check enum switches can point out
// a kind added later. The return after the switch covers values that match no enumerator.
ReportTarget TargetOf(ReportKind kind) {
  switch (kind) {
    case ReportKind::kFileDetails:
    case ReportKind::kCallTreeFile:
      return ReportTarget::kFile;
    case ReportKind::kProcedureDetails:
    case ReportKind::kCallTreeProcedure:
      return ReportTarget::kProcedure;
    case ReportKind::kCallTreeAll:
    case ReportKind::kFileList:
    case ReportKind::kProcedureList:
    case ReportKind::kVariableList:
    case ReportKind::kNeedlessGlobals:
    case ReportKind::kDllReport:
    case ReportKind::kProblemReport:
    case ReportKind::kProjectSummary:
    case ReportKind::kVariableWindow:
      return ReportTarget::kProject;
  }
  return ReportTarget::kProject;
}

// Only the three list reports have a dialog; the rest are spelled out for the same reason as in
// TargetOf.
ReportDialog DialogOf(ReportKind kind) {
  switch (kind) {
    case ReportKind::kFileList:
      return ReportDialog::kListFiles;
    case ReportKind::kProcedureList:
      return ReportDialog::kListProcedures;
    case ReportKind::kVariableList:
      return ReportDialog::kListIdentifiers;
    case ReportKind::kFileDetails:
    case ReportKind::kProcedureDetails:
    case ReportKind::kCallTreeAll:
    case ReportKind::kCallTreeFile:
    case ReportKind::kCallTreeProcedure:
    case ReportKind::kNeedlessGlobals:
    case ReportKind::kDllReport:
    case ReportKind::kProblemReport:
    case ReportKind::kProjectSummary:
    case ReportKind::kVariableWindow:
      return ReportDialog::kNone;
  }
  return ReportDialog::kNone;
}

namespace {

// Only the call trees of one file or one procedure can refuse, so their own result is passed on.
// The other builders return nothing and count as written once they come back. A kind that matches
// no case writes nothing and gives false.
bool WriteReport(Session& session, OutputWriter& out, ReportKind kind,
                 const ReportOptions& options) {
  switch (kind) {
    case ReportKind::kFileDetails:
      FileDetailsReport(session, out, options.file);
      return true;
    case ReportKind::kProcedureDetails:
      ProcedureDetailsReport(session, out, options.proc);
      return true;
    case ReportKind::kCallTreeAll:
      CallTreeAllReport(session, out);
      return true;
    case ReportKind::kCallTreeFile:
      return CallTreeFileReport(session, out, options.file);
    case ReportKind::kCallTreeProcedure:
      return CallTreeProcedureReport(session, out, options.proc);
    case ReportKind::kFileList:
      FileListReport(session, out, options.file_list, options.file_order);
      return true;
    // The braces give the hourglass a scope of its own: it is destroyed on the normal return and
    // also when std::bad_alloc unwinds through here to RunReport.
    case ReportKind::kProcedureList: {
      // Walking every procedure's excerpt takes a while on a large project.
      Hourglass hourglass(*session.platform.ui);
      ProcedureListReport(session, out, options.procedure_list);
      return true;
    }
    case ReportKind::kVariableList:
      VariableListReport(session, out, options.variable_list_type);
      return true;
    case ReportKind::kNeedlessGlobals:
      NeedlessGlobalsReport(session, out);
      return true;
    case ReportKind::kDllReport:
      DllReport(session, out);
      return true;
    case ReportKind::kProblemReport:
      ProblemReport(session, out);
      return true;
    case ReportKind::kProjectSummary:
      SummaryReport(session, out);
      return true;
    case ReportKind::kVariableWindow:
      VariableWindowReport(session, out, options.variable_window);
      return true;
  }
  return false;
}

}  // namespace

// Two different failures give false. A refusal is returned straight from WriteReport, with no
// message added here; running out of memory goes through the handler and then the message below.
// Exceptions other than std::bad_alloc pass through to the caller.
bool RunReport(Session& session, OutputWriter& out, ReportKind kind, const ReportOptions& options) {
  // Declared outside the try block so that CutReport's answer survives the handler and picks the
  // message: true says that the text ends with the truncated line, false that the report could not
  // be written.
  bool cut = false;
  try {
    return WriteReport(session, out, kind, options);
  } catch (const std::bad_alloc&) {
    // What the report held is freed by now; what it wrote stays, marked.
    cut = out.CutReport();
  }
  // The message waits until the first handler has ended and the report's objects are gone, because
  // showing it may need memory too. A second std::bad_alloc is swallowed, and the caller still
  // gets false.
  try {
    session.platform.ui->Message(cut ? kReportCutShort : kReportNotWritten, "Out of memory",
                                 Icon::kExclamation, Buttons::kOk);
  } catch (const std::bad_alloc&) {
    // The report's own line already says it is incomplete.
  }
  return false;
}

}  // namespace quillon

// The reports both faces can ask for, and the one function that writes any of
// them. The desktop program and quillon-report only gather the options (from
// dialogs and the selection, or from the command line) and call RunReport.
#pragma once

#include <cstdint>
#include <vector>

#include "report/list_dialogs.h"
#include "report/variable_list_report.h"

namespace quillon {

struct Session;
class OutputWriter;

enum class ReportKind {
  kFileDetails,
  kProcedureDetails,
  kCallTreeAll,
  kCallTreeFile,
  kCallTreeProcedure,
  kFileList,
  kProcedureList,
  kVariableList,
  kNeedlessGlobals,
  kDllReport,
  kProblemReport,
  kProjectSummary,
  kVariableWindow,  // what the variable and constant window lists
};

// What a report is about besides the whole project.
enum class ReportTarget { kProject, kFile, kProcedure };
ReportTarget TargetOf(ReportKind kind);

// The option dialog the desktop program shows before the report; the report
// is written only when the dialog is accepted.
enum class ReportDialog { kNone, kListFiles, kListProcedures, kListIdentifiers };
ReportDialog DialogOf(ReportKind kind);

// Everything a report may take besides the session; each kind reads only its
// own fields.
struct ReportOptions {
  int32_t file = 0;  // file details, call tree of a file: a file table index
  int32_t proc = 0;  // procedure details, call tree of a procedure
  FileListOptions file_list;
  // The file list by name follows the main window's list; empty means
  // file-table order.
  std::vector<int32_t> file_order;
  ProcedureListOptions procedure_list;
  int variable_list_type = 0;  // 0 globals by name, 1 every file's declarations
  VariableWindowView variable_window;
};

// What the "Out of memory" message says when memory runs out in a report.
inline constexpr char kReportCutShort[] =
    "The report could not be finished. What it wrote so far ends with the line <truncated>.";
inline constexpr char kReportNotWritten[] = "The report could not be written.";

// Writes one report to `out`, whatever its destination. False when the
// report refused to run (its message went to the Ui): a call tree before the
// analysis ended, of no selection, or of a file that is not readable Basic;
// or when memory ran out (the report is cut where it was, and the Ui says so).
bool RunReport(Session& session, OutputWriter& out, ReportKind kind, const ReportOptions& options);

}  // namespace quillon

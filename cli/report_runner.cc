// Name lookup and report dispatch of quillon-report.
#include "cli/report_runner.h"

#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/call_tree_report.h"
#include "report/dll_report.h"
#include "report/file_details_report.h"
#include "report/file_list_report.h"
#include "report/needless_globals_report.h"
#include "report/output_writer.h"
#include "report/problem_report.h"
#include "report/procedure_details_report.h"
#include "report/procedure_list_report.h"
#include "report/report_names.h"
#include "report/summary_report.h"
#include "report/variable_list_report.h"

namespace quillon {

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out.empty() ? "none" : out;
}

}  // namespace

int32_t FindFileByName(const Session& session, const std::string& name, std::string* error) {
  std::vector<std::string> names;
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    std::string file_name = FileNameOf(session, f);
    if (EqualsNoCase(file_name, name)) return f;
    names.push_back(file_name);
  }
  *error = "no file " + name + " in the project; files: " + JoinNames(names);
  return 0;
}

int32_t FindProcedureByName(const Session& session, const std::string& name, std::string* error) {
  const AnalysisTables& t = session.tables;
  std::string proc_name = name;
  int32_t file = 0;
  size_t colon = name.find(':');
  if (colon != std::string::npos) {
    std::string file_error;
    file = FindFileByName(session, name.substr(0, colon), &file_error);
    if (file == 0) {
      *error = file_error;
      return 0;
    }
    proc_name = name.substr(colon + 1);
  }
  int32_t found = 0;
  std::vector<std::string> candidates;
  std::vector<int32_t> files_seen;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    const ProcedureRecord& proc = t.Procs[p];
    if (file != 0 && proc.FileIndex != file) continue;
    if (!EqualsNoCaseTrimmed(Trim(proc.Name), proc_name)) continue;
    // Property procedures share a name within their file: the first wins.
    bool seen = false;
    for (int32_t f : files_seen) seen = seen || f == proc.FileIndex;
    if (seen) continue;
    files_seen.push_back(proc.FileIndex);
    if (found == 0) found = p;
    candidates.push_back(FileNameOf(session, proc.FileIndex) + ":" + std::string(Trim(proc.Name)));
  }
  if (candidates.size() == 1) return found;
  if (candidates.size() > 1) {
    *error = "procedure " + name + " is in several files; name one of: " + JoinNames(candidates);
    return 0;
  }
  std::vector<std::string> names;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    if (file != 0 && t.Procs[p].FileIndex != file) continue;
    if (t.Procs[p].IsDeclarations) continue;
    names.push_back(std::string(Trim(t.Procs[p].Name)));
  }
  *error = "no procedure " + name + " in the " + (file != 0 ? "file" : "project") +
           "; procedures: " + JoinNames(names);
  return 0;
}

bool ResolveReportTargets(const Session& session, const std::vector<ReportRequest>& reports,
                          std::vector<int32_t>* targets, std::string* error) {
  targets->clear();
  for (const ReportRequest& r : reports) {
    auto find = [&](const std::string& name, std::string* find_error) -> int32_t {
      switch (r.kind) {
        case RequestedReport::kFileDetails:
        case RequestedReport::kCallTreeFile:
          return FindFileByName(session, name, find_error);
        case RequestedReport::kProcedureDetails:
        case RequestedReport::kCallTreeProcedure:
          return FindProcedureByName(session, name, find_error);
        default:
          return -1;
      }
    };
    int32_t target = find(r.name, error);
    // The shell hands over UTF-8, the tables hold code page 1252 bytes: a
    // name with letters above 127 is looked up again in the tables' bytes,
    // and a miss is then reported in those bytes too, so the message comes
    // out as one readable line.
    if (target == 0 && IsValidUtf8(r.name)) {
      const std::string ansi = Utf8To1252(r.name);
      if (ansi != r.name) target = find(ansi, error);
    }
    if (target == 0) return false;
    targets->push_back(target < 0 ? 0 : target);
  }
  return true;
}

bool RunReport(Session& session, OutputWriter& out, const ReportCommandLine& line,
               const ReportRequest& request, int32_t target) {
  switch (request.kind) {
    case RequestedReport::kSummary:
      SummaryReport(session, out);
      return true;
    case RequestedReport::kProblems:
      ProblemReport(session, out);
      return true;
    case RequestedReport::kDll:
      DllReport(session, out);
      return true;
    case RequestedReport::kNeedlessGlobals:
      NeedlessGlobalsReport(session, out);
      return true;
    case RequestedReport::kFileList:
      FileListReport(session, out, FileListOptions{line.details, line.by_type ? 1 : 0});
      return true;
    case RequestedReport::kProcedureList: {
      ProcedureListOptions o;
      o.used = line.used || !line.unused;
      o.unused = line.unused || !line.used;
      o.callees = !line.no_called;
      o.callers = !line.no_calling;
      o.comments = !line.no_comments;
      ProcedureListReport(session, out, o);
      return true;
    }
    case RequestedReport::kVariableList:
      VariableListReport(session, out, line.by_file ? 1 : 0);
      return true;
    case RequestedReport::kCallTree:
      CallTreeAllReport(session, out);
      return true;
    case RequestedReport::kFileDetails:
      FileDetailsReport(session, out, target);
      return true;
    case RequestedReport::kProcedureDetails:
      ProcedureDetailsReport(session, out, target);
      return true;
    case RequestedReport::kCallTreeFile:
      return CallTreeFileReport(session, out, target);
    case RequestedReport::kCallTreeProcedure:
      return CallTreeProcedureReport(session, out, target);
  }
  return false;
}

}  // namespace quillon

// Name lookup of quillon-report and the options its reports take.
#include "cli/report_runner.h"

#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/report_catalogue.h"
#include "report/report_names.h"

namespace quillon {

namespace {

// An empty list gives "none", so a message that ends in this list still reads as a sentence.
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
  // File indexes run from 1 to FileCount inclusive, which leaves 0 free to mean "not found".
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    std::string file_name = FileNameOf(session, f);
    // The first match wins: if two files share a name, the lower index is returned. The names
    // gathered below serve only the error message.
    if (EqualsNoCase(file_name, name)) return f;
    names.push_back(file_name);
  }
  *error = "no file " + name + " in the project; files: " + JoinNames(names);
  return 0;
}

// Works in two steps: an optional file prefix narrows the search, then one pass over the
// procedures gathers at most one candidate per file. One candidate is the answer, several are an
// ambiguity, and none leads to a second pass that lists what could have been named.
int32_t FindProcedureByName(const Session& session, const std::string& name, std::string* error) {
  const AnalysisTables& t = session.tables;
  std::string proc_name = name;
  int32_t file = 0;
  // Only the first colon splits the name: "MAIN.BAS:Load" gives the file "MAIN.BAS" and the
  // procedure "Load". Without a colon, file stays 0 and procedures of the whole project are
  // considered.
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
    // Counting a file once makes candidates.size() a number of files, not of procedures. If
    // records 5 and 6 are two property procedures of the same name in one file, only 5 becomes a
    // candidate and the name is not ambiguous.
    for (int32_t f : files_seen) seen = seen || f == proc.FileIndex;
    if (seen) continue;
    files_seen.push_back(proc.FileIndex);
    if (found == 0) found = p;
    candidates.push_back(FileNameOf(session, proc.FileIndex) + ":" + std::string(Trim(proc.Name)));
  }
  if (candidates.size() == 1) return found;
  // Cannot happen once a file was given, since one file yields at most one candidate. Each
  // candidate is spelled FILE:NAME, the form this function accepts, so the user can copy one from
  // the message.
  if (candidates.size() > 1) {
    *error = "procedure " + name + " is in several files; name one of: " + JoinNames(candidates);
    return 0;
  }
  std::vector<std::string> names;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    if (file != 0 && t.Procs[p].FileIndex != file) continue;
    // Records marked IsDeclarations are left out of the names offered to the user.
    if (t.Procs[p].IsDeclarations) continue;
    names.push_back(std::string(Trim(t.Procs[p].Name)));
  }
  *error = "no procedure " + name + " in the " + (file != 0 ? "file" : "project") +
           "; procedures: " + JoinNames(names);
  return 0;
}

// Fills targets in step with reports, so the two can be walked by the same index. It stops at the
// first name that is not found, and targets then holds only the requests before it.
bool ResolveReportTargets(const Session& session, const std::vector<ReportRequest>& reports,
                          std::vector<int32_t>* targets, std::string* error) {
  targets->clear();
  for (const ReportRequest& r : reports) {
    auto find = [&](const std::string& name, std::string* find_error) -> int32_t {
      switch (TargetOf(r.kind)) {
        case ReportTarget::kFile:
          return FindFileByName(session, name, find_error);
        case ReportTarget::kProcedure:
          return FindProcedureByName(session, name, find_error);
        case ReportTarget::kProject:
          // A project report needs no name, so it must not look like a failed lookup: -1 passes
          // the test for 0 below and is stored as 0.
          return -1;
      }
      return -1;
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
    // Here error holds the message of the last lookup made, which replaced that of the first if
    // there were two.
    if (target == 0) return false;
    targets->push_back(target < 0 ? 0 : target);
  }
  return true;
}

// The target goes into the field that fits the kind of report, and for a project report it is
// ignored. The switches of the command line are copied for every kind.
ReportOptions OptionsOf(const ReportCommandLine& line, const ReportRequest& request,
                        int32_t target) {
  ReportOptions o;
  switch (TargetOf(request.kind)) {
    case ReportTarget::kFile:
      o.file = target;
      break;
    case ReportTarget::kProcedure:
      o.proc = target;
      break;
    case ReportTarget::kProject:
      break;
  }
  o.file_list = FileListOptions{line.details, line.by_type ? 1 : 0};
  // Giving neither switch means the same as giving both. With neither, used and unused are both
  // true; with line.used alone, used is true and unused is false || !true, so false.
  o.procedure_list.used = line.used || !line.unused;
  o.procedure_list.unused = line.unused || !line.used;
  o.procedure_list.callees = !line.no_called;
  o.procedure_list.callers = !line.no_calling;
  o.procedure_list.comments = !line.no_comments;
  o.variable_list_type = line.by_file ? 1 : 0;
  return o;
}

}  // namespace quillon

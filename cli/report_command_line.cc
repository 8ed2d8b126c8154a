// Parsing of the quillon-report command line. Options may stand anywhere;
// "--" ends them, so a project named "-x.vbp" can still be given.
#include "cli/report_command_line.h"

#include <utility>

namespace quillon {

namespace {

struct KindName {
  const char* word;
  RequestedReport kind;
};

constexpr KindName kKinds[] = {
    {"summary", RequestedReport::kSummary},
    {"problems", RequestedReport::kProblems},
    {"dll", RequestedReport::kDll},
    {"needless-globals", RequestedReport::kNeedlessGlobals},
    {"file-list", RequestedReport::kFileList},
    {"procedure-list", RequestedReport::kProcedureList},
    {"variable-list", RequestedReport::kVariableList},
    {"call-tree", RequestedReport::kCallTree},
    {"file-details", RequestedReport::kFileDetails},
    {"procedure-details", RequestedReport::kProcedureDetails},
    {"call-tree-file", RequestedReport::kCallTreeFile},
    {"call-tree-procedure", RequestedReport::kCallTreeProcedure},
};

bool ParseReport(const std::string& word, ReportRequest* request, std::string* error) {
  size_t colon = word.find(':');
  std::string head = word.substr(0, colon);
  for (const KindName& k : kKinds) {
    if (head != k.word) continue;
    request->kind = k.kind;
    request->word = word;
    if (TakesName(k.kind)) {
      if (colon == std::string::npos || colon + 1 == word.size()) {
        *error = "report " + head + " needs a name: " + head + ":NAME";
        return false;
      }
      request->name = word.substr(colon + 1);
    } else if (colon != std::string::npos) {
      *error = "report " + head + " takes no name: " + word;
      return false;
    }
    return true;
  }
  *error = "unknown report: " + word;
  return false;
}

}  // namespace

bool TakesName(RequestedReport kind) {
  return kind == RequestedReport::kFileDetails || kind == RequestedReport::kProcedureDetails ||
         kind == RequestedReport::kCallTreeFile || kind == RequestedReport::kCallTreeProcedure;
}

ParsedCommandLine ParseReportCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  ReportCommandLine& line = result.line;
  std::vector<std::string> words;
  bool options_end = false;
  auto fail = [&](std::string error) {
    result.ok = false;
    result.error = std::move(error);
    return result;
  };
  for (const std::string& arg : args) {
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      words.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    size_t eq = arg.find('=');
    std::string name = arg.substr(0, eq);
    bool has_value = eq != std::string::npos;
    std::string value = has_value ? arg.substr(eq + 1) : "";
    const std::pair<const char*, bool*> flags[] = {
        {"--word", &line.word},           {"--details", &line.details},
        {"--by-type", &line.by_type},     {"--used", &line.used},
        {"--unused", &line.unused},       {"--no-called", &line.no_called},
        {"--no-calling", &line.no_calling}, {"--no-comments", &line.no_comments},
        {"--by-file", &line.by_file},     {"--quiet", &line.quiet},
        {"--help", &line.help},           {"--version", &line.version},
    };
    bool known = false;
    for (const auto& [flag, target] : flags) {
      if (name != flag) continue;
      if (has_value) return fail("option " + name + " takes no value");
      *target = true;
      known = true;
    }
    if (known) continue;
    if (name == "--format" || name == "--output" || name == "--settings") {
      if (!has_value || value.empty()) return fail("option " + name + " needs a value: " + name + "=...");
      if (name == "--output") {
        line.output = value;
      } else if (name == "--settings") {
        line.settings = value;
      } else if (value == "text") {
        line.format = OutputFormat::kText;
      } else if (value == "rtf") {
        line.format = OutputFormat::kRtf;
      } else if (value == "write") {
        line.format = OutputFormat::kWrite;
      } else {
        return fail("unknown format: " + value + " (text, rtf or write)");
      }
      continue;
    }
    if (arg == "-h") {
      line.help = true;
      continue;
    }
    return fail("unknown option: " + arg);
  }
  if (line.help || line.version) {
    result.ok = true;
    return result;
  }
  if (words.empty()) return fail("no project given");
  line.project = words[0];
  for (size_t i = 1; i < words.size(); ++i) {
    ReportRequest request;
    std::string error;
    if (!ParseReport(words[i], &request, &error)) return fail(error);
    line.reports.push_back(request);
  }
  if (line.reports.empty()) {
    ReportRequest problems;
    problems.word = "problems";
    line.reports.push_back(problems);
  }
  if (line.format == OutputFormat::kWrite && line.output.empty()) {
    return fail("--format=write needs --output=PATH");
  }
  if (!line.output.empty() && line.output.back() == '/') {
    return fail("--output names a directory: " + line.output);
  }
  result.ok = true;
  return result;
}

std::string ReportUsage() {
  return "Usage: quillon-report [OPTIONS] PROJECT [REPORT ...]\n"
         "\n"
         "Analyses a Visual Basic 3 or 4 project (.MAK, .VBP, a saved .ANL, or a\n"
         "name without extension) and writes the reports asked for, as one\n"
         "document, in the order given. The default report is \"problems\".\n"
         "\n"
         "Reports:\n"
         "  summary  problems  dll  needless-globals\n"
         "  file-list  procedure-list  variable-list  call-tree\n"
         "  file-details:FILE             FILE: file name without directory, any case\n"
         "  procedure-details:[FILE:]PROC\n"
         "  call-tree-file:FILE\n"
         "  call-tree-procedure:[FILE:]PROC\n"
         "\n"
         "Options:\n"
         "  --format=text|rtf|write  output format (default text)\n"
         "  --word                   the Word dialect of RTF\n"
         "  --output=PATH            write to a file: text is appended, RTF continued\n"
         "                           on a new page, Write written; without it text\n"
         "                           and RTF go to standard output\n"
         "  --details, --by-type     file list: details of each file; group by type\n"
         "  --used, --unused         procedure list: only used / unused procedures\n"
         "                           (default both)\n"
         "  --no-called, --no-calling, --no-comments\n"
         "                           procedure list: leave out callees, callers, or\n"
         "                           declarations and comments\n"
         "  --by-file                variable list: every module-level declaration by\n"
         "                           file (default: globals sorted by name)\n"
         "  --settings=PATH          settings file to use\n"
         "  --quiet                  no progress bar\n"
         "  --help, --version\n"
         "\n"
         "SOURCE_DATE_EPOCH, when set, gives the date of the signature line.\n"
         "Exit status: 0 done, 1 the project could not be opened or read or a report\n"
         "could not be written, 2 usage error.\n";
}

}  // namespace quillon

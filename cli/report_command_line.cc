// Parsing of the quillon-report command line. Options may stand anywhere;
// "--" ends them, so a project named "-x.vbp" can still be given.
#include "cli/report_command_line.h"

#include <utility>

#include "platform/native_paths.h"

namespace quillon {

namespace {

// One row of the report table: the word typed on the command line and the kind it selects.
struct KindName {
  const char* word;
  ReportKind kind;
};

// ParseReport compares these words whole and case-sensitively, so "Summary" is an unknown report.
// Whether a kind takes a name is not stored here but asked of TargetOf, so a new row also needs
// the right answer from there.
constexpr KindName kKinds[] = {
    {"summary", ReportKind::kProjectSummary},
    {"problems", ReportKind::kProblemReport},
    {"dll", ReportKind::kDllReport},
    {"needless-globals", ReportKind::kNeedlessGlobals},
    {"file-list", ReportKind::kFileList},
    {"procedure-list", ReportKind::kProcedureList},
    {"variable-list", ReportKind::kVariableList},
    {"call-tree", ReportKind::kCallTreeAll},
    {"file-details", ReportKind::kFileDetails},
    {"procedure-details", ReportKind::kProcedureDetails},
    {"call-tree-file", ReportKind::kCallTreeFile},
    {"call-tree-procedure", ReportKind::kCallTreeProcedure},
};

// Turns one word into a request by splitting it at the first colon and looking the head up in
// kKinds. "procedure-details:util.bas:Init" gives the head "procedure-details" and the name
// "util.bas:Init". On failure *request may already hold kind and word, so the caller must drop it.
bool ParseReport(const std::string& word, ReportRequest* request, std::string* error) {
  size_t colon = word.find(':');
  // Without a colon, find gives npos and substr then takes the whole word.
  std::string head = word.substr(0, colon);
  for (const KindName& k : kKinds) {
    if (head != k.word) continue;
    request->kind = k.kind;
    request->word = word;
    // The reports about one file or procedure name it after a colon.
    if (TargetOf(k.kind) != ReportTarget::kProject) {
      // The second test catches "file-details:", where the colon is there but nothing follows it.
      if (colon == std::string::npos || colon + 1 == word.size()) {
        *error = "report " + head + " needs a name: " + head + ":NAME";
        return false;
      }
      // Later colons stay in the name, because the procedure reports accept FILE:PROC.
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

// One word that starts with "-"; false with *error a usage error.
bool ParseOption(const std::string& arg, ReportCommandLine* line, std::string* error) {
  // Only the first "=" splits, so a value may contain more of them: "--output=a=b.txt" gives the
  // value "a=b.txt".
  size_t eq = arg.find('=');
  std::string name = arg.substr(0, eq);
  // Kept apart from value, since "--quiet" and "--quiet=" both leave value empty but only the
  // first is a valid flag.
  bool has_value = eq != std::string::npos;
  std::string value = has_value ? arg.substr(eq + 1) : "";
  // The options without a value, each with the field of *line it switches on. The pointers aim
  // into the caller's object, so the table is built anew on each call. Giving a flag twice has the
  // same effect as giving it once.
  const std::pair<const char*, bool*> flags[] = {
      {"--word", &line->word},           {"--details", &line->details},
      {"--by-type", &line->by_type},     {"--used", &line->used},
      {"--unused", &line->unused},       {"--no-called", &line->no_called},
      {"--no-calling", &line->no_calling}, {"--no-comments", &line->no_comments},
      {"--by-file", &line->by_file},     {"--quiet", &line->quiet},
      {"--comment-unused", &line->comment_unused},
      {"--help", &line->help},           {"--version", &line->version},
  };
  for (const auto& [flag, target] : flags) {
    if (name != flag) continue;
    if (has_value) {
      *error = "option " + name + " takes no value";
      return false;
    }
    *target = true;
    return true;
  }
  // Handled apart from the other options with a value, because an empty or malformed count gets
  // one message that states the range.
  if (name == "--threads") {
    // A plain count: no sign, no blanks, no suffix.
    int n = 0;
    // At most four characters keeps n at 9999 or less, so the sum below cannot overflow however
    // long the argument is.
    bool digits = has_value && !value.empty() && value.size() <= 4;
    for (char c : value) {
      if (c < '0' || c > '9') digits = false;
      // Once a character fails, digits stays false and n stops growing. "16" goes 1, then 1 * 10 +
      // 6 = 16; "12x" stops at 12 and is refused below because digits is false.
      if (digits) n = n * 10 + (c - '0');
    }
    // n < 1 refuses "0" and "0000", which pass the digit test. A stored 0 would mean the machine's
    // cores, the default when the option is absent.
    if (!digits || n < 1) {
      *error = "option --threads needs a count from 1 to 9999: --threads=N";
      return false;
    }
    line->threads = n;
    return true;
  }
  // The options that must have a value that is not empty. Each name listed here except --format
  // needs its own branch below; without one its value would fall through and be read as a format.
  if (name == "--format" || name == "--output" || name == "--settings" ||
      name == "--source-root" || name == "--constants-module" || name == "--archive" ||
      name == "--save-analysis") {
    if (!has_value || value.empty()) {
      *error = "option " + name + " needs a value: " + name + "=...";
      return false;
    }
    // Each branch overwrites the field, so when an option is repeated the last one wins.
    if (name == "--output") {
      line->output = value;
    } else if (name == "--constants-module") {
      line->constants_module = value;
    } else if (name == "--archive") {
      line->archive = value;
    } else if (name == "--save-analysis") {
      line->save_analysis = value;
    } else if (name == "--settings") {
      line->settings = value;
    } else if (name == "--source-root") {
      line->source_root = value;
    } else if (value == "text") {
      // Only --format gets this far. Its values are matched in lower case only, and a refused
      // value leaves line->format as it was.
      line->format = OutputFormat::kText;
    } else if (value == "rtf") {
      line->format = OutputFormat::kRtf;
    } else if (value == "write") {
      line->format = OutputFormat::kWrite;
    } else if (value == "sarif") {
      line->format = OutputFormat::kSarif;
    } else if (value == "html") {
      line->format = OutputFormat::kHtml;
    } else {
      *error = "unknown format: " + value + " (text, rtf, write, sarif or html)";
      return false;
    }
    return true;
  }
  // The whole argument is compared, so "-h=1" is an unknown option. It is the one option with a
  // single dash.
  if (arg == "-h") {
    line->help = true;
    return true;
  }
  *error = "unknown option: " + arg;
  return false;
}

// The project, then the reports ("problems" when none is named).
bool ParseWords(const std::vector<std::string>& words, ReportCommandLine* line,
                std::string* error) {
  // Options have been taken out by now, so a command line of nothing but options ends here too.
  if (words.empty()) {
    *error = "no project given";
    return false;
  }
  line->project = words[0];
  for (size_t i = 1; i < words.size(); ++i) {
    ReportRequest request;
    // The first bad word ends the parse; the requests pushed before it stay in line->reports, but
    // the result is not ok.
    if (!ParseReport(words[i], &request, error)) return false;
    line->reports.push_back(request);
  }
  // save_analysis is already final here wherever the option stood, because the words are parsed
  // after all the options. With it and no report named, the list stays empty.
  if (line->reports.empty() && line->save_analysis.empty()) {
    ReportRequest problems;
    // kind needs no setting, as a ReportRequest starts out as kProblemReport. The word is filled
    // in so that the request looks like one that was typed.
    problems.word = "problems";
    line->reports.push_back(problems);
  }
  return true;
}

// Where the output goes, checked once every option is known.
bool CheckOutput(const ReportCommandLine& line, std::string* error) {
  if (line.format == OutputFormat::kWrite && line.output.empty()) {
    *error = "--format=write needs --output=PATH";
    return false;
  }
  if (line.format == OutputFormat::kHtml && line.output.empty()) {
    *error = "--format=html needs --output=DIR";
    return false;
  }
  // A trailing separator is fine for html, whose output is a directory. The test for empty must
  // come before back(), which is undefined on an empty string.
  if (line.format != OutputFormat::kHtml && !line.output.empty() &&
      IsPathSeparator(line.output.back())) {
    *error = "--output names a directory: " + line.output;
    return false;
  }
  if (line.format != OutputFormat::kSarif && !line.source_root.empty()) {
    *error = "--source-root goes with --format=sarif";
    return false;
  }
  // The log is made of findings, not of reports: a report named besides the
  // default would look as if it were in it.
  if (line.format == OutputFormat::kSarif) {
    // The "problems" request that ParseWords adds by default passes this loop, and so does one
    // that was typed; the two cannot be told apart here.
    for (const ReportRequest& r : line.reports) {
      if (r.kind == ReportKind::kProblemReport) continue;
      *error = "--format=sarif writes one log of all findings and takes no report: " + r.word;
      return false;
    }
  }
  // The site holds the summary, the lists and the problems itself.
  if (line.format == OutputFormat::kHtml) {
    for (const ReportRequest& r : line.reports) {
      if (r.kind == ReportKind::kProblemReport) continue;
      *error = "--format=html writes the whole site and takes no report: " + r.word;
      return false;
    }
  }
  return true;
}

// A tool takes the project alone; its output is a module or an archive.
bool CheckTools(const ReportCommandLine& line, size_t words, std::string* error) {
  const bool module = !line.constants_module.empty(), archive = !line.archive.empty();
  // This must come before the early return below, which would let --comment-unused through when no
  // tool is asked for.
  if (line.comment_unused && !module) {
    *error = "--comment-unused needs --constants-module=FILE";
    return false;
  }
  // No tool is asked for, so the remaining rules do not apply.
  if (!module && !archive) return true;
  if (module && archive) {
    *error = "--constants-module and --archive cannot be combined";
    return false;
  }
  // The typed words are counted rather than line.reports, because ParseWords has already added the
  // default "problems" there. "p.vbp" alone is 1 word but may have 1 report.
  if (words > 1) {
    *error = std::string(module ? "--constants-module" : "--archive") + " writes no reports";
    return false;
  }
  if (module && line.output.empty()) {
    *error = "--constants-module needs --output=NEW.BAS";
    return false;
  }
  if (archive) {
    // The last dot decides, so "old.zip.arj" counts as arj. A path without a dot gets an empty
    // extension and is refused.
    const size_t dot = line.archive.rfind('.');
    std::string extension = dot == std::string::npos ? "" : line.archive.substr(dot + 1);
    // Lowers ASCII letters without regard to the locale: 'Z' is 90 and becomes 122, 'z'. Only this
    // copy changes, so line.archive keeps its case.
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (extension != "zip" && extension != "arj") {
      *error = "--archive names a .zip or an .arj file: " + line.archive;
      return false;
    }
  }
  return true;
}

}  // namespace

// Works in two passes: the loop stores the options and gathers the other words, then the words and
// the combinations are checked. Checks that depend on several options therefore give the same
// answer in whatever order these were typed.
ParsedCommandLine ParseReportCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  ReportCommandLine& line = result.line;
  std::vector<std::string> words;
  bool options_end = false;
  for (const std::string& arg : args) {
    // An empty argument or a lone "-" counts as a word, and the size test also guards arg[0].
    // After "--" each argument is a word, even a second "--".
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      words.push_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (!ParseOption(arg, &line, &result.error)) {
      // ok is still false from its default. A bad option is thus an error even beside --help.
      return result;
    }
  }
  // --help and --version need no project.
  result.ok = line.help || line.version ||
              (ParseWords(words, &line, &result.error) && CheckOutput(line, &result.error) &&
               CheckTools(line, words.size(), &result.error));
  // The && chain stops at the first failure, so error holds a single message. With --help or
  // --version the words are not parsed at all, and project and reports stay empty even if they
  // were typed.
  return result;
}

// One literal for the whole help text. Its report words, options and formats repeat by hand what
// kKinds, ParseOption and the checks above accept, so a change there must be made here too.
std::string ReportUsage() {
  return "Usage: quillon-report [OPTIONS] PROJECT [REPORT ...]\n"
         "       quillon-report --constants-module=FILE --output=NEW.BAS"
         " [--comment-unused] PROJECT\n"
         "       quillon-report --archive=PATH.zip|PATH.arj PROJECT\n"
         "\n"
         "Analyses a Visual Basic 3, 4, 5 or 6 project (.MAK, .VBP, a saved .ANL, or\n"
         "a name without extension) and writes the reports asked for, as one\n"
         "document, in the order given. The default report is \"problems\", unless\n"
         "--save-analysis is given. A saved .ANL analysis takes the results of the\n"
         "files that have not changed since it was saved from the .ANL and analyses\n"
         "the others; the reports are the same as a full analysis gives.\n"
         "A project group (.VBG) is analysed member by member: each member's reports\n"
         "follow the last member's in the same document, and a report that names a\n"
         "FILE or PROC is written for the members that have it (a usage error when\n"
         "none has). --format=sarif, --format=html, --save-analysis,\n"
         "--constants-module and --archive take a single project.\n"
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
         "  --format=text|rtf|write|sarif|html\n"
         "                           output format (default text); sarif writes one\n"
         "                           SARIF 2.1.0 log of every finding of the problem,\n"
         "                           needless globals and DLL reports, of nested loops\n"
         "                           and of missing files, and takes no REPORT\n"
         "                           (\"problems\" alone is accepted); html writes a\n"
         "                           hypertext site into the directory --output names\n"
         "                           (index.html, one page per Basic file with its\n"
         "                           source and links, style.css), and takes no REPORT\n"
         "  --word                   the Word dialect of RTF\n"
         "  --output=PATH            write to a file: text is appended, RTF continued\n"
         "                           on a new page, Write and SARIF written anew, the\n"
         "                           HTML site's pages written anew in that directory;\n"
         "                           without it text, RTF and SARIF go to standard\n"
         "                           output. Never a file of the project itself\n"
         "  --source-root=DIR        sarif: paths relative to DIR, e.g. the root of the\n"
         "                           repository (default: the project file's folder)\n"
         "  --details, --by-type     file list: details of each file; group by type\n"
         "  --used, --unused         procedure list: only used / unused procedures\n"
         "                           (default both)\n"
         "  --no-called, --no-calling, --no-comments\n"
         "                           procedure list: leave out callees, callers, or\n"
         "                           declarations and comments\n"
         "  --by-file                variable list: every module-level declaration by\n"
         "                           file (default: globals sorted by name)\n"
         "  --save-analysis=PATH     also save the analysis to PATH (a .ANL file),\n"
         "                           for a later run to open instead of the project\n"
         "  --settings=PATH          settings file to use\n"
         "  --threads=N              analyse on N threads; 1 reads the files one after\n"
         "                           the other (default: one per core). The reports are\n"
         "                           the same whatever N\n"
         "\n"
         "Tools (instead of reports):\n"
         "  --constants-module=FILE  write to --output a module with the declarations of\n"
         "                           FILE (a file name of the project, any case) that\n"
         "                           the project reads, the others left out\n"
         "  --comment-unused         keep the others as comment lines instead\n"
         "  --archive=PATH           pack the project file and its sources (Basic\n"
         "                           files, FRX, RES), named relative to the project\n"
         "                           folder, with 7-Zip (PATH.zip) or arj (PATH.arj);\n"
         "                           waits for the packer\n"
         "  --quiet                  no progress bar\n"
         "  --help, --version\n"
         "\n"
         "SOURCE_DATE_EPOCH, when set, gives the date of the signature line.\n"
         "Exit status: 0 done, 1 the project could not be opened or read, memory ran\n"
         "out, a report or the constants module could not be written, or the packer\n"
         "is missing or failed, 2 usage error.\n";
}

}  // namespace quillon

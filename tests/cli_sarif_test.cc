// quillon-report --format=sarif end to end: on the sample and every fixture
// project the log lists exactly the findings of the problem, needless
// globals and DLL reports and the files reported missing, each on a line
// of its file that holds the item's name; and the command line around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/report_main.h"
#include "tests/cli_in_process_test.h"
#include "platform/codepage.h"
#include "platform/disk_file_test.h"
#include "platform/temp_directory_test.h"
#include "report/json_reader_test.h"

namespace quillon {
namespace {

// Compares two views of one analysis. TextFindings turns the three text reports into
// "RULE|message" strings, LoggedResults turns the log into records, and the first test gathers
// both into multisets that must be equal, so repeated findings count. Text findings start in code
// page 1252 and become UTF-8 before the comparison, while places in the log are checked against
// the raw bytes of the files on disk. All runs go through the fixture's Report. The second test
// covers rejected arguments, output files, a saved analysis and source roots.
const std::string kSource = QUILLON_SOURCE_DIR;
const std::string kSample = kSource + "/samples/inventory/INVENTRY.VBP";

// The project files: the sample, then every .MAK and .VBP under testdata/.
std::vector<std::string> Projects() {
  std::vector<std::string> projects;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(kSource + "/testdata")) {
    // Upper-casing first lets ".vbp" and ".mak" count as well.
    const std::string ext = ToUpper1252(entry.path().extension().string());
    if (entry.is_regular_file() && (ext == ".MAK" || ext == ".VBP")) {
      projects.push_back(entry.path().string());
    }
  }
  // Directory iteration has no fixed order, so sorting keeps the runs repeatable. The sample goes
  // in afterwards, which keeps it first whatever its path.
  std::sort(projects.begin(), projects.end());
  projects.insert(projects.begin(), kSample);
  return projects;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The loop runs one step past the last character so that the text after the final break is
  // pushed too. "a\r\nb" gives "a" and "b", "a\n" gives "a" and an empty line, and empty text
  // gives one empty line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      // CR LF is one break. Without this skip the LF would add an empty line, and the line numbers
      // of the log would no longer fit the index into this list.
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}

std::string TrimBlanks(const std::string& s) { return std::string(TrimRight(s)); }

// A report's sections: the heading of each banner and the lines below it.
std::vector<std::pair<std::string, std::vector<std::string>>> Sections(const std::string& text) {
  std::vector<std::pair<std::string, std::vector<std::string>>> sections;
  const std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    // A row of dashes opens a section, and the next line up to its first tab is the heading. A row
    // of dashes at the very end has no heading and is treated as ordinary text.
    if (lines[i].rfind("------------", 0) == 0 && i + 1 < lines.size()) {
      sections.push_back({lines[i + 1].substr(0, lines[i + 1].find('\t')), {}});
      // Steps over the heading so that it does not turn up among the section's own lines.
      ++i;
    } else if (!sections.empty()) {
      if (lines[i].rfind("Quillon ", 0) == 0) break;  // the signature
      sections.back().second.push_back(lines[i]);
    }
  }
  return sections;
}

// "a\tb" as "a in b", the second column left out when empty.
std::string Pair(const std::string& line) {
  // The last tab separates the columns: "Load\tMAIN.FRM" becomes "Load in MAIN.FRM", "Load\t"
  // becomes "Load", and a line without a tab comes back unchanged.
  const size_t tab = line.rfind('\t');
  if (tab == std::string::npos) return line;
  const std::string second = line.substr(tab + 1);
  return line.substr(0, tab) + (second.empty() ? "" : " in " + second);
}

// Tells findings from filler: empty lines, the "None" of a section without findings and lines
// about the analysis phase must not become expected results.
bool IsEntry(const std::string& line) {
  return !line.empty() && line != "None" && line.rfind("Analysis phase", 0) != 0;
}

// The findings of the three text reports, each "RULE|message" in code page
// 1252. Dead procedures and dead DLL declarations share "dead|": the
// problem report lists both in one section; the DLL report tells them apart.
std::multiset<std::string> TextFindings(const std::string& problems, const std::string& needless,
                                        const std::string& dll,
                                        std::multiset<std::string>* dead_declares) {
  std::multiset<std::string> found;
  for (const auto& [heading, lines] : Sections(problems)) {
    // For these two the heading alone is the finding, so it is added whether or not lines follow
    // it.
    if (heading == "EXE file icon not specified") found.insert("QL010|EXE file icon not specified.");
    if (heading == "EXE file title not specified") found.insert("QL011|EXE file title not specified.");
    // The dead variables section names its file and procedure once, above their entries, so both
    // are carried from line to line. They start afresh with each section.
    std::string file, proc;
    bool after_empty = false;
    for (const std::string& line : lines) {
      if (!IsEntry(line)) {
        // An empty line marks the next one as a file name; "None" and phase lines take that mark
        // away again.
        after_empty = line.empty();
        continue;
      }
      if (heading == "Basic Files Saved As Binary") {
        found.insert("QL001|Basic file saved as binary: " + line + ".");
      } else if (heading == "Files Without Option Explicit") {
        found.insert("QL002|File without Option Explicit: " + line + ".");
      } else if (heading == "Dead Procedures") {
        found.insert("dead|" + Pair(line) + ".");
      } else if (heading == "Procedures with Cyclomatic Complexity >= 10") {
        found.insert("QL007|Cyclomatic complexity of 10 or more: " + Pair(line) + ".");
      } else if (heading == "Minimizable Forms Without Specified Icon") {
        found.insert("QL009|Minimizable form without specified icon: " + line + ".");
      } else if (heading == "Dead Variables and Constants" &&
                 line != "Excluding event parameters") {
        // File names after an empty line, "(declarations)" and procedure
        // names head the entries; entries are pairs.
        const size_t tab = line.rfind('\t');
        // A line without a tab is a head. After "", "MAIN.FRM", "Form_Load", the entry "i\tUsed
        // only in assignment" becomes "QL006|Used only in assignment: i in MAIN.FRM.Form_Load.";
        // under "(declarations)" it would end in "i in MAIN.FRM."
        if (tab == std::string::npos) {
          if (after_empty) {
            file = line;
            // A new file starts without a procedure; otherwise its first entries could be credited
            // to the last procedure of the file before.
            proc.clear();
          } else {
            proc = line == "(declarations)" ? "" : TrimBlanks(line);
          }
        } else {
          const bool assigned = line.substr(tab + 1) == "Used only in assignment";
          found.insert(std::string(assigned ? "QL006|Used only in assignment: "
                                            : "QL005|Dead variable or constant: ") +
                       line.substr(0, tab) + " in " + file + (proc.empty() ? "" : "." + proc) +
                       ".");
        }
      }
      after_empty = false;
    }
  }
  // This report is read line by line, not by banner. Rows with a tab count once one of the two
  // part names has been seen, which keeps any tabbed line above them out.
  std::string part;
  for (const std::string& line : Lines(needless)) {
    if (line == "Procedures" || line == "Variables and Constants") part = line;
    if (line.rfind("Quillon ", 0) == 0) break;
    if (!part.empty() && line.find('\t') != std::string::npos) {
      found.insert("QL012|Needless global: " + Pair(line) + ".");
    }
  }
  for (const auto& [library, lines] : Sections(dll)) {
    std::string entry;
    for (const std::string& line : lines) {
      // The column heading has a tab as well and has to be told from a procedure row by its full
      // text.
      if (line.find('\t') != std::string::npos && line != "Procedures in this DLL\tDeclared in file") {
        // The key is procedure and file in upper case, so "GetTick\tGlobals.bas" gives "GETTICK
        // GLOBALS.BAS". The log's side is built the same way, so differences in case between
        // report and disk do not matter.
        entry = ToUpper1252(line.substr(0, line.find('\t'))) + " " +
                ToUpper1252(line.substr(line.find('\t') + 1));
      } else if (line == "  Dead" && !entry.empty()) {
        dead_declares->insert(entry);
      }
    }
  }
  return found;
}

// One result of the log, its message still in UTF-8. Line and columns count from 1 and end_column
// lies just past the marked word: columns 5 and 8 mark three bytes.
struct LoggedResult {
  std::string rule, message, path;  // path: the file on disk
  int64_t line = 0, column = 0, end_column = 0;
};

// Turns each %XX back into its byte, so "%20" is a blank and "%C3%A4" gives the two bytes of one
// UTF-8 letter. A "%" with fewer than two characters after it is copied as it is; what follows any
// other "%" must be hexadecimal, or std::stoi throws.
std::string Unescaped(const std::string& uri) {
  std::string out;
  for (size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size()) {
      out += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += uri[i];
    }
  }
  return out;
}

std::vector<LoggedResult> LoggedResults(const std::string& log) {
  JsonValue doc;
  std::string error;
  // A log that does not parse is recorded as a failure here without ending the test; without a run
  // in the log the list is simply empty.
  EXPECT_TRUE(JsonReader::Parse(log, &doc, &error)) << error;
  std::vector<LoggedResult> out;
  if (doc["runs"].items.empty()) return out;
  const JsonValue& run = doc["runs"].items[0];
  const std::string root = run["originalUriBaseIds"]["%SRCROOT%"]["uri"].text;
  for (const JsonValue& r : run["results"].items) {
    const JsonValue& place = r["locations"].items.at(0)["physicalLocation"];
    const JsonValue& artifact = place["artifactLocation"];
    std::string uri = artifact["uri"].text;
    // A uri relative to %SRCROOT% gets the root of the run put in front, so that both kinds are
    // complete file URIs from here on.
    if (artifact["uriBaseId"].text == "%SRCROOT%") uri = root + uri;
    EXPECT_EQ(uri.rfind("file://", 0), 0u) << uri;
    LoggedResult x;
    x.rule = r["ruleId"].text;
    x.message = r["message"]["text"].text;
    x.path = Unescaped(uri.substr(7));
    x.line = place["region"]["startLine"].Int();
    x.column = place["region"]["startColumn"].Int();
    x.end_column = place["region"]["endColumn"].Int();
    out.push_back(x);
  }
  return out;
}

class CliSarifTest : public ::testing::Test {
 protected:
  // Runs with the source folder as the current one, so a relative --source-root in the tests below
  // is resolved against it.
  RunResult Report(const std::vector<std::string>& args) {
    return RunInProcess(args, kSource, temp_.path());
  }
  TempDirectory temp_{"cli-sarif"};
};

TEST_F(CliSarifTest, TheLogListsTheFindingsOfTheTextReportsOnTheirLines) {
  for (const std::string& project : Projects()) {
    SCOPED_TRACE(project);
    const RunResult problems = Report({"--quiet", project, "problems"});
    const RunResult needless = Report({"--quiet", project, "needless-globals"});
    const RunResult dll = Report({"--quiet", project, "dll"});
    const RunResult log = Report({"--quiet", "--format=sarif", project});
    ASSERT_EQ(log.status, 0) << log.err;
    ASSERT_EQ(problems.status, 0) << problems.err;

    std::multiset<std::string> text_dead_declares;
    std::multiset<std::string> expected;
    for (const std::string& f :
         TextFindings(problems.out, needless.out, dll.out, &text_dead_declares)) {
      expected.insert(Utf8From1252(f));
    }
    // Missing files appear in no text report, so they are taken from the error output of the log
    // run. The message holds the bare name: the path is cut after its last slash or backslash, and
    // a path with neither stays whole.
    for (const std::string& line : Lines(log.err)) {
      const std::string prefix = "quillon-report: file not found: ";
      if (line.rfind(prefix, 0) != 0) continue;
      const std::string path = line.substr(prefix.size());
      expected.insert("QL013|File of the project not found: " +
                      path.substr(path.find_last_of("/\\") + 1) + ".");
    }

    std::multiset<std::string> logged, log_dead_declares;
    for (const LoggedResult& r : LoggedResults(log.out)) {
      std::string key = r.rule + "|" + r.message;
      // Removes the label and the rule so that "Dead procedure: Load in MAIN.FRM." becomes
      // "dead|Load in MAIN.FRM.", the form TextFindings gives to both kinds.
      for (const char* label : {"Dead procedure: ", "Dead DLL declaration: "}) {
        if (r.message.rfind(label, 0) == 0) key = "dead|" + r.message.substr(strlen(label));
      }
      if (r.rule == "QL004") {
        // The label "Dead DLL declaration: " is 22 characters long. In "Dead DLL declaration:
        // GetTick in GLOBALS.BAS." the " in " is found at 29, which leaves the 7 characters of
        // GetTick.
        const std::string name = r.message.substr(22, r.message.find(" in ") - 22);
        log_dead_declares.insert(ToUpper1252(Utf8To1252(name)) + " " +
                                 ToUpper1252(r.path.substr(r.path.rfind('/') + 1)));
      }
      // No text report lists nested loops (the list window does).
      if (r.rule != "QL008") logged.insert(key);

      // The line holds the item: the marked word is named by the message.
      const std::vector<std::string> lines = Lines(ReadDiskFile(r.path));
      ASSERT_TRUE(r.line >= 1 && r.line <= static_cast<int64_t>(std::max<size_t>(lines.size(), 1)))
          << r.message << " line " << r.line;
      // These findings concern a whole file or project, so there is no word to look for and the
      // line number is all that is checked.
      const bool file_level = r.rule == "QL001" || r.rule == "QL002" || r.rule == "QL010" ||
                              r.rule == "QL011";
      if (file_level) continue;
      // The column is used as an index less one, so 0 has to be stopped before the cast to size_t.
      ASSERT_GT(r.column, 0) << r.message;
      const std::string& text = lines[static_cast<size_t>(r.line - 1)];
      // For "Dim abc", 7 bytes long, columns 5 to 8 pass because 8 - 1 is 7, and the cut below
      // yields "abc".
      ASSERT_LE(r.end_column - 1, static_cast<int64_t>(text.size())) << r.message;
      const std::string word = Utf8From1252(text.substr(
          static_cast<size_t>(r.column - 1), static_cast<size_t>(r.end_column - r.column)));
      // Both sides go back to code page 1252 for lower-casing, so accented letters compare without
      // regard to case too.
      EXPECT_NE(ToLower1252(Utf8To1252(r.message)).find(ToLower1252(Utf8To1252(word))),
                std::string::npos)
          << r.message << " marks \"" << word << "\" on line " << r.line << ": " << text;
    }
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(log_dead_declares, text_dead_declares);
  }
}

TEST_F(CliSarifTest, CommandLine) {
  // Wrong combinations of arguments and a bad root end with 2, a log that cannot be written with
  // 1. The third case names an existing folder as the output file.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--format=sarif", kSample, "summary"},
       2,
       "quillon-report: --format=sarif writes one log of all findings and takes no report: "
       "summary\n"},
      {{"--source-root=/", kSample}, 2, "quillon-report: --source-root goes with --format=sarif\n"},
      {{"--format=sarif", "--output=" + temp_.path(), kSample}, 1, "quillon-report: cannot write "},
      {{"--format=sarif", "--source-root=nowhere", kSample},
       2,
       "quillon-report: --source-root is no directory: " + kSource + "/nowhere\n"},
  };
  for (const auto& c : cases) {
    const RunResult run = Report(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    // Compares the beginning alone, which leaves open what follows "cannot write ".
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }

  // The default report may be named; the log is the same.
  const RunResult log = Report({"--format=sarif", kSample});
  ASSERT_EQ(log.status, 0) << log.err;
  EXPECT_EQ(Report({"--format=sarif", kSample, "problems"}).out, log.out);

  // A log file is written anew: what the file held before is gone.
  const std::string path = temp_.path() + "/findings.sarif";
  // The temporary stream is closed at the end of this statement, so the old text is on disk before
  // the next run starts.
  std::ofstream(path) << "an older log that is much longer than nothing at all";
  const RunResult to_file = Report({"--format=sarif", "--output=" + path, kSample});
  ASSERT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(ReadDiskFile(path), log.out);

  // The analysis is saved as well when asked (it was dropped without a word).
  const std::string saved = temp_.path() + "/INVENTRY.ANL";
  const RunResult saving = Report({"--format=sarif", "--save-analysis=" + saved, kSample});
  ASSERT_EQ(saving.status, 0) << saving.err;
  EXPECT_EQ(saving.out, log.out);
  EXPECT_EQ(ReadDiskFile(saved).rfind("Analysis 3.0", 0), 0u);

  // Paths relative to a root above the project folder.
  const RunResult rooted = Report({"--format=sarif", "--source-root=.", kSample});
  ASSERT_EQ(rooted.status, 0) << rooted.err;
  // The root "." is the source folder, so the uri starts at "samples" and not at the project's own
  // folder.
  EXPECT_NE(rooted.out.find("\"uri\": \"samples/inventory/MAIN.FRM\""), std::string::npos);

  const RunResult help = Report({"--help"});
  EXPECT_NE(help.out.find("--format=text|rtf|write|sarif"), std::string::npos);
  EXPECT_NE(help.out.find("--source-root=DIR"), std::string::npos);
}

}  // namespace
}  // namespace quillon

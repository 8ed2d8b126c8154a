// quillon-report end to end: usage errors and exit statuses, every report
// in every format, several reports as one document, golden reports of the
// fixture projects and of the bundled sample.
//
// Set QUILLON_UPDATE_GOLDEN=1 to rewrite the golden files after a change
// that is meant; then read the difference before committing it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/report_main.h"
#include "tests/cli_in_process_test.h"
#include "platform/codepage.h"
#include "platform/disk_file_test.h"
#include "platform/temp_directory_test.h"

extern char** environ;

namespace quillon {
namespace {

const std::string kSource = QUILLON_SOURCE_DIR;
const std::string kCalls = kSource + "/testdata/report_calls/CALLS.MAK";
const std::string kClean = kSource + "/testdata/report_clean/CLEAN.VBP";
const std::string kSample = kSource + "/samples/inventory/INVENTRY.VBP";
const std::string kLedger = kSource + "/testdata/vb6_ledger/LEDGER.VBP";
const std::string kLedgerGroup = kSource + "/testdata/vb6_ledger/LEDGER.VBG";
const std::string kExposed = kSource + "/testdata/vb6_exposed/EXPOSED.VBP";

class CliReportTest : public ::testing::Test {
 protected:
  RunResult Report(const std::vector<std::string>& args) {
    return RunInProcess(args, kSource, temp_.path());
  }
  TempDirectory temp_{"cli-report"};
};

TEST_F(CliReportTest, UsageErrorsAndExitStatuses) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{}, 2, "quillon-report: no project given\nquillon-report: try 'quillon-report --help'\n"},
      {{"--format=pdf", kCalls}, 2, "quillon-report: unknown format: pdf (text, rtf, write, sarif or html)\n"},
      {{kCalls, "summary", "bogus"}, 2, "quillon-report: unknown report: bogus\n"},
      {{kCalls, "file-details:NOPE.BAS"},
       2,
       "quillon-report: no file NOPE.BAS in the project; files: MAIN.FRM, CALLS.BAS, "
       "METRICS.BAS\n"},
      {{kCalls, "procedure-details:calls.bas:Nope"},
       2,
       "quillon-report: no procedure calls.bas:Nope in the file; procedures: A, B, Helper\n"},
      {{kSource + "/testdata/report_calls/MISSING.MAK"}, 1, "quillon-report: cannot analyse "},
      // An output file that cannot be opened fails the run.
      {{"--output=" + temp_.path(), kCalls, "summary", "dll"},
       1,
       "Error opening output file. Redirecting to display.\nquillon-report: cannot write " +
           temp_.path() + "\n"},
  };
  for (const auto& c : cases) {
    RunResult run = Report(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.err;
  }
  RunResult help = Report({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: quillon-report [OPTIONS] PROJECT [REPORT ...]\n", 0), 0u);
}

TEST_F(CliReportTest, NamesIgnoreCaseAndPickTheFile) {
  RunResult run = Report({kCalls, "file-details:calls.bas", "procedure-details:CALLS.BAS:helper",
                    "call-tree-procedure:a"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Procedure: A\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("Sub Helper ()\r\n"), std::string::npos);
  // Code page 1252 bytes of the source reach standard output unchanged.
  RunResult a = Report({kCalls, "procedure-details:a"});
  EXPECT_NE(a.out.find("' A and B call each other (caf\xE9).\r\nSub A (n As Integer)\r\n"),
            std::string::npos)
      << a.out;
  // A name typed in UTF-8 finds its code page 1252 procedure, case folded by
  // 1252 rules; a miss lists the names readably.
  const std::string ansi = kSource + "/testdata/ansi_names/MASSE.VBP";
  RunResult typed = Report({ansi, "procedure-details:berechnegR\xC3\x96\xC3\x9F" "e"});
  ASSERT_EQ(typed.status, 0) << typed.err;
  EXPECT_NE(typed.out.find("Public Function BerechneGr\xF6\xDF" "e("), std::string::npos)
      << typed.out;
  RunResult missed = Report({ansi, "procedure-details:Gr\xC3\xB6\xC3\x9F"});
  EXPECT_EQ(missed.status, 2);
  EXPECT_EQ(missed.err, "quillon-report: no procedure Gr\xC3\xB6\xC3\x9F in the project; "
                        "procedures: BerechneGr\xC3\xB6\xC3\x9F" "e, Main, Ungenutz\xC3\xA9\n");
  // A refused report (not a Basic file) says why and fails the run.
  std::ofstream(temp_.path() + "/P.MAK") << "GRID.VBX\r\n";
  std::ofstream(temp_.path() + "/GRID.VBX") << "MZ";
  RunResult refused = Report({temp_.path() + "/P.MAK", "call-tree-file:grid.vbx"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "quillon-report: File GRID.VBX is not a basic file.\n");
}

// Every report name in every format gives a report; the same command gives
// the same bytes twice.
TEST_F(CliReportTest, EveryReportInEveryFormat) {
  const std::vector<std::pair<std::string, std::string>> reports = {
      {"summary", "Project summary"},
      {"problems", "Problem report"},
      {"dll", "DLL report"},
      {"needless-globals", "Needless globals"},
      {"file-list", "File list"},
      {"procedure-list", "Procedure list"},
      {"variable-list", "Global variables and constants"},
      {"call-tree", "Call tree"},
      {"file-details:main.frm", "MAIN.FRM"},
      {"procedure-details:A", "Sub A (n As Integer)"},
      {"call-tree-file:CALLS.BAS", "File: "},
      {"call-tree-procedure:Helper", "Procedure: Helper"},
  };
  int n = 0;
  for (const auto& [report, title] : reports) {
    RunResult text = Report({kCalls, report});
    ASSERT_EQ(text.status, 0) << report << text.err;
    EXPECT_NE(text.out.find(title), std::string::npos) << report;
    EXPECT_NE(text.out.find("\r\n\r\nQuillon 3.0.02 (32-bit) - Friday, May 17, 1996\r\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(Report({kCalls, report}).out, text.out) << report;

    RunResult rtf = Report({"--format=rtf", kCalls, report});
    ASSERT_EQ(rtf.status, 0) << report << rtf.err;
    EXPECT_EQ(rtf.out.rfind("{\\rtf1", 0), 0u) << report;
    EXPECT_NE(rtf.out.find(title), std::string::npos) << report;

    for (const char* format : {"text", "rtf", "write"}) {
      std::string path = temp_.path() + "/out" + std::to_string(n++);
      RunResult file = Report({std::string("--format=") + format, "--output=" + path, kCalls, report});
      ASSERT_EQ(file.status, 0) << report << format << file.err;
      EXPECT_EQ(file.out, "");
      std::string bytes = ReadDiskFile(path);
      EXPECT_NE(bytes.find(title), std::string::npos) << report << format;
      const std::string f = format;
      if (f == "text") {
        EXPECT_EQ(bytes, text.out) << report;
      } else if (f == "rtf") {
        EXPECT_EQ(bytes, rtf.out) << report;
      } else {
        EXPECT_EQ(bytes.substr(0, 2), "\x31\xBE") << report;
      }
    }
  }
}

TEST_F(CliReportTest, SeveralReportsMakeOneDocument) {
  RunResult text = Report({kCalls, "summary", "dll"});
  ASSERT_EQ(text.status, 0);
  EXPECT_EQ(text.out, Report({kCalls, "summary"}).out + Report({kCalls, "dll"}).out);

  // RTF on standard output is the document a report file becomes.
  RunResult rtf = Report({"--format=rtf", "--word", kCalls, "summary", "dll", "problems"});
  ASSERT_EQ(rtf.status, 0);
  const std::string path = temp_.path() + "/joined.rtf";
  for (const char* report : {"summary", "dll", "problems"}) {
    ASSERT_EQ(Report({"--format=rtf", "--word", "--output=" + path, kCalls, report}).status, 0);
  }
  EXPECT_EQ(rtf.out, ReadDiskFile(path));
  EXPECT_EQ(rtf.out.find("{\\rtf1", 1), std::string::npos);
  size_t first_page = rtf.out.find("\\page ");
  ASSERT_NE(first_page, std::string::npos);
  EXPECT_NE(rtf.out.find("\\page ", first_page + 1), std::string::npos);

  // A text file is added to; a Write file holds all reports at once.
  const std::string text_path = temp_.path() + "/log.txt";
  Report({"--output=" + text_path, kCalls, "dll"});
  Report({"--output=" + text_path, kCalls, "summary"});
  EXPECT_EQ(ReadDiskFile(text_path), Report({kCalls, "dll", "summary"}).out);
  const std::string write_path = temp_.path() + "/both.wri";
  ASSERT_EQ(Report({"--format=write", "--output=" + write_path, kCalls, "dll", "summary"}).status, 0);
  const std::string both = Report({kCalls, "dll", "summary"}).out;
  EXPECT_EQ(ReadDiskFile(write_path).substr(128, both.size()), both);
}

// Text would be appended to the project file, a Write file or a SARIF log
// would replace a module: an output that names a file of the project, in
// whatever letter case or through a link, is a usage error, and every file
// stays as it was.
TEST_F(CliReportTest, ReportsAreNotWrittenOverTheProject) {
  namespace fs = std::filesystem;
  const std::string d = temp_.path() + "/clean";
  fs::copy(kSource + "/testdata/report_clean", d);
  fs::create_symlink(d + "/Tools.bas", d + "/link.txt");
  const std::string project = d + "/CLEAN.VBP";
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::directory_iterator(d)) before[entry.path()] = ReadDiskFile(entry.path());
  const struct {
    const char* format;
    std::string output;
  } cases[] = {
      {"text", project},
      {"write", project},
      {"rtf", d + "/clean.vbp"},
      {"write", d + "/MAIN.FRM"},
      {"text", d + "/link.txt"},
      {"rtf", d + "/x/../Tools.bas"},
      {"sarif", d + "/clean.VBP"},
      {"sarif", d + "/link.txt"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {std::string("--format=") + c.format,
                                     "--output=" + c.output, project};
    if (std::string(c.format) != "sarif") args.push_back("summary");  // the log takes no report
    RunResult run = Report(args);
    EXPECT_EQ(run.status, 2) << c.output;
    EXPECT_EQ(run.err, "quillon-report: " + c.output +
                           " is a file of the project. Reports are not written into it; choose "
                           "another file.\n");
  }
  for (const auto& [path, bytes] : before) EXPECT_EQ(ReadDiskFile(path), bytes) << path;
  EXPECT_EQ(Report({"--output=" + d + "/report.txt", project, "summary"}).status, 0);
}

// Reports name files by their full upper-case path, which depends on where
// the tree was checked out; golden files hold "<CHECKOUT>" in its place.
std::string WithoutCheckout(std::string bytes) {
  const std::string checkout = ToUpper1252(kSource);
  for (size_t at = bytes.find(checkout); at != std::string::npos; at = bytes.find(checkout, at)) {
    bytes.replace(at, checkout.size(), "<CHECKOUT>");
  }
  return bytes;
}

void CheckGolden(const std::string& name, const std::string& report) {
  const std::string path = kSource + "/testdata/report_golden/" + name;
  const std::string bytes = WithoutCheckout(report);
  if (std::getenv("QUILLON_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  EXPECT_EQ(bytes, ReadDiskFile(path)) << "golden " << name;
}

TEST_F(CliReportTest, GoldenReports) {
  const struct {
    std::vector<std::string> args;
    const char* golden;
  } cases[] = {
      {{kSample, "summary", "problems"}, "inventory_summary_problems.txt"},
      {{kSample, "dll", "needless-globals"}, "inventory_dll_needless.txt"},
      {{kSample, "variable-list", "--by-file"}, "inventory_variables_by_file.txt"},
      {{kCalls, "summary", "problems", "call-tree"}, "calls_summary_problems_tree.txt"},
      {{kCalls, "procedure-list"}, "calls_procedure_list.txt"},
      {{kCalls, "file-list", "--by-type", "--details"}, "calls_file_list_by_type.txt"},
      {{kClean, "problems", "dll"}, "clean_problems_dll.txt"},
      // The locals of event procedures are listed, their parameters not: the
      // summary's dead count is the length of the list.
      {{kSource + "/testdata/event_locals/EVENTS.VBP", "summary", "problems"},
       "event_locals_summary_problems.txt"},
      // A procedure reached along two paths is expanded on both.
      {{kSource + "/testdata/call_diamond/DIAMOND.MAK", "call-tree", "call-tree-file:TREE.BAS",
        "call-tree-procedure:Top"},
       "call_diamond_trees.txt"},
      // A Visual Basic 6.0 ActiveX EXE with every kind of module and what
      // makes their procedures live: the limits of 6.0, its findings, its
      // calls and its files.
      {{kLedger, "summary", "problems", "needless-globals"}, "vb6_ledger_summary_problems.txt"},
      {{kLedger, "call-tree", "file-list", "--details"}, "vb6_ledger_tree_files.txt"},
  };
  for (const auto& c : cases) {
    RunResult run = Report(c.args);
    ASSERT_EQ(run.status, 0) << c.golden << run.err;
    EXPECT_EQ(run.err, "") << c.golden;
    CheckGolden(c.golden, run.out);
  }
}

// A project group: its members in turn, their reports one document, as
// running each member alone gives them; a report about a FILE is written
// for the members that have it.
TEST_F(CliReportTest, ProjectGroups) {
  RunResult group = Report({kLedgerGroup, "problems", "file-details:capi.cls"});
  ASSERT_EQ(group.status, 0) << group.err;
  EXPECT_EQ(group.err, "");
  EXPECT_EQ(group.out, Report({kLedger, "problems"}).out +
                           Report({kExposed, "problems", "file-details:capi.cls"}).out);

  RunResult rtf = Report({"--format=rtf", kLedgerGroup, "summary"});
  ASSERT_EQ(rtf.status, 0);
  EXPECT_EQ(rtf.out.rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(rtf.out.find("{\\rtf1", 1), std::string::npos);  // one document
  EXPECT_NE(rtf.out.find("\\page "), std::string::npos);

  RunResult missing = Report({kLedgerGroup, "file-details:NONE.CLS"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("quillon-report: no file NONE.CLS"), std::string::npos);
  RunResult sarif = Report({"--format=sarif", kLedgerGroup});
  EXPECT_EQ(sarif.status, 2);
  EXPECT_EQ(sarif.out, "");
  RunResult unreadable = Report({kSource + "/testdata/vb6_ledger/NONE.VBG"});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_NE(unreadable.err.find("cannot analyse"), std::string::npos);
}

// What writes or saves one project's analysis is a usage error with a group,
// and so is an output that is a file of a later member: the first member's
// reports would be written into it before that member is read.
TEST_F(CliReportTest, GroupsRefuseSingleProjectOptionsAndTheirMembersFiles) {
  for (const char* option : {"--format=sarif", "--save-analysis=G.ANL", "--archive=G.zip"}) {
    RunResult run = Report({option, kLedgerGroup});
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_NE(run.err.find("name a member project of the group"), std::string::npos) << option;
  }
  RunResult constants =
      Report({"--constants-module=CONSTS", "--output=" + temp_.path() + "/NEW.BAS", kLedgerGroup});
  EXPECT_EQ(constants.status, 2) << constants.err;
  EXPECT_FALSE(std::filesystem::exists(temp_.path() + "/NEW.BAS"));

  const std::string copy = temp_.path() + "/testdata";
  std::filesystem::create_directories(copy);
  for (const char* fixture : {"vb6_ledger", "vb6_exposed"}) {
    std::filesystem::copy(kSource + "/testdata/" + fixture, copy + "/" + fixture,
                          std::filesystem::copy_options::recursive);
  }
  const std::string member_file = copy + "/vb6_exposed/CApi.cls";
  const std::string before = ReadDiskFile(member_file);
  RunResult run = Report({"--output=" + member_file, copy + "/vb6_ledger/LEDGER.VBG"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("is a file of the project"), std::string::npos) << run.err;
  EXPECT_EQ(ReadDiskFile(member_file), before);
}

// A project saved under DOS: the form named by its short alias is read from
// its long name; the missing module and the alias two long names fit are
// named once each on standard error and not judged by their text.
TEST_F(CliReportTest, ShortNamesAndMissingFiles) {
  const std::string dir = kSource + "/testdata/short_names/";
  RunResult run = Report({dir + "SHORT.MAK", "problems"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "quillon-report: file not found: " + ToUpper1252(dir) +
                         "MISSING.BAS\nquillon-report: file not found: " + ToUpper1252(dir) +
                         "REPORT~1.BAS\n");
  CheckGolden("short_names_problems.txt", run.out);
}

// The program itself: its exit status and which stream carries what.
TEST(CliReportProgram, ExitStatusAndStreams) {
  auto run = [](std::vector<std::string> args, std::string* err) {
    int pipe_err[2];
    EXPECT_EQ(pipe(pipe_err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_err[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipe_err[0]);
    args.insert(args.begin(), QUILLON_REPORT_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_err[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipe_err[0], buffer, sizeof buffer)) > 0) err->append(buffer, n);
    close(pipe_err[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    return spawned == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string err;
  EXPECT_EQ(run({"--version"}, &err), 0);
  EXPECT_EQ(err, "");
  EXPECT_EQ(run({"--quiet", kCalls, "nonsense"}, &err), 2);
  EXPECT_EQ(err, "quillon-report: unknown report: nonsense\n"
                 "quillon-report: try 'quillon-report --help'\n");
}

}  // namespace
}  // namespace quillon

// A project as it comes off an old disk: names in other letter case than on
// disk, backslash and ..\ paths, every kind of line end, binary forms and
// modules, junk under a text extension, foreign code pages, unclosed blocks,
// a file that disappears between listing and reading; and enormous inputs.
// Each is opened on the real disk and analysed end to end.
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "analysis/project_opener.h"
#include "analysis/session.h"
#include "cli/report_main.h"
#include "platform/codepage.h"
#include "platform/disk_file_test.h"
#include "platform/platform.h"
#include "platform/posix_file_system.h"
#include "platform/scripted_ui.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

const std::string kSource = QUILLON_SOURCE_DIR;
// 1995-05-09 12:00 UTC: the same calendar day in every time zone but the
// farthest ones.
constexpr time_t kStamp = 799999200 + 43200 - 36000;

std::string LocalDate(time_t t) {
  struct tm local {};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

class TempCopy {
 public:
  explicit TempCopy(const std::string& fixture) {
    std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                          std::string("/messy-disk-XXXXXX");
    path_ = mkdtemp(pattern.data());
    if (fixture.empty()) return;
    fs::copy(fixture, path_, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
      if (!entry.is_regular_file()) continue;
      struct utimbuf times {kStamp, kStamp};
      utime(entry.path().c_str(), &times);
    }
  }
  ~TempCopy() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs a hook once the first file of the project has been read: a file
// removed then was listed with its date and size but is gone when its turn
// comes.
class HookObserver : public AnalysisObserver {
 public:
  std::function<void()> on_first_read;
  void FileListLineChanged(int32_t file, const std::string&) override {
    if (file == 1 && on_first_read) on_first_read();
  }
};

struct Opened {
  PosixFileSystem fs;
  ScriptedUi ui;
  HookObserver observer;
  Platform platform;
  Session session{platform};

  Opened(const std::string& dir, const std::string& project, std::function<void()> on_first_read = {}) {
    platform.fs = &fs;
    platform.ui = &ui;
    platform.env.program_dir = QUILLON_BINARY_DIR;
    platform.env.current_dir = dir;
    platform.env.settings_file = dir + "/QUILLON.INI";
    // The disk changes at a file's turn: the files are read in turn, none
    // ahead of it.
    session.threads = 1;
    platform.env.windows_dir = dir + "/windows";
    platform.env.system_dir = dir + "/windows/system";
    observer.on_first_read = std::move(on_first_read);
    session.observer = &observer;
    OpenProject(session, 0, project);
  }
  // The file whose full name ends in tail.
  const FileRecord* File(const std::string& tail) const {
    for (int32_t f = 1; f <= session.files.FileCount; ++f) {
      const std::string& n = session.files[f].Name;
      if (n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0)
        return &session.files[f];
    }
    return nullptr;
  }
};

TEST(MessyDiskTest, EveryFileFoundAndReadAsItCan) {
  TempCopy copy(kSource + "/testdata/messy_disk");
  const std::string proj = copy.path() + "/proj";
  Opened a(proj, proj + "/messy.mak", [&] { fs::remove(proj + "/Gone.bas"); });
  const Session& s = a.session;
  EXPECT_TRUE(s.run.Processed_OK);
  EXPECT_EQ(s.run.AnalysisPhase, 2);
  EXPECT_EQ(a.ui.Texts(), std::vector<std::string>{});
  EXPECT_EQ(s.project.Title, "Messy \xE9" "dition");

  const std::string day = LocalDate(kStamp);
  const struct {
    const char* tail;
    bool found;
    const char* size;
    bool binary;
    int format;
    const char* module;
    int32_t lines;
  } files[] = {
      {"/PROJ/MAINFORM.FRM", true, "1 kB", false, 2, "MainForm", 22},
      {"/PROJ/MAINFORM.FRX", true, "0 kB", false, 0, "", 0},
      {"/SHARED/UTILS.BAS", true, "2 kB", false, 0, "UTILS.BAS", 106},
      {"/PROJ/OLDFORM.FRM", true, "0 kB", true, 2, "OldForm", 0},
      {"/PROJ/OLD1.FRM", true, "0 kB", true, 1, "", 0},
      {"/PROJ/BINMOD.BAS", true, "0 kB", true, 2, "BINMOD.BAS", 0},
      {"/PROJ/JUNK.BAS", true, "1 kB", false, 0, "JUNK.BAS", 39},
      {"/PROJ/GLOBAL.GLB", true, "0 kB", false, 0, "GLOBAL.GLB", 5},
      {"/PROJ/README.TXT", true, "0 kB", false, 0, "README.TXT", 2},
      {"/PROJ/KANJI.BAS", true, "0 kB", false, 0, "KANJI.BAS", 8},
      {"/PROJ/UNCLOSED.FRM", true, "0 kB", false, 2, "Unclosed", 0},
      {"/PROJ/MISSING.BAS", false, "", false, 0, "MISSING.BAS", 0},
      {"/PROJ/GONE.BAS", true, "0 kB", false, 0, "GONE.BAS", 0},
      {"C:/WINDOWS/SYSTEM/GRID.VBX", false, "", false, 0, "", 0},
      {"USER", false, "", false, 0, "", 0},
  };
  ASSERT_EQ(s.files.FileCount, static_cast<int32_t>(std::size(files))) << a.ui.Texts().size();
  for (int32_t i = 0; i < s.files.FileCount; ++i) {
    const auto& want = files[i];
    const FileRecord& f = s.files[i + 1];
    SCOPED_TRACE(want.tail);
    const std::string name = f.Name;
    ASSERT_GE(name.size(), std::strlen(want.tail));
    EXPECT_EQ(name.substr(name.size() - std::strlen(want.tail)), want.tail);
    EXPECT_EQ(f.Found, want.found);
    EXPECT_EQ(f.DateText, want.found ? day : "Not found");
    EXPECT_EQ(f.SizeText, want.size);
    EXPECT_EQ(f.IsBinary, want.binary);
    EXPECT_EQ(f.FormatVersion, want.format);
    EXPECT_EQ(f.ModuleName, want.module);
    EXPECT_EQ(f.LineCount, want.lines);
  }

  // The procedures of the text files, with their line counts; nothing out
  // of the binary files, the junk, or the code a form block swallowed.
  const struct {
    const char* name;
    const char* file;
    int32_t start, lines;
    bool live;
  } procs[] = {
      {"(declarations of form MainForm)", "/MAINFORM.FRM", 1, 8, false},
      {"cmdGo_Click", "/MAINFORM.FRM", 9, 4, true},
      {"Form_Load", "/MAINFORM.FRM", 15, 7, true},
      {"(declarations)", "/UTILS.BAS", 1, 8, false},
      // A stray second End Sub closes the procedure again, one line later.
      {"ShowTotal", "/UTILS.BAS", 9, 5, true},
      {"Longongongongongongongongongongongongongongongongongongongongong", "/UTILS.BAS", 17, 2,
       false},
      {"DeepWith", "/UTILS.BAS", 21, 82, false},
      {"NoEnd", "/UTILS.BAS", 105, 1, false},
      {"(declarations)", "/JUNK.BAS", 1, 38, false},
      {"(declarations)", "/GLOBAL.GLB", 1, 4, false},
      {"(declarations)", "/README.TXT", 1, 1, false},
      {"(declarations)", "/KANJI.BAS", 1, 4, false},
      {"ShowTitle", "/KANJI.BAS", 5, 3, false},
      {"GetTickCount", "USER", 3, 0, false},
  };
  ASSERT_EQ(s.tables.ProcCount, static_cast<int32_t>(std::size(procs)));
  for (int32_t i = 0; i < s.tables.ProcCount; ++i) {
    const ProcedureRecord& p = s.tables.Procs[i + 1];
    SCOPED_TRACE(procs[i].name);
    EXPECT_EQ(p.Name, procs[i].name);
    EXPECT_EQ(&s.files[p.FileIndex], a.File(procs[i].file));
    EXPECT_EQ(p.StartLine, procs[i].start);
    EXPECT_EQ(p.LineCount, procs[i].lines);
    EXPECT_EQ(p.IsLive, procs[i].live);
  }
  // A comment block before a header is where its text starts.
  const std::string form = ReadDiskFile(proj + "/MainForm.frm");
  EXPECT_EQ(s.tables.Procs[2].TextPosition, static_cast<int64_t>(form.find("' Counts")));

  std::vector<std::string> controls;
  for (int32_t c = 1; c <= s.controls.ControlCount; ++c) {
    controls.push_back(s.controls[c].TypeName + " " + s.controls[c].DisplayName + " " +
                       std::to_string(s.controls[c].Level));
  }
  EXPECT_EQ(controls, (std::vector<std::string>{
                          "Form MainForm 0", "CommandButton cmdGo(0) 1", "CommandButton cmdGo(1) 1",
                          "TextBox txtName 1", "Form Unclosed 0", "Label lblInfo 1"}));
}

// A .MAK in .VBP syntax with a 4.00 form whose property groups, lower-case
// names and an End... property keep the nesting right, and a class module.
TEST(MessyDiskTest, VbpSyntaxUnderMakName) {
  TempCopy copy(kSource + "/testdata/messy_disk");
  const std::string proj = copy.path() + "/proj";
  Opened a(proj, proj + "/Messy4.mak");
  const Session& s = a.session;
  EXPECT_EQ(a.ui.Texts(), std::vector<std::string>{});
  EXPECT_EQ(s.project.VBVersion, 4);
  EXPECT_EQ(s.project.Title, "Messy 4");
  ASSERT_EQ(s.files.FileCount, 5);
  const FileRecord& form = s.files[1];
  EXPECT_EQ(form.FormatVersion, 4);
  EXPECT_EQ(form.ModuleName, "Form4");
  EXPECT_EQ(form.LineCount, 11);
  EXPECT_TRUE(s.files[3].IsClass);
  EXPECT_EQ(s.files[3].ModuleName, "CStack");
  std::vector<std::string> controls;
  for (int32_t c = 1; c <= s.controls.ControlCount; ++c) {
    controls.push_back(s.controls[c].TypeName + " " + s.controls[c].DisplayName + " " +
                       std::to_string(s.controls[c].Level));
  }
  EXPECT_EQ(controls, (std::vector<std::string>{"Form Form4 0", "ListBox lstItems 1",
                                                "Threed.SSPanel pnl 1", "CommandButton cmdOk 2"}));
  std::vector<std::string> live;
  for (int32_t p = 1; p <= s.tables.ProcCount; ++p) {
    if (s.tables.Procs[p].IsLive) live.push_back(s.tables.Procs[p].Name);
  }
  EXPECT_EQ(live, (std::vector<std::string>{"cmdOk_Click", "Form_Load", "Push", "ShowTitle"}));
}

// The reports over the same disk: the binary files are named, the names cut
// to their width, the foreign bytes reach the output unchanged.
TEST(MessyDiskTest, ReportsNameWhatTheyFound) {
  const std::string proj = kSource + "/testdata/messy_disk/proj";
  TempCopy settings("");
  ReportProcessContext context;
  context.env.program_dir = QUILLON_BINARY_DIR;
  context.env.current_dir = proj;
  context.env.settings_file = settings.path() + "/QUILLON.INI";
  context.source_date_epoch = "832291200";
  std::ostringstream out, err;
  ASSERT_EQ(ReportMain({"MESSY.MAK", "problems", "procedure-details:ShowTitle"}, out, err, context),
            0);
  // The files the disk lacks are named once each, and are not judged by a
  // text that was never read.
  EXPECT_EQ(err.str(), "quillon-report: file not found: " + ToUpper1252(proj) +
                           "/MISSING.BAS\nquillon-report: file not found: "
                           "C:/WINDOWS/SYSTEM/GRID.VBX\n");
  const std::string text = out.str();
  for (const char* part : {
           "Basic Files Saved As Binary\t\r\n\r\nOLDFORM.FRM\r\nOLD1.FRM\r\nBINMOD.BAS\r\n",
           "KANJI.BAS\r\nUNCLOSED.FRM\r\n------",
           "GLOBAL.GLB\r\n(declarations)\r\nGlobal Const MAX_REM = 5\t\r\n",
           "Longongongongongongongongongongongongongongongongongongongongong\tUTILS.BAS\r\n",
           "    MsgBox TITLE_JA & \"\x83\x5c\" ' \x85\x5c \r\n",
       }) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
}

// Enormous inputs: a line far past the reader's cut, 100,000 procedures in
// one file calling each other in a chain, With blocks nested far deeper than
// the editor allows, a file of NUL bytes. All are read, the chain is live to
// its end, and the reports still come out.
TEST(MessyDiskTest, EnormousInputs) {
  TempCopy dir("");
  const std::string d = dir.path();
  std::ofstream(d + "/BIG.MAK") << "LONG.BAS\r\nMANY.BAS\r\nDEEP.BAS\r\nNULS.BAS\r\n";
  {
    std::ofstream f(d + "/Long.bas", std::ios::binary);
    f << "Sub Main ()\r\n    x = \"" << std::string(1 << 20, 'a') << "\"\r\n"
      << "    P1\r\nEnd Sub\r\n";
    // Longer than the reader keeps, and without a line end.
    f << "Dim " << std::string(9 << 20, 'b');
  }
  {
    std::ofstream f(d + "/many.bas", std::ios::binary);
    constexpr int kProcs = 100000;
    for (int i = 1; i <= kProcs; ++i) {
      f << "Sub P" << i << " ()\r\n";
      if (i < kProcs) f << "    P" << i + 1 << "\r\n";
      f << "End Sub\r\n";
    }
  }
  {
    std::ofstream f(d + "/DEEP.bas", std::ios::binary);
    f << "Sub Deep ()\n";
    for (int i = 0; i < 5000; ++i) f << "With a" << i << "\n";
    for (int i = 0; i < 5000; ++i) f << "End With\n";
    f << "End With\nEnd Sub\nEnd Sub\n";
  }
  std::ofstream(d + "/nuls.bas", std::ios::binary) << std::string(100000, '\0');

  Opened a(d, d + "/big.mak");
  const Session& s = a.session;
  EXPECT_EQ(a.ui.Texts(), std::vector<std::string>{});
  ASSERT_EQ(s.run.AnalysisPhase, 2);
  EXPECT_EQ(s.files[1].LineCount, 5);
  EXPECT_EQ(s.files[2].LineCount, 3 * 100000 - 1);
  EXPECT_EQ(s.files[4].LineCount, 1);
  // Declarations section and Main of LONG.BAS, then MANY.BAS's.
  ASSERT_GE(s.tables.ProcCount, 3 + 100000);
  EXPECT_EQ(s.tables.Procs[2].Name, "Main");
  EXPECT_EQ(s.tables.Procs[2].LineCount, 3);
  for (int32_t p = 4; p < 4 + 100000; ++p) {
    ASSERT_EQ(s.tables.Procs[p].Name, "P" + std::to_string(p - 3));
    ASSERT_TRUE(s.tables.Procs[p].IsLive) << p;
  }

  ReportProcessContext context;
  context.env = a.platform.env;
  std::ostringstream out, err;
  EXPECT_EQ(ReportMain({"BIG.MAK", "summary", "problems", "procedure-details:Deep",
                        "file-details:long.bas"},
                       out, err, context),
            0);
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("Procedures: 100006\r\nDead procedures: 1\r\n"), std::string::npos) << out.str().substr(0, 2000);
}

// 50,000 procedures in 50 modules, each calling three of the module before:
// written in full the call tree would have about 3^49 paths. It comes out
// compact instead, each procedure expanded once.
TEST(MessyDiskTest, CallTreeOfSharedCalleesEnds) {
  TempCopy dir("");
  const std::string d = dir.path();
  constexpr int kModules = 50, kProcs = 1000;
  std::ofstream project(d + "/SHARED.MAK");
  for (int m = 1; m <= kModules; ++m) {
    project << "M" << m << ".BAS\r\n";
    std::ofstream f(d + "/M" + std::to_string(m) + ".BAS", std::ios::binary);
    for (int j = 0; j < kProcs; ++j) {
      f << "Sub P" << m << "_" << j << " ()\r\n";
      for (int k = 0; m > 1 && k < 3; ++k) {
        f << "    P" << m - 1 << "_" << (j + k) % kProcs << "\r\n";
      }
      f << "End Sub\r\n";
    }
  }
  project.close();
  ReportProcessContext context;
  context.env.program_dir = QUILLON_BINARY_DIR;
  context.env.current_dir = d;
  context.env.settings_file = d + "/QUILLON.INI";
  std::ostringstream out, err;
  ASSERT_EQ(ReportMain({"SHARED.MAK", "call-tree"}, out, err, context), 0) << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("procedures already shown are not expanded again"), std::string::npos);
  // Every procedure as a root, and below each the three callees once.
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_LE(lines, static_cast<size_t>(kModules * kProcs * 4 + 2 * kModules + 20));
  EXPECT_NE(text.find("\r\nP50_7\r\n -- P49_7 (M49.BAS) (see above)\r\n"
                      " -- P49_8 (M49.BAS) (see above)\r\n"),
            std::string::npos);
}

// Names are stored cut to their record's width; a use of a longer name in
// the code must find the record all the same, or a called procedure and a
// used variable are reported dead.
TEST(MessyDiskTest, NamesLongerThanTheirRecordsAreFound) {
  TempCopy dir("");
  const std::string d = dir.path();
  const std::string var = "V" + std::string(70, 'a'), sub = "S" + std::string(70, 'a');
  std::ofstream(d + "/L.VBP") << "Module=M1; M1.BAS\r\n";
  std::ofstream(d + "/M1.BAS") << "Attribute VB_Name = \"M1\"\r\nDim " << var
                               << " As Integer\r\nSub Main ()\r\n    " << var << " = 1\r\n"
                               << "    x = " << var << "\r\n    " << sub << "\r\nEnd Sub\r\n"
                               << "Private Sub " << sub << " ()\r\nEnd Sub\r\n";
  Opened a(d, d + "/L.VBP");
  const AnalysisTables& t = a.session.tables;
  ASSERT_EQ(t.ProcCount, 3);
  EXPECT_TRUE(t.Procs[3].IsLive);
  ASSERT_EQ(t.IdentCount, 1);
  EXPECT_EQ(t.IdentTable[1].Assignments, 1);
  EXPECT_EQ(t.IdentTable[1].References, 1);
}

}  // namespace
}  // namespace quillon

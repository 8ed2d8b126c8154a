#include "analysis/project_opener.h"

#include <gtest/gtest.h>

#include <new>

#include "analysis/test_session.h"
#include "platform/bounded_child_test.h"

namespace quillon {
namespace {

TEST(OpenProjectTest, DialogRequestAndCancel) {
  TestSession t;
  t.session.project.FileName = "/KEEP/OLD.MAK";
  OpenProject(t.session, 0, "");
  ASSERT_EQ(t.ui.open_requests.size(), 1u);
  const FileDialogRequest& r = t.ui.open_requests[0];
  EXPECT_EQ(r.title, "Open Project");
  EXPECT_EQ(r.filter, "Project files|*.vbp;*.mak;*.anl|All files|*.*");
  EXPECT_EQ(r.default_extension, "vbp");
  EXPECT_EQ(r.flags, 0x1804);
  EXPECT_EQ(r.initial_name, "");
  // Cancelled: nothing but the pointer changed.
  EXPECT_EQ(t.session.project.FileName, "/KEEP/OLD.MAK");
  EXPECT_EQ(t.observer.file_list_cleared, 0);
  EXPECT_FALSE(t.ui.hourglass);
}

TEST(OpenProjectTest, ProjectFileForAName) {
  TestSession t;
  t.fs.AddFile("/p/both.vbp", "");
  t.fs.AddFile("/p/both.mak", "");
  t.fs.AddFile("/p/old.mak", "");
  struct Case {
    const char* name;
    const char* project;
    bool saved;
  } cases[] = {
      {"/P/BOTH", "/P/BOTH.vbp", false},    {"/P/OLD", "/P/OLD.mak", false},
      {"/P/BOTH.ANL", "/P/BOTH.vbp", true}, {"/P/OLD.anl", "/P/OLD.mak", true},
      {"/P/BOTH.MAK", "/P/BOTH.MAK", false}, {"/P/X.TXT", "/P/X.TXT", false},
  };
  for (const Case& c : cases) {
    bool saved = !c.saved;
    EXPECT_EQ(ProjectFileFor(t.session, c.name, &saved), c.project) << c.name;
    EXPECT_EQ(saved, c.saved) << c.name;
  }
}

TEST(OpenProjectTest, SavedAnalysisOpensItsProjectAndAnalyses) {
  TestSession t;
  t.fs.AddFile("/p/demo.mak", "Main.bas\r\n");
  t.fs.AddFile("/p/main.bas", "Sub Main ()\r\nEnd Sub\r\n");
  t.fs.AddFile("/p/demo.anl", "Analysis 2.1\r\n");
  std::string asked;
  OpenProject(t.session, 0, "/p/demo.anl",
              [&](Session&, const std::string& name) -> std::shared_ptr<SavedAnalysis> {
                asked = name;
                return nullptr;  // analyse from the sources
              });
  EXPECT_EQ(asked, "/P/DEMO.ANL");
  EXPECT_EQ(t.session.project.FileName, "/P/DEMO.MAK");
  EXPECT_EQ(t.session.files.FileCount, 1);
  EXPECT_GE(t.session.run.AnalysisPhase, 1);
  EXPECT_EQ(t.session.tables.Procs[2].Name, "Main");
  EXPECT_FALSE(t.session.run.AnalysisRunning);
  EXPECT_FALSE(t.ui.hourglass);
}

TEST(OpenProjectTest, UnreadableProjectIsNotAnalysed) {
  TestSession t;
  t.ui.ChooseOpen("/p/gone.vbp");
  OpenProject(t.session, 0, "");
  EXPECT_EQ(t.session.project.FileName, "/P/GONE.VBP");
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.session.run.AnalysisPhase, 0);
  EXPECT_FALSE(t.session.run.Processed_OK);
  EXPECT_FALSE(t.session.run.AnalysisRunning);  // the end-of-analysis step still ran
}

// A project group opens each member in turn, the one it cannot read
// after its message too; the session holds the last.
TEST(OpenProjectTest, GroupOpensEachMemberInTurn) {
  TestSession t;
  t.fs.AddFile("/p/all.vbg", "VBGROUP 5.0\r\nStartupProject=a\\A.VBP\r\nProject=GONE.VBP\r\n"
                             "Project=\"b.vbp\"\r\n");
  t.fs.AddFile("/p/a/a.vbp", "Module=A; a.bas\r\nCompilationType=0\r\n");
  t.fs.AddFile("/p/a/a.bas", "Attribute VB_Name = \"A\"\r\nSub Main ()\r\nEnd Sub\r\n");
  t.fs.AddFile("/p/b.vbp", "Module=B; b.bas\r\n");
  t.fs.AddFile("/p/b.bas", "Attribute VB_Name = \"B\"\r\nSub Main ()\r\nEnd Sub\r\n");
  OpenProject(t.session, 0, "/p/all.vbg");
  EXPECT_EQ(t.observer.file_list_cleared, 3);
  int unreadable = 0;  // GONE.VBP; beside it only the missing keyword table
  for (const auto& m : t.ui.messages) unreadable += m.text != "Cannot use frequent keyword table";
  EXPECT_EQ(unreadable, 1);
  EXPECT_EQ(t.session.project.FileName, "/P/B.VBP");
  EXPECT_EQ(t.session.project.VBVersion, 4);
  EXPECT_EQ(t.session.files.FileCount, 1);
  EXPECT_EQ(t.session.run.AnalysisPhase, 2);
  EXPECT_FALSE(t.ui.hourglass);
}

// Names are resolved once per analysis, not once per program: a file the
// project names and a library a Declare names, both missing at the first
// analysis and created before the second, are found by the second.
TEST(OpenProjectTest, EachAnalysisSeesTheFilesCreatedBeforeIt) {
  TestSession t;
  t.fs.AddFile("/p/demo.mak", "Main.bas\r\nExtra.bas\r\n");
  t.fs.AddFile("/p/main.bas",
               "Declare Sub Ding Lib \"vendor\" ()\r\nSub Main ()\r\nDing\r\nEnd Sub\r\n");
  auto names = [&] {
    std::string all;
    for (int32_t f = 1; f <= t.session.files.FileCount; ++f) {
      all += t.session.files[f].Name + (t.session.files[f].Found ? " " : " (missing) ");
    }
    return all;
  };
  OpenProject(t.session, 0, "/p/demo.mak");
  EXPECT_EQ(names(), "/P/MAIN.BAS /P/EXTRA.BAS (missing) VENDOR (missing) ");
  EXPECT_EQ(t.session.platform.fs, &t.fs);  // the analysis's cache is gone with it
  t.fs.AddFile("/p/Extra.bas", "Sub Other ()\r\nEnd Sub\r\n");
  t.fs.AddFile("/p/Vendor.dll", "MZ");
  OpenProject(t.session, 0, "/p/demo.mak");
  EXPECT_EQ(names(), "/P/MAIN.BAS /P/EXTRA.BAS /P/VENDOR.DLL ");
}

// Opening a text that is no project is refused before anything is reset:
// the project shown so far stays, with its files and its analysis.
TEST(OpenProjectTest, ATextThatIsNoProjectIsRefused) {
  TestSession t;
  t.fs.AddFile("/p/demo.mak", "Main.bas\r\n");
  t.fs.AddFile("/p/main.bas", "Sub Main ()\r\nEnd Sub\r\n");
  t.fs.AddFile("/p/license.txt", "MIT License\r\n\r\nPermission is hereby granted\r\n");
  OpenProject(t.session, 0, "/p/demo.mak");
  ASSERT_EQ(t.session.run.AnalysisPhase, 2);
  const int cleared = t.observer.file_list_cleared;
  t.ui.messages.clear();  // what the first analysis had to say
  t.ui.ChooseOpen("/p/license.txt");
  OpenProject(t.session, 0, "");
  EXPECT_EQ(t.ui.open_requests.back().initial_directory, "/p");  // beside the project
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0].text,
            "LICENSE.TXT is not a Visual Basic project: no line of it names a project file or a "
            "project setting. Nothing was opened.");
  EXPECT_EQ(t.ui.messages[0].icon, Icon::kExclamation);
  EXPECT_EQ(t.session.project.FileName, "/P/DEMO.MAK");
  EXPECT_EQ(t.session.files.FileCount, 1);
  EXPECT_EQ(t.session.run.AnalysisPhase, 2);
  EXPECT_EQ(t.observer.file_list_cleared, cleared);
  EXPECT_FALSE(t.ui.hourglass);
}

// The file table grew by 30 entries and moved all of them each time: a
// project of 100,000 files took 44 s to open, and one of ten times as many
// would never end. The capacity the messages show still steps by 30.
TEST(OpenProjectTest, HundredThousandFilesOpenInBoundedTime) {
  // The sanitizers' debug build is twenty times slower; a quarter of the
  // files still tells linear from quadratic there.
  constexpr int kFiles = kSanitizedTestBuild ? 25000 : 100000;
  std::string failure = RunBoundedChild({10, 2048}, [&]() -> std::string {
    TestSession t;
    // Processor time is bounded, which threads would share out and add up
    // (the more so on a busy machine): the table's growth is one thread's.
    t.session.threads = 1;
    std::string mak;
    for (int i = 1; i <= kFiles; ++i) {
      std::string name = "M" + std::to_string(i) + ".BAS";
      mak += name + "\r\n";
      t.fs.AddFile("/p/" + name, "Sub S" + std::to_string(i) + " ()\r\nEnd Sub\r\n");
    }
    t.fs.AddFile("/p/MANY.MAK", mak);
    OpenProject(t.session, 0, "/P/MANY.MAK");
    const FileTable& files = t.session.files;
    // Each step makes it count + 30 from a count one past it: multiples of 31.
    if (files.FileCount != kFiles || files.FileCapacity != (kFiles + 30) / 31 * 31)
      return "count " + std::to_string(files.FileCount) + ", capacity " +
             std::to_string(files.FileCapacity);
    if (files[kFiles].Name != "/P/M" + std::to_string(kFiles) + ".BAS" ||
        t.session.run.AnalysisPhase != 2)
      return "not analysed: " + files[kFiles].Name;
    return "";
  });
  EXPECT_EQ(failure, "");
}

// Memory can run out outside the analysis's own steps: while the project is
// read (here in the saved-analysis check) or between the steps (here the
// first pass's counter). The run still ends, and says why.
TEST(OpenProjectTest, OutOfMemoryEndsTheRunWithAMessage) {
  class ShortOfMemory : public RecordingObserver {
   public:
    void Counter(CounterId counter, int64_t value) override {
      if (counter == CounterId::kSourceFiles && value > 0) throw std::bad_alloc();
      RecordingObserver::Counter(counter, value);
    }
  };
  const struct {
    bool in_saved_check;
    const char* text;
  } cases[] = {
      {true, "The analysis was stopped while reading the project file."},
      {false, "The analysis was stopped while analysing the project."},
  };
  for (const auto& c : cases) {
    TestSession t;
    ShortOfMemory observer;
    if (!c.in_saved_check) t.session.observer = &observer;
    t.fs.AddFile("/p/demo.mak", "Main.bas\r\n");
    t.fs.AddFile("/p/main.bas", "Sub Main ()\r\nEnd Sub\r\n");
    OpenProject(t.session, 0, "/p/demo.anl",
                [&](Session&, const std::string&) -> std::shared_ptr<SavedAnalysis> {
                  if (c.in_saved_check) throw std::bad_alloc();
                  return nullptr;
                });
    ASSERT_EQ(t.ui.messages.size(), 1u) << c.text;
    EXPECT_EQ(t.ui.messages[0].title, "Out of memory");
    EXPECT_EQ(t.ui.messages[0].text, c.text);
    EXPECT_FALSE(t.session.run.Processed_OK);
    EXPECT_FALSE(t.session.run.AnalysisRunning);
    EXPECT_FALSE(t.ui.hourglass);
  }
}

}  // namespace
}  // namespace quillon

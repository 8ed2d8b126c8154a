// Tests of the editor hand-off on a scripted program starter and DDE link.
#include "report/editor_handoff.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"
#include "platform/program_starter.h"
#include "platform/scripted_ui.h"

namespace quillon {
namespace {

// Answers every link with the given failure codes and records the commands.
class FakeDde : public DdeClient {
 public:
  EditorFailure link_failure = EditorFailure::kNone;
  std::vector<EditorFailure> execute_failures;  // per Execute call, kNone when exhausted
  // Holds mode, topic and command entries in call order. Commands begin with '[', which is how the
  // table test tells them from the rest.
  std::vector<std::string> log;

  EditorFailure SetLinkMode(int mode) override {
    log.push_back("mode " + std::to_string(mode));
    // Only opening the manual link can fail. DdeExecute ignores the result of its first call, mode
    // 0, so a failure there would test nothing.
    return mode == 2 ? link_failure : EditorFailure::kNone;
  }
  void SetLinkTopic(const std::string& topic) override { log.push_back("topic " + topic); }
  EditorFailure Execute(const std::string& command) override {
    log.push_back(command);
    // The counter moves on even when the list is used up: with two listed failures, calls 0 and 1
    // return them and call 2 returns kNone.
    size_t i = executes_++;
    return i < execute_failures.size() ? execute_failures[i] : EditorFailure::kNone;
  }

 private:
  size_t executes_ = 0;
};

// kNone hands over a null client, while kNoServer hands over a client whose link fails. HandOff
// must reach the opener from both.
enum class Dde { kNone, kAnswers, kTimesOut, kNoServer };

// One row of the table test: the fields down to no_shell32 set up the fakes, the last three are
// the expected results. Rows fill the fields by position, so a field added in the middle shifts
// the values of the existing rows.
struct Case {
  const char* name;
  std::string file;
  bool use_word = false;
  Dde dde = Dde::kNone;
  bool opener = true;  // xdg-open on PATH
  bool start_ok = true;
  bool no_shell32 = false;
  // One argument vector per start attempt, whether or not the start succeeded.
  std::vector<std::vector<std::string>> started;
  std::vector<ScriptedUi::Shown> messages;
  std::vector<std::string> dde_commands;
};

const std::string kOpener = "/usr/bin/xdg-open";
const std::string kWordOpen = "[FileOpen(\"/out/REPORT.RTF\")]";
const std::string kWordActivate = "[Activate(\"REPORT.RTF\")]";
const std::string kCouldNot = "Couldn't start editor for file ";

// Runs HandOff once per row and compares everything it can cause: programs started, message boxes,
// Word commands and yields.
TEST(EditorHandoff, RoadsAndMessages) {
  const Case cases[] = {
      {"word answers", "/out/REPORT.RTF", true, Dde::kAnswers, true, true, false, {}, {},
       {kWordOpen, kWordActivate}},
      {"word time-out counts as success", "/out/REPORT.RTF", true, Dde::kTimesOut, true, true,
       false, {}, {}, {kWordOpen, kWordActivate}},
      {"word opens a text report too", "/out/report.txt", true, Dde::kAnswers, true, true, false,
       {}, {}, {"[FileOpen(\"/out/report.txt\")]", "[Activate(\"report.txt\")]"}},
      {"no word server: opener, no message", "/out/REPORT.RTF", true, Dde::kNoServer, true, true,
       false, {{kOpener, "/out/REPORT.RTF"}}, {}, {}},
      {"no DDE service at all", "/out/report.txt", true, Dde::kNone, true, true, false,
       {{kOpener, "/out/report.txt"}}, {}, {}},
      {"hyphen stays in the one path argument", "/out/my-rep.txt", false, Dde::kNone, true, true,
       false, {{kOpener, "/out/my-rep.txt"}}, {}, {}},
      {"letter case found on disk", "/OUT/report.TXT", false, Dde::kNone, true, true, false,
       {{kOpener, "/out/report.txt"}}, {}, {}},
      {"no opener: nothing associated", "/out/REPORT.WRI", false, Dde::kNone, false, true, false,
       {},
       {{"No editor specified for file type .WRI. Please assign an editor to this file "
         "extension in the desktop's file associations; xdg-open, which opens a file with "
         "them, was not found.",
         "", Icon::kExclamation, Buttons::kOk}},
       {}},
      {"start fails: titled message", "/out/report.txt", false, Dde::kNone, true, false, false,
       {{kOpener, "/out/report.txt"}},
       {{kCouldNot + "/out/report.txt", "No such file or directory", Icon::kExclamation,
         Buttons::kOk}},
       {}},
      {"missing file", "/out/gone.txt", false, Dde::kNone, true, true, false, {},
       {{kCouldNot + "/out/gone.txt", "File not found: /out/gone.txt", Icon::kExclamation,
         Buttons::kOk}},
       {}},
      {"program runs directly", "/out/tool.exe", false, Dde::kNone, true, true, false,
       {{"/out/tool.exe"}}, {}, {}},
      {"/NOSHELL32", "/out/report.txt", false, Dde::kNone, true, true, true, {},
       {{kNoShell32Message, "", Icon::kNone, Buttons::kOk},
        {kCouldNot + "/out/report.txt", "", Icon::kExclamation, Buttons::kOk}},
       {}},
  };
  // The fakes are built anew for each row, so no log entry, scripted result or failure carries
  // over to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs;
    // "/out/gone.txt" is left out on purpose, so that row fails in Resolve before the opener is
    // looked up. The row with "/OUT/report.TXT" expects the spelling stored here.
    for (const char* f : {"/out/REPORT.RTF", "/out/report.txt", "/out/my-rep.txt",
                          "/out/REPORT.WRI", "/out/tool.exe"})
      fs.AddFile(f, "x");
    ScriptedUi ui;
    ScriptedProgramStarter starter;
    // Without this entry the opener lookup should come back empty, which ShellExt turns into
    // kNoAssociation and OpenInEditor into the long message.
    if (c.opener) starter.on_path["xdg-open"] = kOpener;
    // One result is enough, since HandOff starts at most one program.
    starter.results.push_back(c.start_ok);
    FakeDde dde;
    // One time-out for FileOpen and one for Activate. DdeExecute counts both as success, so the
    // opener must stay unused.
    if (c.dde == Dde::kTimesOut)
      dde.execute_failures = {EditorFailure::kDdeTimeout, EditorFailure::kDdeTimeout};
    // A code that is neither kNone nor kDdeTimeout makes DdeExecute return false without calling
    // Execute, so no command is logged and HandOff falls back to the opener.
    if (c.dde == Dde::kNoServer)
      dde.link_failure = static_cast<EditorFailure>(282);  // no DDE server answered
    EditorHandoff handoff(ui, fs, starter, c.dde == Dde::kNone ? nullptr : &dde, c.no_shell32);
    int yields = 0;
    handoff.HandOff(c.file, c.use_word, [&] { ++yields; });

    EXPECT_EQ(starter.started, c.started);
    // The test must stop here on a mismatch, because the loop below indexes ui.messages by the
    // expected count.
    ASSERT_EQ(ui.messages.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(ui.messages[i].text, c.messages[i].text);
      EXPECT_EQ(ui.messages[i].title, c.messages[i].title);
      EXPECT_EQ(ui.messages[i].icon, c.messages[i].icon);
    }
    std::vector<std::string> commands;
    for (const std::string& entry : dde.log)
      if (entry[0] == '[') commands.push_back(entry);
    EXPECT_EQ(commands, c.dde_commands);
    // The yield sits between the two Word commands and runs only after the first succeeds, so two
    // commands mean one yield and none mean zero.
    EXPECT_EQ(yields, c.dde_commands.size() == 2 ? 1 : 0);
  }
}

// Checks the full call order, which the table test filters out: each command drops the old link,
// sets the topic and only then opens the link. The file is not in the file system, which does not
// matter because a successful Word road never resolves it.
TEST(EditorHandoff, EachDdeCommandOpensAFreshManualLink) {
  MemoryFileSystem fs;
  ScriptedUi ui;
  ScriptedProgramStarter starter;
  FakeDde dde;
  EditorHandoff handoff(ui, fs, starter, &dde, false);
  handoff.HandOff("/out/REPORT.RTF", true);
  EXPECT_EQ(dde.log, (std::vector<std::string>{"mode 0", "topic WinWord|System", "mode 2",
                                               kWordOpen, "mode 0", "topic WinWord|System",
                                               "mode 2", kWordActivate}));
}

}  // namespace
}  // namespace quillon

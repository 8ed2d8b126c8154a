/*
 * Follows command-line words from parsing to the services they switch. Words become switches and a
 * project path, and parsed lines are then handed to the 3-D library search, so that test covers
 * both steps together. The text conversion and the tab stops are tried with flags set by hand. An
 * in-memory file system and a scripted UI take the place of disk and screen, and each test builds
 * its own objects, so their order does not matter.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"
#include "platform/scripted_ui.h"

namespace quillon {
namespace {

TEST(CommandLineTest, SwitchesAndProjectWords) {
  struct Case {
    std::vector<std::string> args;
    std::string project;
    // The 0 and 1 entries in the rows below fill these flags in this order; it differs from the
    // order in which the parser tests the switches.
    bool debug_item, use_debug, no_user32, no_shell32, no_tmp32;
  } cases[] = {
      {{"/usedebugwin", "/home/u/vb/demo.mak"}, "/home/u/vb/demo.mak", true, true, 0, 0, 0},
      {{"/DEBUGWIN"}, "", true, false, 0, 0, 0},
      // a hyphen is part of the name, and a "/" path is no switch
      {{"my-vb/demo.mak"}, "/work/here/my-vb/demo.mak", 0, 0, 0, 0, 0},
      {{"/home/u/my-project/App.vbp"}, "/home/u/my-project/App.vbp", 0, 0, 0, 0, 0},
      {{"--foo"}, "", 0, 0, 0, 0, 0},  // an unknown option changes nothing
      {{"a.mak", "b.mak"}, "/work/here/b.mak", 0, 0, 0, 0, 0},
      {{"../x/p.mak"}, "/work/x/p.mak", 0, 0, 0, 0, 0},
      {{"..\\x\\P.MAK"}, "/work/x/P.MAK", 0, 0, 0, 0, 0},
      {{"--nouser32", "-NOSHELL32", "/NoTmp32", "My Project.vbp"},
       "/work/here/My Project.vbp", 0, 0, 1, 1, 1},
      {{"/NOUSER32-X"}, "/NOUSER32-X", 0, 0, 0, 0, 0},
      {{"", "  "}, "", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.args, "/work/here");
    // The first argument names the failing row, so a row that starts with an empty word has a
    // blank label.
    std::string label = c.args.empty() ? "" : c.args[0];
    EXPECT_EQ(line.ProjectFile, c.project) << label;
    EXPECT_EQ(line.DebugWindowItemVisible, c.debug_item) << label;
    EXPECT_EQ(line.UseDebugWindow, c.use_debug) << label;
    EXPECT_EQ(line.switches.NoUser32, c.no_user32) << label;
    EXPECT_EQ(line.switches.NoShell32, c.no_shell32) << label;
    EXPECT_EQ(line.switches.NoTmp32, c.no_tmp32) << label;
  }
}

TEST(CommandLineTest, Ctl3dFollowsTheSwitchesAndTheLibraries) {
  Environment env;
  env.windows_dir = "/win";
  env.system_dir = "/win/system";
  MemoryFileSystem fs;
  fs.AddDirectory("/prog");
  Ctl3dState none;
  // /CTL3D does not register anything by itself: with no library in the file system the state
  // stays unregistered.
  Ctl3dStart(none, ParseCommandLine({"/CTL3D"}, "/"), fs, "/prog", env);
  EXPECT_FALSE(none.Registered);

  // Both libraries are present, in different directories, so the expected name shows which one the
  // search prefers.
  fs.AddFile("/win/ctl3d.dll", "");
  fs.AddFile("/win/system/CTL3DV2.DLL", "");
  Ctl3dState found;
  Ctl3dStart(found, ParseCommandLine({}, "/"), fs, "/prog", env);
  EXPECT_TRUE(found.Registered);
  EXPECT_NE(found.InstanceHandle, 0);
  EXPECT_EQ(found.LibraryName, "CTL3DV2.DLL");
  Ctl3dStop(found);
  EXPECT_FALSE(found.Registered);

  // The libraries are still there, so only the switch can keep this state unregistered. The zero
  // handle shows that the start returned before setting anything.
  Ctl3dState off;
  Ctl3dStart(off, ParseCommandLine({"--noctl3d"}, "/"), fs, "/prog", env);
  EXPECT_FALSE(off.Registered);
  EXPECT_EQ(off.InstanceHandle, 0);
}

struct RecordingControl : TabStopControl {
  std::vector<int> stops;
  // Tells a call with an empty list apart from no call at all.
  int calls = 0;
  void ApplyTabStops(const std::vector<int>& s) override {
    stops = s;
    ++calls;
  }
};

TEST(CommandLineTest, NoUser32TurnsConversionAndTabStopsOff) {
  ScriptedUi ui;
  // The names say whether the services work, not the switch: "off" is the one with NoUser32 set.
  SwitchFlags on, off;
  off.NoUser32 = true;
  // The explicit length carries the NUL into the string, and the text after it must not come out.
  // The literals are split so that the "d" is not read as a hex digit.
  EXPECT_EQ(AnsiToOEM(std::string("M\xF3" "dulo\0rest", 10), on, ui), "M\xA2" "dulo");
  // Has to be checked before the next call, which adds a message.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(AnsiToOEM("abc", off, ui), "");
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kNoUser32Message});

  RecordingControl list;
  SetTabStops(list, {110, 160, 190}, off);
  EXPECT_EQ(list.calls, 0);
  SetTabStops(list, {110, 160, 190}, on);
  EXPECT_EQ(list.stops, (std::vector<int>{110, 160, 190}));
}

}  // namespace
}  // namespace quillon

/*
 * Runs the start-up and exit sequences against a target that turns each call into a line of text,
 * so the order of steps can be compared as a list. Files looked up through the platform live in
 * memory, while the settings file is a real one in a temporary directory. The first test has no
 * settings file and checks the complete sequence with its defaults; the second supplies settings
 * and switches and looks for single steps. Both finish with RunExit on the state that RunStartup
 * returned, since exit releases what start-up registered.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/temp_directory_test.h"
#include "shell/settings.h"
#include "shell/window_place.h"

namespace quillon {
namespace {

// Records every step as one line of text.
class RecordingTarget : public StartupTarget {
 public:
  std::vector<std::string> steps;
  // The placing functions change this object directly through MainWindow(), so centring and
  // restoring leave no step of their own.
  WindowGeometry window;
  HypertextOptions hypertext;
  StartupPrinterFont font;

  RecordingTarget() {
    // The name is the prefix of the saved keys, as in "Quillon.Left". With this size the centred
    // place on a 12000 x 9000 screen is (12000 - 6000) / 2 = 3000 and (9000 - 4000) / 2 = 2500.
    window.name = "Quillon";
    window.width = 6000;
    window.height = 4000;
  }
  void SetCurrentDirectory(const std::string& d) override { steps.push_back("cd " + d); }
  void SetMenuChecked(CommandId item, bool on) override {
    steps.push_back(std::string("check ") + Info(item).name + (on ? " on" : " off"));
  }
  void SetMenuVisible(CommandId item, bool on) override {
    steps.push_back(std::string("visible ") + Info(item).name + (on ? " on" : " off"));
  }
  void SetGray(bool gray) override { steps.push_back(gray ? "gray on" : "gray off"); }
  void SetHypertextOptions(const HypertextOptions& o) override {
    // Copied so that the tests can look at single elements after the run; the step itself records
    // only that the call came.
    hypertext = o;
    steps.push_back("hypertext");
  }
  void SetPrinterFont(const StartupPrinterFont& f) override {
    font = f;
    steps.push_back("printer font");
  }
  void SetProjectPointerIcons() override { steps.push_back("pointers"); }
  void SetHelpFile(const std::string& path) override { steps.push_back("help " + path); }
  void ShowDebugDestination(bool on) override { steps.push_back(on ? "debug item" : "no debug"); }
  void SelectDestinationOption(int i) override {
    steps.push_back("destination " + std::to_string(i));
  }
  void ApplySwitches(const SwitchFlags& s) override {
    steps.push_back(std::string("switches") + (s.NoUser32 ? " nouser32" : ""));
  }
  PlacedWindow& MainWindow() override { return window; }
  void SetListTabStops(ListId list, const std::vector<int>& stops) override {
    std::string text = list == ListId::kGrid ? "tabs Grid" : "tabs FileList";
    for (int s : stops) text += " " + std::to_string(s);
    steps.push_back(text);
  }
  void SetTitleAndShow() override {
    // Takes the position at the moment of showing, which proves that the window was placed before
    // it became visible.
    steps.push_back("show at " + std::to_string(window.left) + "," + std::to_string(window.top));
  }
  void OpenProject(int mode, const std::string& file) override {
    steps.push_back("open " + std::to_string(mode) + " " + file);
  }
  void UnloadOtherWindows() override { steps.push_back("unload others"); }
  void DeletePictureFiles() override { steps.push_back("delete pictures"); }
  void CloseHelp() override { steps.push_back("close help"); }
  void EndProcess() override { steps.push_back("end"); }
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    // RunStartup starts the 3-D library only when a file system is set.
    platform_.fs = &fs_;
    // The program's directory and the current one differ on purpose: the "cd" step must show the
    // first, while a project named on the command line is resolved against the second.
    platform_.env.program_dir = "/opt/quillon";
    platform_.env.program_file = "/opt/quillon/quillon";
    platform_.env.current_dir = "/home/u";
    platform_.env.windows_dir = "/win";
    platform_.env.system_dir = "/win/system";
  }
  TempDirectory temp_{"quillon-startup"};
  const std::string& dir_ = temp_.path();
  MemoryFileSystem fs_;
  Platform platform_;
};

TEST_F(StartupTest, WithoutSettingsRunsEveryStepWithTheDefaults) {
  Settings settings(dir_ + "/QUILLON.INI");
  RecordingTarget target;
  StartupState state = RunStartup(target, platform_, settings, {"/usedebugwin", "vb/demo.mak"});
  std::vector<std::string> expected = {
      "cd /opt/quillon",
      "check mGray off",
      "gray off",
      "check mOutputUseWord off",
      "check mOptionsDblClick(1) on",
      "check mEnhancedDisplay on",
      "hypertext",
      "printer font",
      "pointers",
      "visible mView off",
      "visible mReport off",
      "help /opt/quillon/help/quillon.html",
      "debug item",
      "destination 4",
      "switches",
      "tabs Grid 100",
      "tabs FileList 110 160 190",
      "show at 3000,2500",  // centred on the 12000 x 9000 screen
      "open 0 /home/u/vb/demo.mak",
  };
  // Comparing the whole list makes a missing, extra or reordered step fail.
  EXPECT_EQ(target.steps, expected);
  EXPECT_EQ(state.project_file, "/home/u/vb/demo.mak");
  EXPECT_EQ(target.font.name, "Courier New");
  EXPECT_EQ(target.font.size, 9);
  EXPECT_FALSE(target.font.bold || target.font.italic);
  EXPECT_TRUE(target.hypertext.StrikeOutDead);
  const int colors[] = {0, 2, 5, 12, 5, 2, 3, 12, 6, 0};
  const int underlines[] = {0, -1, -1, -1, -1, -1, 0, 0, 0, 0};
  // The index runs over both arrays above, so they need an entry for each hypertext element.
  for (int i = 0; i < kHypertextElementCount; ++i) {
    EXPECT_EQ(target.hypertext.elements[i].Color, colors[i]) << i;
    EXPECT_EQ(target.hypertext.elements[i].Underline, underlines[i]) << i;
  }
  // No library file was added to the file system in this test, so nothing gets registered.
  EXPECT_FALSE(state.ctl3d.Registered);

  RunExit(target, settings, state);
  // Only the last four steps are compared. Saving the place and stopping the 3-D library call no
  // recorded method; the saved place is checked through the settings instead.
  EXPECT_EQ(std::vector<std::string>(target.steps.end() - 4, target.steps.end()),
            (std::vector<std::string>{"unload others", "delete pictures", "close help", "end"}));
  // The empty default makes a key that was never written show up as a mismatch.
  EXPECT_EQ(settings.ReadText("WindowPosition", "Quillon.Left", ""), "3000");
  EXPECT_EQ(settings.ReadText("WindowPosition", "Quillon.Height", ""), "4000");
}

TEST_F(StartupTest, ReadsTheSettingsFileAndTheSwitches) {
  Settings settings(dir_ + "/QUILLON.INI");
  // The temporary stream closes at the end of the statement, so the contents are on disk before
  // RunStartup reads them.
  std::ofstream(settings.File())
      << "[Output]\nGray=True\n[Options]\nDblClick=0\nEnhancedDisplay=False\n"
         "[Printer]\nFontName=Arial\nFontSize=12\nFontBold=1\n"
         "[Hypertext]\nColor0=9\nColor1=16\nUnderline6=-1\nUnderline1=0\nStrikeOutDead=0\n"
         "[WindowPosition]\nQuillon.Left=100\nQuillon.Top=200\n";
  fs_.AddFile("/opt/quillon/ctl3d.dll", "");
  RecordingTarget target;
  StartupState state = RunStartup(target, platform_, settings, {"--NOUSER32"});
  // Matches a whole step but says nothing about its order.
  auto has = [&](const std::string& step) {
    return std::find(target.steps.begin(), target.steps.end(), step) != target.steps.end();
  };
  EXPECT_TRUE(has("check mGray on"));
  EXPECT_TRUE(has("check mOptionsDblClick(0) on"));
  EXPECT_TRUE(has("check mEnhancedDisplay off"));
  EXPECT_TRUE(has("switches nouser32"));
  EXPECT_FALSE(has("tabs Grid 100"));  // no tab stops with /NOUSER32
  EXPECT_FALSE(has("debug item"));
  EXPECT_TRUE(has("show at 100,200"));
  // The closing blank belongs to the step: no project was named, so an empty file name follows it.
  EXPECT_TRUE(has("open 0 "));
  EXPECT_EQ(state.project_file, "");
  EXPECT_TRUE(platform_.switches.NoUser32);
  EXPECT_EQ(target.font.name, "Arial");
  EXPECT_EQ(target.font.size, 12);
  EXPECT_TRUE(target.font.bold);
  EXPECT_EQ(target.hypertext.elements[0].Color, 9);
  EXPECT_EQ(target.hypertext.elements[1].Color, 2);  // out of range: the default
  // Underline6 and Underline1 are set to the opposite of their defaults, so these two checks fail
  // if the file is not read.
  EXPECT_EQ(target.hypertext.elements[6].Underline, -1);
  EXPECT_EQ(target.hypertext.elements[1].Underline, 0);
  EXPECT_FALSE(target.hypertext.StrikeOutDead);
  EXPECT_TRUE(state.ctl3d.Registered);
  EXPECT_EQ(state.ctl3d.LibraryName, "CTL3D.DLL");

  // A maximised main window keeps its earlier place.
  target.window.state = WindowState::kMaximized;
  // Had the place been saved while maximised, this 0 would replace the 100 in the file.
  target.window.left = 0;
  RunExit(target, settings, state);
  EXPECT_EQ(settings.ReadText("WindowPosition", "Quillon.Left", ""), "100");
  // RunExit changes the caller's state, clearing the registration that start-up made.
  EXPECT_FALSE(state.ctl3d.Registered);
}

}  // namespace
}  // namespace quillon

// The start-up sequence run over the main window model: settings reach the
// check marks, View and Report are hidden, the lists get their tab stops.
#include "browse/main_window_startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"
#include "shell/settings.h"
#include "shell/window_place.h"

namespace quillon {
namespace {

class FakeWindow : public StartupWindow {
 public:
  WindowGeometry place;
  bool shown = false;
  std::string opened = "(none)";
  PlacedWindow& Place() override { return place; }
  void Show() override { shown = true; }
  void OpenProject(int, const std::string& file) override { opened = file; }
};

TEST(MainWindowStartupTest, SettingsAndCommandLineReachTheWindow) {
  std::string dir = testing::TempDir() + "/startup_model";
  std::filesystem::create_directories(dir);
  std::string ini = dir + "/QUILLON.INI";
  std::ofstream(ini) << "[Output]\nGray=1\n[Options]\nDblClick=0\nEnhancedDisplay=False\n";

  MemoryFileSystem fs;
  ScriptedUi ui;
  Platform platform;
  platform.fs = &fs;
  platform.ui = &ui;
  platform.env.program_dir = dir;
  platform.env.current_dir = dir;
  Session session(platform);
  MainWindowActions actions;
  MainWindowModel model(session, actions);
  FakeWindow window;
  window.place.name = "Quillon";
  window.place.width = 6000;
  window.place.height = 4000;
  MainWindowStartup target(model, window);
  Settings settings(ini);

  RunStartup(target, platform, settings, {"/usedebugwin", "demo.vbp"});

  EXPECT_TRUE(model.Gray());
  EXPECT_TRUE(model.Menu("mOptionsDblClick(0)")->checked);
  EXPECT_FALSE(model.Menu("mOptionsDblClick(1)")->checked);
  EXPECT_FALSE(model.Menu("mEnhancedDisplay")->checked);
  EXPECT_FALSE(model.Menu("mView")->visible);
  EXPECT_FALSE(model.Menu("mReport")->visible);
  EXPECT_TRUE(model.Menu("mOutputSwitch(4)")->visible);
  EXPECT_TRUE(model.Control("OutputType(4)").visible);
  EXPECT_EQ(model.SelectedOutputType(), 4);
  EXPECT_EQ(model.TabStops(ListId::kGrid), std::vector<int>{100});
  EXPECT_EQ(model.TabStops(ListId::kFileList), (std::vector<int>{110, 160, 190}));
  EXPECT_EQ(model.Caption(), "Quillon 3.0");
  EXPECT_TRUE(window.shown);
  EXPECT_NE(window.opened.find("demo.vbp"), std::string::npos) << window.opened;
}

}  // namespace
}  // namespace quillon

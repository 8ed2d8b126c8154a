// The start-up sequence run over the main window model: settings reach the
// check marks and the output options, View and Report are hidden, the lists
// get their tab stops.
#include "browse/main_window_startup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"
#include "platform/temp_directory_test.h"
#include "report/output_writer.h"
#include "shell/settings.h"
#include "shell/window_place.h"

namespace quillon {
namespace {

// Records what the start-up asks of the window so that a test can check it afterwards; unloading
// other windows and ending the process keep the empty bodies of the base class.
class FakeWindow : public StartupWindow {
 public:
  WindowGeometry place;
  bool shown = false;
  // Differs from the empty string, so a call to OpenProject with no file can be told from no call
  // at all.
  std::string opened = "(none)";
  PlacedWindow& Place() override { return place; }
  void Show() override { shown = true; }
  void OpenProject(int, const std::string& file) override { opened = file; }
};

class NoFormatDialog : public OutputFormatDialog {
 public:
  // Returns false and leaves the FileType untouched, so no format is ever chosen through this
  // dialog.
  bool Show(FileType*) override { return false; }
};

// The program's main window objects over a settings file of its own.
struct Program {
  explicit Program(const std::string& ini_text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Start runs the sequence that depends on it.
    std::ofstream(settings.File()) << ini_text;
    platform.fs = &fs;
    platform.ui = &ui;
    platform.env.program_dir = dir.path();
    platform.env.current_dir = dir.path();
    window.place.name = "Quillon";
    window.place.width = 6000;
    window.place.height = 4000;
  }
  void Start(const std::vector<std::string>& arguments) {
    state = RunStartup(target, platform, settings, arguments);
  }

  StartupState state;
  // Members are built in the order they are declared, so dir must precede settings, which takes
  // its path, and writer, ui, settings and format must precede output. The model and window
  // likewise come before target, which keeps references to both.
  TempDirectory dir{"quillon-startup-model"};
  MemoryFileSystem fs;
  ScriptedUi ui;
  Platform platform;
  Session session{platform};
  Settings settings{dir.path() + "/QUILLON.INI"};
  OutputWriter writer{session};
  NoFormatDialog format;
  DestinationChoice output{writer, ui, settings, format};
  MainWindowActions actions;
  MainWindowModel model{session, actions, output, settings};
  FakeWindow window;
  MainWindowStartup target{model, window};
};

TEST(MainWindowStartupTest, SettingsAndCommandLineReachTheWindow) {
  Program p("[Output]\nGray=1\nWinWord=True\n[Options]\nDblClick=0\nEnhancedDisplay=False\n"
            "[Printer]\nFontName=Arial\nFontSize=12\nFontItalic=True\n");
  // The switch accounts for the fifth output option: entry 4 becomes visible and selected, and the
  // writer's destination becomes kDebug. The other argument is the project to open.
  p.Start({"/usedebugwin", "demo.vbp"});
  MainWindowModel& model = p.model;

  EXPECT_TRUE(model.Gray());
  EXPECT_TRUE(model.Menu(CommandId::kGray)->checked);
  EXPECT_FALSE(model.Control(ControlId::kW95Picture).visible);
  EXPECT_TRUE(model.Menu(CommandId::kOutputUseWord)->checked);
  // DblClick=0 checks item 0 and clears item 1; with no setting, the test below finds item 1
  // checked.
  EXPECT_TRUE(model.Menu(CommandId::kOptionsDblClick0)->checked);
  EXPECT_FALSE(model.Menu(CommandId::kOptionsDblClick1)->checked);
  EXPECT_FALSE(model.Menu(CommandId::kEnhancedDisplay)->checked);
  EXPECT_FALSE(model.Menu(CommandId::kView)->visible);
  EXPECT_FALSE(model.Menu(CommandId::kReport)->visible);
  EXPECT_TRUE(model.Menu(CommandId::kOutputSwitch4)->visible);
  EXPECT_TRUE(model.Control(ControlId::kOutputType4).visible);
  EXPECT_EQ(model.SelectedOutputType(), 4);
  EXPECT_EQ(model.TabStops(ListId::kGrid), std::vector<int>{100});
  EXPECT_EQ(model.TabStops(ListId::kFileList), (std::vector<int>{110, 160, 190}));
  EXPECT_EQ(model.Caption(), "Quillon 3.0");
  EXPECT_TRUE(p.window.shown);
  // Searches for the name alone, so the check holds whatever folder precedes it.
  EXPECT_NE(p.window.opened.find("demo.vbp"), std::string::npos) << p.window.opened;

  // The output holds what the one reading of the settings gave.
  EXPECT_EQ(p.writer.destination(), Destination::kDebug);
  EXPECT_TRUE(p.writer.gray());
  EXPECT_TRUE(p.writer.use_word());
  EXPECT_FALSE(p.writer.enhanced_display_checked());
  EXPECT_EQ(p.writer.printer_font().FontName, "Arial");
  EXPECT_EQ(p.writer.printer_font().FontSize, 12);
  EXPECT_FALSE(p.writer.printer_font().FontBold);
  EXPECT_TRUE(p.writer.printer_font().FontItalic);
}

TEST(MainWindowStartupTest, WithoutSettingsTheOutputStartsFromTheDefaults) {
  // An empty settings file supplies no keys, so each value checked below is a default, such as
  // output type 0 and Courier New at size 9.
  Program p("");
  p.Start({});
  EXPECT_EQ(p.writer.destination(), Destination::kEnhancedDisplay);
  EXPECT_EQ(p.model.SelectedOutputType(), 0);
  EXPECT_TRUE(p.model.Menu(CommandId::kOutputSwitch0)->checked);
  EXPECT_TRUE(p.model.Menu(CommandId::kEnhancedDisplay)->checked);
  EXPECT_TRUE(p.model.Menu(CommandId::kOptionsDblClick1)->checked);
  EXPECT_EQ(p.writer.printer_font().FontName, "Courier New");
  EXPECT_EQ(p.writer.printer_font().FontSize, 9);
  EXPECT_FALSE(p.writer.gray() || p.writer.use_word());
  EXPECT_TRUE(p.model.Control(ControlId::kW95Picture).visible);
  // With no arguments OpenProject is still called, with an empty name that replaces the initial
  // "(none)".
  EXPECT_EQ(p.window.opened, "");
}

}  // namespace
}  // namespace quillon

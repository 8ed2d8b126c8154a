// The start-up and exit sequences.
#include "shell/startup.h"

#include "platform/platform.h"
#include "shell/help_page.h"
#include "shell/settings.h"
#include "shell/window_place.h"

namespace quillon {

namespace {

class ListTabStops : public TabStopControl {
 public:
  ListTabStops(StartupTarget& target, ListId list) : target_(target), list_(list) {}
  void ApplyTabStops(const std::vector<int>& stops) override {
    target_.SetListTabStops(list_, stops);
  }

 private:
  StartupTarget& target_;
  ListId list_;
};

HypertextOptions ReadHypertextOptions(const Settings& settings) {
  HypertextOptions options;
  SetHypertextDefaults(options.elements);
  for (int i = 0; i < kHypertextElementCount; ++i) {
    HypertextElement& e = options.elements[i];
    e.Color = static_cast<uint8_t>(std::get<int32_t>(
        settings.ReadRangedSetting(kSectionHypertext, HypertextColorKey(i), e.DefaultColor,
                                   kHypertextColorLow, kHypertextColorHigh)));
    e.Underline = static_cast<int16_t>(std::get<int32_t>(settings.ReadRangedSetting(
        kSectionHypertext, HypertextUnderlineKey(i), e.DefaultUnderline,
        kHypertextUnderlineLow, kHypertextUnderlineHigh)));
  }
  options.StrikeOutDead = settings.Read(kHypertextStrikeOutDead);
  return options;
}

}  // namespace

StartupState RunStartup(StartupTarget& target, Platform& platform, const Settings& settings,
                        const std::vector<std::string>& arguments) {
  StartupState state;
  const Environment& env = platform.env;
  // 1. The program's directory becomes current.
  state.current_dir = env.program_dir;
  target.SetCurrentDirectory(env.program_dir);
  // 2.-5. Menu check marks.
  bool gray = settings.Read(kOutputGray);
  target.SetMenuChecked(CommandId::kGray, gray);
  target.SetGray(gray);
  target.SetMenuChecked(CommandId::kOutputUseWord, settings.Read(kOutputWinWord));
  target.SetMenuChecked(DblClickCommand(settings.Read(kOptionsDblClick)), true);
  bool enhanced = settings.Read(kOptionsEnhancedDisplay);
  target.SetMenuChecked(CommandId::kEnhancedDisplay, enhanced);
  // 6. Hypertext elements.
  state.hypertext = ReadHypertextOptions(settings);
  target.SetHypertextOptions(state.hypertext);
  // 7. Printer font: name, size, bold, italic.
  state.printer_font.name = settings.Read(kPrinterFontName);
  state.printer_font.size = settings.Read(kPrinterFontSize);
  state.printer_font.bold = settings.Read(kPrinterFontBold);
  state.printer_font.italic = settings.Read(kPrinterFontItalic);
  target.SetPrinterFont(state.printer_font);
  // 8. Labels with the custom pointer show the project icon.
  target.SetProjectPointerIcons();
  // 9. The display output mode follows the enhanced display.
  state.display_output_mode = enhanced ? 5 : 0;
  target.SetDisplayOutputMode(state.display_output_mode);
  // 10. Opening a project shows these again.
  target.SetMenuVisible(CommandId::kView, false);
  target.SetMenuVisible(CommandId::kReport, false);
  // 11. The switches of the 3-D library are read from the command line.
  state.command_line = ParseCommandLine(arguments, env.current_dir);
  if (platform.fs) Ctl3dStart(state.ctl3d, state.command_line, *platform.fs, state.current_dir, env);
  // 12. The help page.
  state.help_file = HelpPage(env);
  target.SetHelpFile(state.help_file);
  // 13. Switches and the requested project.
  const CommandLine& line = state.command_line;
  if (line.DebugWindowItemVisible) target.ShowDebugDestination(true);
  if (line.UseDebugWindow) target.SelectDestinationOption(4);
  platform.switches = line.switches;
  target.ApplySwitches(line.switches);
  state.project_file = line.ProjectFile;
  // 14.-16.
  CenterWindow(target.MainWindow());
  ListTabStops grid(target, ListId::kGrid), file_list(target, ListId::kFileList);
  SetTabStops(grid, {100}, platform.switches);
  SetTabStops(file_list, {110, 160, 190}, platform.switches);
  RestoreWindowPosition(target.MainWindow(), settings);
  // 17.-18.
  target.SetTitleAndShow();
  target.OpenProject(0, state.project_file);
  return state;
}

void RunExit(StartupTarget& target, const Settings& settings, StartupState& state) {
  SaveWindowPosition(target.MainWindow(), settings);
  target.UnloadOtherWindows();
  target.DeletePictureFiles();
  target.CloseHelp();
  Ctl3dStop(state.ctl3d);
  target.EndProcess();
}

}  // namespace quillon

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


}  // namespace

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

StartupState RunStartup(StartupTarget& target, Platform& platform, const Settings& settings,
                        const std::vector<std::string>& arguments) {
  StartupState state;
  const Environment& env = platform.env;
  // The program's directory becomes current.
  state.current_dir = env.program_dir;
  target.SetCurrentDirectory(env.program_dir);
  // Menu check marks.
  bool gray = settings.Read(kOutputGray);
  target.SetMenuChecked(CommandId::kGray, gray);
  target.SetGray(gray);
  target.SetMenuChecked(CommandId::kOutputUseWord, settings.Read(kOutputWinWord));
  target.SetMenuChecked(DblClickCommand(settings.Read(kOptionsDblClick)), true);
  bool enhanced = settings.Read(kOptionsEnhancedDisplay);
  target.SetMenuChecked(CommandId::kEnhancedDisplay, enhanced);
  // Hypertext elements.
  state.hypertext = ReadHypertextOptions(settings);
  target.SetHypertextOptions(state.hypertext);
  // Printer font: name, size, bold, italic.
  state.printer_font.name = settings.Read(kPrinterFontName);
  state.printer_font.size = settings.Read(kPrinterFontSize);
  state.printer_font.bold = settings.Read(kPrinterFontBold);
  state.printer_font.italic = settings.Read(kPrinterFontItalic);
  target.SetPrinterFont(state.printer_font);
  // Labels with the custom pointer show the project icon.
  target.SetProjectPointerIcons();
  // The View and Report menus stay hidden until a project is opened.
  target.SetMenuVisible(CommandId::kView, false);
  target.SetMenuVisible(CommandId::kReport, false);
  // The switches of the 3-D library are read from the command line.
  state.command_line = ParseCommandLine(arguments, env.current_dir);
  if (platform.fs) Ctl3dStart(state.ctl3d, state.command_line, *platform.fs, state.current_dir, env);
  // The help page.
  state.help_file = HelpPage(env);
  target.SetHelpFile(state.help_file);
  // Switches and the requested project.
  const CommandLine& line = state.command_line;
  if (line.DebugWindowItemVisible) target.ShowDebugDestination(true);
  if (line.UseDebugWindow) target.SelectDestinationOption(4);
  platform.switches = line.switches;
  target.ApplySwitches(line.switches);
  state.project_file = line.ProjectFile;
  // The window: centred, its lists' tab stops, then the place it was left at.
  CenterWindow(target.MainWindow());
  ListTabStops grid(target, ListId::kGrid), file_list(target, ListId::kFileList);
  SetTabStops(grid, {100}, platform.switches);
  SetTabStops(file_list, {110, 160, 190}, platform.switches);
  RestoreWindowPosition(target.MainWindow(), settings);
  // Shown with its title; then the project of the command line opens (the
  // open dialog asks for one when none was given).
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

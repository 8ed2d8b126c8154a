// The start-up and exit sequences of the program, as steps over the main
// window. The main window model implements StartupTarget; the order of the
// steps, what is read and with which defaults is decided here.
#pragma once

#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/hypertext_defaults.h"
#include "shell/main_window_ids.h"

namespace quillon {

class PlacedWindow;
class Settings;
struct Platform;

// The "Printer" section as the start-up reads it; the output writer keeps its
// own copy in the form the printer takes.
struct StartupPrinterFont {
  std::string name = "Courier New";
  int32_t size = 9;
  bool bold = false;
  bool italic = false;
};

// What the start-up leaves for the rest of the run.
struct StartupState {
  std::string current_dir;  // the program's directory, made current in step 1
  HypertextOptions hypertext;
  StartupPrinterFont printer_font;
  std::string help_file;  // the help page (shell/help_page.h)
  CommandLine command_line;
  Ctl3dState ctl3d;
  // The project the command line names, as given; empty when it names none.
  // It is handed to OpenProject, which keeps the project's own record.
  std::string project_file;
};

class StartupTarget {
 public:
  virtual ~StartupTarget() = default;
  // The program's own directory becomes the current one. A face may keep
  // the process directory as it is; names from the command line were made
  // absolute before.
  virtual void SetCurrentDirectory(const std::string& /*directory*/) {}
  virtual void SetMenuChecked(CommandId item, bool checked) = 0;
  virtual void SetMenuVisible(CommandId item, bool visible) = 0;
  virtual void SetGray(bool gray) = 0;
  virtual void SetHypertextOptions(const HypertextOptions& /*options*/) {}
  virtual void SetPrinterFont(const StartupPrinterFont& /*font*/) {}
  // Labels with the custom pointer get the project icon as pointer.
  virtual void SetProjectPointerIcons() {}
  virtual void SetHelpFile(const std::string& /*path*/) {}
  // The "De&bug window" destination item, and selecting that destination.
  virtual void ShowDebugDestination(bool visible) = 0;
  virtual void SelectDestinationOption(int i) = 0;
  virtual void ApplySwitches(const SwitchFlags& /*switches*/) {}
  virtual PlacedWindow& MainWindow() = 0;
  // Stops in dialog units.
  virtual void SetListTabStops(ListId list, const std::vector<int>& stops) = 0;
  virtual void SetTitleAndShow() = 0;
  // Mode 0; an empty name asks the user for the project.
  virtual void OpenProject(int mode, const std::string& file) = 0;

  // Exit
  virtual void UnloadOtherWindows() {}  // the most recently opened first
  virtual void DeletePictureFiles() {}
  virtual void CloseHelp() {}
  virtual void EndProcess() {}
};

// Runs start-up steps 1 to 18. `arguments` are the command-line arguments
// without the program name. Writes the switches into platform.switches and
// the requested project into the state's project_file.
StartupState RunStartup(StartupTarget& target, Platform& platform, const Settings& settings,
                        const std::vector<std::string>& arguments);

// Runs the exit steps: the main window's place is saved first.
void RunExit(StartupTarget& target, const Settings& settings, StartupState& state);

// The "Hypertext" settings over the element defaults.
HypertextOptions ReadHypertextOptions(const Settings& settings);

}  // namespace quillon

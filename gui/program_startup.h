// Runs the program's start-up and exit sequences over the main window: the
// model takes what the settings and the command line say, these hooks do
// what needs the real window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browse/main_window_model.h"
#include "shell/command_line.h"

namespace quillon {
class PlacedWindow;
class Settings;
struct Platform;
}  // namespace quillon

namespace quillon::gui {

struct StartupHooks {
  std::function<PlacedWindow&()> place;
  std::function<void()> show;
  std::function<void(int mode, const std::string& file)> open_project;
  std::function<void()> unload_other_windows;
  std::function<void()> end_process;
};

class ProgramStartup {
 public:
  ProgramStartup();
  ~ProgramStartup();

  void Run(MainWindowModel& model, StartupHooks hooks, Platform& platform,
           const Settings& settings, const std::vector<std::string>& arguments);
  void Exit(const Settings& settings);
  const CommandLine& command_line() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillon::gui

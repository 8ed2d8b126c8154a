// The start-up target of the desktop program: the model plus the hooks of
// the real window.
#include "gui/program_startup.h"

#include "browse/main_window_startup.h"
#include "shell/settings.h"

namespace quillon::gui {

namespace {

// Adapts a bundle of callbacks to the window interface that the start-up sequence drives. Run
// builds a fresh State and keeps the sequence's result in it; Exit passes that same target and
// result to the exit sequence, and does nothing before the first Run. The place and show hooks are
// called unchecked and must be set, while the other three may be empty.
class HookWindow : public StartupWindow {
 public:
  explicit HookWindow(StartupHooks hooks) : hooks_(std::move(hooks)) {}
  PlacedWindow& Place() override { return hooks_.place(); }
  void Show() override { hooks_.show(); }
  void OpenProject(int mode, const std::string& file) override {
    if (hooks_.open_project) hooks_.open_project(mode, file);
  }
  void UnloadOtherWindows() override {
    if (hooks_.unload_other_windows) hooks_.unload_other_windows();
  }
  void EndProcess() override {
    if (hooks_.end_process) hooks_.end_process();
  }

 private:
  StartupHooks hooks_;
};

}  // namespace

struct ProgramStartup::State {
  explicit State(MainWindowModel& model, StartupHooks hooks)
      : window(std::move(hooks)), target(model, window) {}
  // Must stay declared before target, whose constructor is given it: members are initialised in
  // declaration order.
  HookWindow window;
  MainWindowStartup target;
  StartupState startup;
};

ProgramStartup::ProgramStartup() = default;
ProgramStartup::~ProgramStartup() = default;

void ProgramStartup::Run(MainWindowModel& model, StartupHooks hooks, Platform& platform,
                         const Settings& settings, const std::vector<std::string>& arguments) {
  state_ = std::make_unique<State>(model, std::move(hooks));
  state_->startup = RunStartup(state_->target, platform, settings, arguments);
}

void ProgramStartup::Exit(const Settings& settings) {
  if (state_) RunExit(state_->target, settings, state_->startup);
}

const CommandLine& ProgramStartup::command_line() const {
  static const CommandLine kNone;
  // After a Run the reference points into the State, so the next Run invalidates it.
  return state_ ? state_->startup.command_line : kNone;
}

}  // namespace quillon::gui

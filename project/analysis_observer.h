// The observer of opening a project and analysing it. It lives with the
// project readers, the first to speak to it (adding a file sends the file's
// list line), so that they need nothing of the analysis above them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"
#include "shell/main_window_ids.h"

namespace quillon {

// What the analysis tells the window that shows its progress. Every method has
// an empty default so a face implements only what it shows; a new method also
// needs its queued form in analysis/queued_observer.cc.
class AnalysisObserver {
 public:
  virtual ~AnalysisObserver() = default;
  virtual void PhaseText(const std::string& /*text*/) {}  // "0/2", "1/2", "2/2"
  virtual void GaugeChanged(int64_t /*value*/, int64_t /*maximum*/) {}
  virtual void GaugeText(const std::string& /*text*/) {}  // "Ready!", "User Break"
  virtual void Counter(CounterId /*counter*/, int64_t /*value*/) {}
  virtual void BinaryFilesRed(bool /*red*/) {}
  virtual void FileListLine(int32_t /*file_index*/, const std::string& /*line*/) {}
  virtual void FileListLineChanged(int32_t /*file_index*/, const std::string& /*line*/) {}
  virtual void ProcedureListLine(int32_t /*proc_index*/, const std::string& /*line*/) {}
  // False when the procedure list's lines go nowhere: a face without the
  // list spares the analysis the making of them.
  virtual bool ShowsProcedureList() const { return true; }
  virtual void ProcedureListCleared() {}
  virtual void FileListCleared() {}
  virtual void ProjectIcon(int32_t /*file_index*/) {}
  virtual void AnalysisStarted() {}
  // A new project is being read: every window except the main window and the
  // option dialogs of the list reports is closed.
  virtual void UnloadOtherWindows() {}
  virtual void PhaseReached(int /*phase*/) {}
  virtual void AnalysisEnded(bool /*processed_ok*/) {}
  // Enabling and showing the main window's controls and menu items.
  virtual void SetEnabled(ControlId /*control*/, bool /*enabled*/) {}
  virtual void SetVisible(ControlId /*control*/, bool /*visible*/) {}
  virtual void SetMenuEnabled(CommandId /*item*/, bool /*enabled*/) {}
  virtual void SetMenuVisible(CommandId /*item*/, bool /*visible*/) {}
  virtual void Caption(ControlId /*control*/, const std::string& /*text*/) {}
  // A message box of the run (a table exhausted, an internal error) and the
  // button chosen; the hourglass while a project opens. They are shown with
  // ui, the platform's interface: by default at once, on the calling
  // thread; a window on another thread shows them on its own.
  virtual Answer ShowMessage(Ui& ui, const std::string& text, const std::string& title, Icon icon,
                         Buttons buttons) {
    return ui.Message(text, title, icon, buttons);
  }
  virtual void ShowHourglass(Ui& ui, bool on) { ui.SetHourglass(on); }
};

}  // namespace quillon

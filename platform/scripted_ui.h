// A Ui for tests: records every message and dialog request and answers from
// queues the test fills beforehand.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace quillon {

class ScriptedUi : public Ui {
 public:
  struct Shown {
    std::string text;
    std::string title;
    Icon icon = Icon::kNone;
    Buttons buttons = Buttons::kOk;
  };

  // Message boxes take their answers from the front of `answers`. When it is
  // empty the answer is kOk, except kIgnore for Abort/Retry/Ignore boxes (so
  // an unexpected internal error lets the run go on) and kYes for Yes/No
  // boxes, kCancel for Retry/Cancel (so no retry loop spins forever).
  std::deque<Answer> answers;
  // File dialogs answer from these queues; an empty queue means cancelled.
  std::deque<FileDialogResult> open_results;
  std::deque<FileDialogResult> save_results;

  std::vector<Shown> messages;
  std::vector<FileDialogRequest> open_requests;
  std::vector<FileDialogRequest> save_requests;
  std::string clipboard;
  int beeps = 0;
  int hourglass_on = 0;    // times it was switched on
  bool hourglass = false;  // shown now

  // Convenience for tests: queue one chosen file for the next dialog.
  void ChooseOpen(std::string name) { open_results.push_back({true, {std::move(name)}, 1}); }
  void ChooseSave(std::string name) { save_results.push_back({true, {std::move(name)}, 1}); }
  // The texts of all messages, in order.
  std::vector<std::string> Texts() const;

  using Ui::Message;
  Answer Message(const std::string& text, const std::string& title, Icon icon,
                 Buttons buttons) override;
  FileDialogResult OpenFileDialog(const FileDialogRequest& request) override;
  FileDialogResult SaveFileDialog(const FileDialogRequest& request) override;
  void Beep() override { ++beeps; }
  void SetHourglass(bool on) override;
  void SetClipboardText(const std::string& text) override { clipboard = text; }
};

}  // namespace quillon

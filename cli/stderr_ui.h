// The Ui of the command line: every message box becomes one line on
// standard error, and every question takes its default answer.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "platform/ui.h"

namespace quillon {

class StderrUi : public Ui {
 public:
  explicit StderrUi(std::ostream& err) : err_(err) {}

  // Message boxes answer with their first button, the one a dialog would
  // have as default: OK, Yes, Retry (Retry/Cancel boxes answer Cancel so a
  // retry cannot loop). An internal error's Abort/Retry/Ignore box answers
  // Abort: a script is better told the run failed than handed an analysis
  // that silently skipped a step.
  Answer Message(const std::string& text, const std::string& title, Icon icon,
                 Buttons buttons) override;
  using Ui::Message;
  FileDialogResult OpenFileDialog(const FileDialogRequest& request) override;
  FileDialogResult SaveFileDialog(const FileDialogRequest& request) override;
  void Beep() override {}
  void SetHourglass(bool) override {}
  void SetClipboardText(const std::string&) override {}

  // Called before a line is written, so a progress bar can clear its line.
  void SetBeforeLine(std::function<void()> before) { before_ = std::move(before); }
  // Writes one line "quillon-report: text" (line breaks in text become
  // blanks, code page 1252 bytes become UTF-8).
  void Line(const std::string& text);
  bool aborted() const { return aborted_; }
  int messages() const { return messages_; }

 private:
  std::ostream& err_;
  std::function<void()> before_;
  bool aborted_ = false;
  int messages_ = 0;
};

}  // namespace quillon

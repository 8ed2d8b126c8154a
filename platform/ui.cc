// The silent Ui.
#include "platform/ui.h"

namespace quillon {

namespace {

class Silent : public Ui {
 public:
  // Picks the answer that declines wherever the box offers one, so nothing is agreed to without a
  // user. The return after the switch covers values outside the listed ones.
  Answer Message(const std::string&, const std::string&, Icon, Buttons buttons) override {
    switch (buttons) {
      case Buttons::kOk:
        return Answer::kOk;
      case Buttons::kOkCancel:
      case Buttons::kYesNoCancel:
      case Buttons::kRetryCancel:
        return Answer::kCancel;
      case Buttons::kAbortRetryIgnore:
        return Answer::kAbort;
      case Buttons::kYesNo:
        return Answer::kNo;
    }
    return Answer::kCancel;
  }
  FileDialogResult OpenFileDialog(const FileDialogRequest&) override { return {}; }
  FileDialogResult SaveFileDialog(const FileDialogRequest&) override { return {}; }
  void Beep() override {}
  void SetHourglass(bool) override {}
  void SetClipboardText(const std::string&) override {}
};

}  // namespace

MessageParts SplitLongMessage(const std::string& text) {
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (lines <= kMessageBoxLines && text.size() <= kMessageBoxChars) return {text, ""};
  size_t end = text.find('\n');
  if (end == std::string::npos) end = text.size();
  // Set before a \r is stripped from end, so the rest begins right after the \n: "A\r\nB" divides
  // into "A" and "B".
  size_t rest = end < text.size() ? end + 1 : end;
  if (end > 0 && text[end - 1] == '\r') --end;
  // A first line too long for the heading is cut there, so the second part repeats the whole text
  // and nothing is lost.
  if (end > kMessageBoxFirstLine) return {text.substr(0, kMessageBoxFirstLine) + "...", text};
  return {text.substr(0, end), text.substr(rest)};
}

Ui& SilentUi() {
  static Silent silent;
  return silent;
}

}  // namespace quillon

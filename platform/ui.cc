// The silent Ui.
#include "platform/ui.h"

namespace quillon {

namespace {

class Silent : public Ui {
 public:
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

Ui& SilentUi() {
  static Silent silent;
  return silent;
}

}  // namespace quillon

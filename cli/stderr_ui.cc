// Message boxes as lines on standard error.
#include "cli/stderr_ui.h"

#include "platform/codepage.h"

namespace quillon {

void StderrUi::Line(const std::string& text) {
  // The hook is optional; an empty std::function would throw if called.
  if (before_) before_();
  std::string flat;
  flat.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      // A run of line breaks gives a single blank, and breaks at the start give none:
      // "two\r\n\r\nlines" becomes "two lines".
      if (!flat.empty() && flat.back() != ' ') flat += ' ';
      continue;
    }
    flat += c;
  }
  std::string_view trimmed = TrimRight(flat);
  // Text that is already valid UTF-8 passes unchanged, and anything else is taken as code page
  // 1252: a lone E4 byte comes out as C3 A4.
  err_ << "quillon-report: "
       << (IsValidUtf8(trimmed) ? std::string(trimmed) : Utf8From1252(trimmed)) << '\n';
  err_.flush();
}

Answer StderrUi::Message(const std::string& text, const std::string& title, Icon /*icon*/,
                         Buttons buttons) {
  ++messages_;
  Line(title.empty() ? text : title + ": " + text);
  switch (buttons) {
    case Buttons::kOk:
    case Buttons::kOkCancel:
      return Answer::kOk;
    case Buttons::kAbortRetryIgnore:
      // Stays set for the life of the object, so the caller can ask after the run whether an abort
      // was answered.
      aborted_ = true;
      return Answer::kAbort;
    case Buttons::kYesNoCancel:
    case Buttons::kYesNo:
      return Answer::kYes;
    case Buttons::kRetryCancel:
      return Answer::kCancel;
  }
  return Answer::kOk;
}

// With nobody to ask, both file dialogs return a default result, which callers see as no file
// chosen.
FileDialogResult StderrUi::OpenFileDialog(const FileDialogRequest&) { return {}; }
FileDialogResult StderrUi::SaveFileDialog(const FileDialogRequest&) { return {}; }

}  // namespace quillon

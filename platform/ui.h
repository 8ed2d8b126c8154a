// What the engine asks of the person at the screen. The desktop program
// answers with real dialogs, the command line with standard error, tests with
// a scripted double (ScriptedUi).
#pragma once

#include <string>
#include <vector>

namespace quillon {

// Message box icons and buttons, with the numbers the program's texts use.
enum class Icon { kNone = 0, kStop = 16, kQuestion = 32, kExclamation = 48, kInformation = 64 };
enum class Buttons { kOk, kOkCancel, kAbortRetryIgnore, kYesNoCancel, kYesNo, kRetryCancel };
enum class Answer { kOk, kCancel, kAbort, kRetry, kIgnore, kYes, kNo };

// Save dialog flags: confirm overwriting, hide the read-only box.
constexpr int kSaveOverwritePrompt = 2;
constexpr int kSaveHideReadOnly = 4;

struct FileDialogRequest {
  std::string title;
  std::string filter;             // "Project files|*.vbp;*.mak|All files|*.*"
  std::string default_extension;  // without the dot
  std::string initial_name;
  std::string initial_directory;
  int flags = 0;
  int filter_index = 1;
};

struct FileDialogResult {
  bool chosen = false;
  std::vector<std::string> names;  // one, or several with multiple selection
  int filter_index = 1;
};

class Ui {
 public:
  virtual ~Ui() = default;
  // An empty title means the program's name.
  virtual Answer Message(const std::string& text, const std::string& title, Icon icon,
                         Buttons buttons) = 0;
  Answer Message(const std::string& text, Icon icon = Icon::kNone) {
    return Message(text, "", icon, Buttons::kOk);
  }
  virtual FileDialogResult OpenFileDialog(const FileDialogRequest& request) = 0;
  virtual FileDialogResult SaveFileDialog(const FileDialogRequest& request) = 0;
  virtual void Beep() = 0;
  virtual void SetHourglass(bool on) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
};

// A message box keeps to the screen: a text longer than a box can show (more
// than kMessageBoxLines lines or kMessageBoxChars characters) keeps its
// first line as the box's text, and the rest goes to a scrolling detail
// area beneath it. A first line too long to read in a box is cut there, and
// the detail area then holds the whole text.
inline constexpr size_t kMessageBoxLines = 15;
inline constexpr size_t kMessageBoxChars = 1200;
inline constexpr size_t kMessageBoxFirstLine = 300;

struct MessageParts {
  std::string text;    // what the box says
  std::string detail;  // the scrolling area; empty when the text fits
};
MessageParts SplitLongMessage(const std::string& text);

// The Ui of a session no face has given one: it shows nothing and answers
// every question with the choice that declines (Cancel, No, Abort), as a
// person who is not there would.
Ui& SilentUi();

// The hourglass pointer for as long as the guard lives, reset on every way
// out of the scope.
class Hourglass {
 public:
  explicit Hourglass(Ui& ui) : ui_(ui) { ui_.SetHourglass(true); }
  ~Hourglass() { ui_.SetHourglass(false); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  Ui& ui_;
};

}  // namespace quillon

// The scripted test double of the user interface.
#include "platform/scripted_ui.h"

namespace quillon {

std::vector<std::string> ScriptedUi::Texts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages) texts.push_back(m.text);
  return texts;
}

Answer ScriptedUi::Message(const std::string& text, const std::string& title, Icon icon,
                           Buttons buttons) {
  // Recorded before an answer is picked, so boxes answered by default are listed as well.
  messages.push_back({text, title, icon, buttons});
  if (!answers.empty()) {
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  switch (buttons) {
    case Buttons::kAbortRetryIgnore: return Answer::kIgnore;
    case Buttons::kYesNo:
    case Buttons::kYesNoCancel: return Answer::kYes;
    case Buttons::kRetryCancel: return Answer::kCancel;
    default: return Answer::kOk;
  }
}

namespace {
// Takes the queue by reference, so each result answers one dialog. An empty queue yields a default
// result, which callers read as cancelled.
FileDialogResult Next(std::deque<FileDialogResult>& queue) {
  if (queue.empty()) return {};
  FileDialogResult r = queue.front();
  queue.pop_front();
  return r;
}
}  // namespace

FileDialogResult ScriptedUi::OpenFileDialog(const FileDialogRequest& request) {
  open_requests.push_back(request);
  return Next(open_results);
}

FileDialogResult ScriptedUi::SaveFileDialog(const FileDialogRequest& request) {
  save_requests.push_back(request);
  return Next(save_results);
}

void ScriptedUi::SetHourglass(bool on) {
  // Counts calls that switch it on and does not nest: on, on, off leaves hourglass_on at 2 and
  // hourglass false.
  if (on) ++hourglass_on;
  hourglass = on;
}

}  // namespace quillon

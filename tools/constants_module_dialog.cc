// The constants module dialog's model.
#include "tools/constants_module_dialog.h"

#include "analysis/session.h"
#include "platform/platform.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "report/output_writer.h"
#include "report/report_names.h"
#include "shell/colors.h"
#include "tools/constants_module.h"

namespace quillon {

// Filters the caller's file order into files_, whose row numbers are what selection_ holds from
// then on. GenerateClicked turns the selected row back into a file-table index, asks for a path,
// has the module written and reports the outcome. Only a successful write closes the dialog; a
// refusal, a cancelled save dialog or an error leaves it open for another try.
ConstantsModuleDialog::ConstantsModuleDialog(Session& session,
                                             const std::vector<int32_t>& file_order,
                                             bool newer_shell)
    : today(CurrentDate), session_(session) {
  for (int32_t f : file_order) {
    // The file table counts from 1, so 0 and anything past FileCount is dropped before it is used
    // as an index.
    if (f < 1 || f > session_.files.FileCount) continue;
    const FileRecord& file = session_.files[f];
    if (!file.IsBasic || file.IsBinary) continue;
    const std::string name = FileNameOf(session_, f);
    const std::string lower = ToLower1252(name);
    // CONSTANT.TXT wins over DATACONS.TXT, wherever each stands in the list.
    if (lower == "constant.txt" || (lower == "datacons.txt" && selection_ < 0)) {
      // Taken before push_back, the size is the row this file is about to get: with DATACONS.TXT
      // in row 0 and CONSTANT.TXT in row 1, selection_ goes from -1 to 0 to 1.
      selection_ = static_cast<int>(files_.size());
    }
    files_.push_back({name, f});
  }
  if (newer_shell) back_color_ = kColorLightGray;
}

void ConstantsModuleDialog::Select(int row) {
  // Any row outside the list becomes -1, which keeps files_[selection_] in GenerateClicked within
  // bounds.
  selection_ = row >= 0 && row < static_cast<int>(files_.size()) ? row : -1;
}

void ConstantsModuleDialog::GenerateClicked() {
  Ui& ui = *session_.platform.ui;
  if (selection_ < 0) {
    ui.Message(kPickFileFirst, Icon::kExclamation);
    focus_file_list = true;
    return;
  }
  FileDialogRequest request;
  request.title = "Save Constants Module";
  request.default_extension = "bas";
  request.filter = "Basic modules|*.bas|All files|*.*";
  request.flags = 6;  // ask before overwriting, no read-only box
  FileDialogResult chosen = ui.SaveFileDialog(request);
  if (!chosen.chosen || chosen.names.empty() || chosen.names.front().empty()) return;
  const std::string& path = chosen.names.front();
  const Line& line = files_[selection_];
  std::string error;
  bool generated;
  {
    // Only while writing: a wait cursor over the file dialog would hide
    // that it waits for the user.
    Hourglass hourglass(ui);
    generated = GenerateConstantsModule(session_, path, line.file, comment_out_, today(), &error);
  }
  if (!generated) {
    ui.Message(error, Icon::kExclamation);
    return;
  }
  ui.Message("Now you can remove " + line.text + " from your project and replace it with " +
                 path + ".",
             kGeneratedTitle, Icon::kInformation, Buttons::kOk);
  closed_ = true;
}

}  // namespace quillon

// The constants module dialog without a toolkit: the Basic files it offers
// with the constants file preselected, the remove / comment-out choice, its
// look, and Generate with its save dialog and messages.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace quillon {

struct Session;

class ConstantsModuleDialog {
 public:
  static constexpr const char* kCaption = "Generate constants module";
  static constexpr const char* kFileLabel = "Generate constants for file:";
  static constexpr const char* kRemoveCaption = "Remove unused constants";
  static constexpr const char* kCommentOutCaption = "Comment out unused constants";
  static constexpr const char* kExplanation =
      "This feature is designed to create Global Const declarations used by your application. "
      "Use this to generate a module and replace the VB 3.0 CONSTANT.TXT or DATACONST.TXT file.";
  static constexpr const char* kWarning =
      "This feature should not be used for any other modules than constant modules.";
  static constexpr const char* kGenerateCaption = "&Generate...";
  static constexpr const char* kPickFileFirst = "Pick up a source file first!";
  static constexpr const char* kGeneratedTitle = "Module generated";

  struct Line {
    std::string text;  // the file's name without directory
    int32_t file = 0;  // its file-table index
  };

  // Opens the dialog over the files of the main window's file list, in its
  // order (their file-table indices). newer_shell: the platform counts as
  // Windows 3.95 or later, which gives the dialog the Windows 95 look.
  ConstantsModuleDialog(Session& session, const std::vector<int32_t>& file_order,
                        bool newer_shell = true);

  // --- what the view draws
  const std::vector<Line>& Files() const { return files_; }
  int Selection() const { return selection_; }  // -1 when none
  bool CommentOut() const { return comment_out_; }  // Action(1), else Action(0)
  // Background of the dialog and of its two option buttons (tag 95) in the
  // Windows 95 look; nothing means their own colours.
  std::optional<uint32_t> BackColor() const { return back_color_; }
  // Set when Generate refused for want of a file: the file list takes the
  // focus. The view clears it once it has moved the focus.
  bool focus_file_list = false;
  // The dialog has generated its module and unloads.
  bool Closed() const { return closed_; }

  // --- what the user does
  void Select(int row);
  void SetCommentOut(bool on) { comment_out_ = on; }
  void GenerateClicked();

  // Today, for the module's date line (CurrentDate by default).
  std::function<DateTime()> today;

 private:
  Session& session_;
  std::vector<Line> files_;
  int selection_ = -1;
  bool comment_out_ = false;
  std::optional<uint32_t> back_color_;
  bool closed_ = false;
};

}  // namespace quillon

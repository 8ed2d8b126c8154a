// The Find procedure dialog `Find` without a toolkit: the user types the
// beginning of a procedure name, with wildcards, and picks one of the
// matches; the caller then shows it. The dialog is modal and stays loaded
// between uses, so its text and list are there the next time it opens.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "browse/list_box.h"
#include "browse/window_parts.h"

namespace quillon {

struct Session;
class PlacedWindow;

enum class FindControl {
  kLSearch,
  kText,
  kLWildcards,
  kBFind,
  kLFound,
  kList,
  kShowIt,
  kClose,  // keep last: kFindControlCount follows it
};
inline constexpr int kFindControlCount = static_cast<int>(FindControl::kClose) + 1;
const ControlRow<FindControl>& Info(FindControl control);

class FindProcedureListener {
 public:
  virtual ~FindProcedureListener() = default;
  virtual void ListChanged() {}  // lines or selection
  virtual void FocusRequested(FindControl /*control*/) {}
  virtual void DefaultButtonChanged() {}
  virtual void Hidden() {}
};

class FindProcedureModel {
 public:
  static constexpr char kCaption[] = "Find Procedure";
  static constexpr int kListTabStop = 100;  // dialog units

  explicit FindProcedureModel(Session& session);
  void SetListener(FindProcedureListener* listener) { listener_ = listener; }

  // --- the dialog's life
  // First use: the list's tab stop and the dialog placement over the window
  // active now (null: none). Later uses find it loaded.
  void Load(PlacedWindow* dialog, const PlacedWindow* active);
  bool Loaded() const { return loaded_; }
  // Each activation: the colours of the dull-gray flag; the result emptied.
  void Activate(bool dull_gray);
  // A new project: the lines name procedures of the old one.
  void Unload();
  // The procedure accepted, or 0 (`FindProcedure`'s answer).
  int32_t Result() const;
  const std::string& Tag() const { return tag_; }
  bool Visible() const { return visible_; }

  // --- what the view draws
  const PartState& Control(FindControl control) const;
  const std::string& Text() const { return text_; }
  const ListBox& List() const { return list_; }
  FindControl DefaultButton() const { return default_button_; }
  uint32_t BackColor() const { return back_color_; }
  uint32_t LabelColor() const { return label_color_; }

  // --- what the user does
  void TextChanged(std::string text);
  void Focused(FindControl control);  // the text box or the list got the focus
  void ListClicked(int row);
  void ListDoubleClicked(int row);
  void ButtonClicked(FindControl button);

 private:
  void Find();
  void ShowIt();
  void Hide();

  Session& session_;
  FindProcedureListener* listener_ = nullptr;
  std::array<PartState, kFindControlCount> controls_;
  std::string text_;
  ListBox list_;
  std::string tag_;
  FindControl default_button_ = FindControl::kBFind;
  uint32_t back_color_ = 0;
  uint32_t label_color_ = 0;
  bool loaded_ = false;
  bool visible_ = false;
};

}  // namespace quillon

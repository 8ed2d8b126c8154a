// The selection dialog `ListSelect` without a toolkit: a modal list with OK
// and Cancel that another window fills (lines, item data, tab stops) and
// reads back (the selected line and its item data) after the dialog closed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "browse/list_box.h"
#include "browse/window_parts.h"

namespace quillon {

class PlacedWindow;

enum class ListSelectControl {
  kList,
  kOK,
  kCancel,  // keep last: kListSelectControlCount follows it
};
inline constexpr int kListSelectControlCount = static_cast<int>(ListSelectControl::kCancel) + 1;
const ControlRow<ListSelectControl>& Info(ListSelectControl control);

class ListSelectModel {
 public:
  static constexpr char kCaption[] = "Select";

  ListSelectModel();

  // --- what the caller does
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  void SetOkCaption(std::string caption);
  void SetTabStops(std::vector<int> stops) { list_.tab_stops = std::move(stops); }
  void Add(std::string text, int32_t data) { list_.Add(std::move(text), data); }
  // After the dialog: "OK" or empty, and the chosen line.
  const std::string& Tag() const { return tag_; }
  bool Accepted() const { return tag_ == "OK"; }
  int Selection() const { return list_.selection; }
  int32_t SelectedData() const { return list_.SelectedData(); }
  std::string SelectedText() const;

  // --- the dialog
  // Loading places the dialog over the window active now (null: none).
  void Load(PlacedWindow* dialog, const PlacedWindow* active);
  bool Visible() const { return visible_; }
  const std::string& Caption() const { return caption_; }
  const PartState& Control(ListSelectControl control) const;
  const ListBox& List() const { return list_; }
  void ListClicked(int row) { list_.Select(row); }
  void ListDoubleClicked(int row);
  void ButtonClicked(ListSelectControl button);

 private:
  std::array<PartState, kListSelectControlCount> controls_;
  std::string caption_ = kCaption;
  ListBox list_;
  std::string tag_;
  bool visible_ = false;
};

}  // namespace quillon

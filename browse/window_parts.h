// The controls and menu items of a browsing window, named by the window's
// own enums. Each window has one table per enum, in enumerator order, with
// the name the program gives the part (the object name its view and tests
// find it by), its caption and its state when the window loads; the model
// keeps the current state of every part.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "browse/list_box.h"
#include "shell/colors.h"
#include "shell/main_window_ids.h"  // RowsInEnumOrder

namespace quillon {

template <typename Id>
struct ControlRow {
  Id id;
  const char* name;     // "ProcList", "Label7"
  const char* caption;  // as the window loads
  bool visible = true;
};

template <typename Id>
struct CommandRow {
  Id id;
  const char* name;     // "mViewRefresh"
  const char* caption;  // "R&efresh"; "-" for a separator; a menu has its own row first
  const char* key = "";  // "Ctrl+R" or empty
};

struct PartState {
  std::string caption;
  bool visible = true;
  bool enabled = true;
};

// The states of a table's parts as the window loads.
template <typename Row, size_t N>
std::array<PartState, N> InitialStates(const Row (&rows)[N]) {
  std::array<PartState, N> states;
  for (size_t i = 0; i < N; ++i) {
    states[i].caption = rows[i].caption;
    if constexpr (requires { rows[i].visible; }) states[i].visible = rows[i].visible;
  }
  return states;
}

// The background of the detail windows: light gray in the dull gray look,
// the system's window colour otherwise.
inline uint32_t DetailWindowBackColor(bool dull_gray) {
  return dull_gray ? kColorLightGray : kColorSystemWindow;
}

// The place of control `id` among a window's list boxes (`ids`, in the
// order of its list array), or -1 when the control is no list.
template <typename Id, size_t N>
int ListSlotOf(const Id (&ids)[N], Id id) {
  for (size_t i = 0; i < N; ++i) {
    if (ids[i] == id) return static_cast<int>(i);
  }
  return -1;
}

// The list box of control `id`; a control that is no list has an empty one,
// and what is written to it is dropped.
template <typename Id, size_t N>
const ListBox& ListOf(const std::array<ListBox, N>& lists, const Id (&ids)[N], Id id) {
  static const ListBox kNone;
  const int slot = ListSlotOf(ids, id);
  return slot < 0 ? kNone : lists[static_cast<size_t>(slot)];
}

template <typename Id, size_t N>
ListBox& MutableListOf(std::array<ListBox, N>& lists, const Id (&ids)[N], Id id) {
  static ListBox scratch;
  const int slot = ListSlotOf(ids, id);
  if (slot < 0) {
    scratch = ListBox{};
    return scratch;
  }
  return lists[static_cast<size_t>(slot)];
}

inline bool IsSeparatorCaption(const char* caption) {
  return caption[0] == '-' && caption[1] == '\0';
}

}  // namespace quillon

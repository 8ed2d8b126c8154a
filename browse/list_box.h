// A list box as the window models keep it: lines of TAB-separated columns,
// each carrying the index of the table entry it shows, the selected row, the
// tab stops and whether the list is available.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

struct ListItem {
  std::string text;  // TAB-separated columns, code page 1252
  int32_t data = 0;  // index of the table entry the line shows
};

// An unavailable list's background; an available one keeps the system's.
inline constexpr uint32_t kColorUnavailableList = 0xE0E0E0;
inline constexpr uint32_t kColorSystemWindow = 0xFFFFFFFE;  // "the normal window background"

struct ListBox {
  std::vector<ListItem> items;
  int selection = -1;  // row, -1 when none
  bool available = true;
  std::vector<int> tab_stops;  // dialog units

  void Clear() {
    items.clear();
    selection = -1;
  }
  void Add(std::string text, int32_t data) { items.push_back({std::move(text), data}); }
  int Count() const { return static_cast<int>(items.size()); }
  bool Has(int row) const { return row >= 0 && row < Count(); }
  // A row outside the list clears the selection.
  void Select(int row) { selection = Has(row) ? row : -1; }
  // The item data of a row, of the selection; 0 when there is no such row.
  int32_t Data(int row) const { return Has(row) ? items[row].data : 0; }
  int32_t SelectedData() const { return Data(selection); }
  uint32_t BackColor() const { return available ? kColorSystemWindow : kColorUnavailableList; }
};

// The one availability rule of the browsing windows: an available list gets
// the normal background; an unavailable list is emptied and gets &HE0E0E0.
void SetAvailable(ListBox& list, bool available);

// Tab stops in dialog units from the left edges of a list's column headers
// (in pixels, relative to the list's left edge), for a font whose average
// character is `average_char_width` pixels wide: a dialog unit across is a
// quarter of it.
std::vector<int> TabStopsFromHeaders(const std::vector<int>& header_lefts, int average_char_width);

}  // namespace quillon

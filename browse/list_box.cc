// The availability rule and the tab stops taken from column headers.
#include "browse/list_box.h"

namespace quillon {

void SetAvailable(ListBox& list, bool available) {
  list.available = available;
  if (!available) list.Clear();
}

std::vector<int> TabStopsFromHeaders(const std::vector<int>& header_lefts,
                                     int average_char_width) {
  std::vector<int> stops;
  if (average_char_width <= 0) return stops;
  for (int left : header_lefts) {
    stops.push_back(left <= 0 ? 0 : (left * 4 + average_char_width / 2) / average_char_width);
  }
  return stops;
}

}  // namespace quillon

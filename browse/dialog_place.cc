// Dialog placement.
#include "browse/dialog_place.h"

namespace quillon {

void PlaceDialog(PlacedWindow& dialog, const PlacedWindow* active) {
  if (active == nullptr || active == &dialog) return CenterWindow(dialog);
  // With the active window at left 1000 and 6000 wide, a dialog 2000 wide gets left = 1000 + 3000
  // - 1000 = 3000.
  const int32_t left = active->Left() + active->Width() / 2 - dialog.Width() / 2;
  const int32_t top = active->Top() + active->Height() / 2 - dialog.Height() / 2;
  PlaceWindow(dialog, left, top, -1, -1);
}

}  // namespace quillon

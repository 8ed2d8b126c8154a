// Where the modal dialogs of the browsing windows (Find procedure, Select,
// the procedure lists) open: over the window that is active when they load.
#pragma once

#include "shell/window_place.h"

namespace quillon {

// Centres dialog over active: the middle of the dialog on the middle of that
// window; on the screen (CenterWindow) when no other window is active
// (active is null or the dialog itself). A dialog centred over a window near
// the screen's edge is then pulled inside the screen, so it is not cut off.
void PlaceDialog(PlacedWindow& dialog, const PlacedWindow* active);

}  // namespace quillon

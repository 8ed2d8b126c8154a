// The program's icon: a quill over a page of code, drawn rather than loaded,
// so every window and the About box have it wherever the program runs from.
#pragma once

#include <QIcon>

namespace quillon::gui {

QIcon ProgramIcon();

}  // namespace quillon::gui

// Colours the windows use, as the program writes them: &HBBGGRR.
#pragma once

#include <cstdint>

namespace quillon {

constexpr uint32_t kColorOrange = 0x0080FF;
constexpr uint32_t kColorRed = 0x0000FF;
constexpr uint32_t kColorBlack = 0x000000;
// The two backgrounds: the dull gray look, and the light yellow of the
// main window and the list dialogs' controls otherwise.
constexpr uint32_t kColorLightGray = 0xC0C0C0;
constexpr uint32_t kColorLightYellow = 0xE0FFFF;
constexpr uint32_t kColorWindowText = 0xFFFFFFFF;  // "the window-text colour"

}  // namespace quillon

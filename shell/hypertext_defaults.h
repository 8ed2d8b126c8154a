// The ten kinds of text the hypertext viewer colours, their defaults, and
// the options the start-up reads for them.
#pragma once

#include <array>
#include <cstdint>

namespace quillon {

constexpr int kHypertextElementCount = 10;

// Colours are indexes 0..15 of the 16-colour QBColor palette; underline
// flags are -1 (true) or 0 (false), as the settings store them.
struct HypertextElement {
  uint8_t Color = 0;
  uint8_t DefaultColor = 0;
  int16_t Underline = 0;
  int16_t DefaultUnderline = 0;
};

using HypertextElements = std::array<HypertextElement, kHypertextElementCount>;

struct HypertextOptions {
  HypertextElements elements{};
  bool StrikeOutDead = true;
};

// Default colour per element: normal code, module-level call, cross-file
// call, DLL call, public, module-level and procedure-level identifier,
// highlighted identifier, module name, a name of the shown declarations.
inline constexpr std::array<uint8_t, kHypertextElementCount> kHypertextDefaultColors = {
    0, 2, 5, 12, 5, 2, 3, 12, 6, 0};
// Only the link kinds 1..5 are underlined by default; an element whose
// default is not underlined cannot be underlined by the user either.
inline constexpr std::array<int16_t, kHypertextElementCount> kHypertextDefaultUnderlines = {
    0, -1, -1, -1, -1, -1, 0, 0, 0, 0};

// Fills DefaultColor and DefaultUnderline of every element; the current
// values are left for the settings to fill.
inline void SetHypertextDefaults(HypertextElements& elements) {
  for (int i = 0; i < kHypertextElementCount; ++i) {
    elements[i].DefaultColor = kHypertextDefaultColors[i];
    elements[i].DefaultUnderline = kHypertextDefaultUnderlines[i];
  }
}

}  // namespace quillon

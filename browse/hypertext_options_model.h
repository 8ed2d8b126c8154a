// The hypertext options dialog `HypertextOptions` without a toolkit: a
// working copy of the ten elements and the strike-out option, edited one
// element at a time, kept only by OK, which writes the "Hypertext" settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/hypertext_defaults.h"

namespace quillon {

class Settings;

// The names of elements 0..8 in the dialog's list.
extern const std::array<const char*, 9> kHypertextElementNames;

// One piece of a sample line: text in the look of an element.
struct SamplePiece {
  std::string text;
  int element = 0;
  bool strike_out = false;
};
using SampleLine = std::vector<SamplePiece>;

class HypertextOptionsModel {
 public:
  explicit HypertextOptionsModel(const HypertextOptions& current) : working_(current) {}

  int Selected() const { return selected_; }
  void Select(int element);
  const HypertextOptions& Working() const { return working_; }
  const HypertextElement& Element() const { return working_.elements[static_cast<size_t>(selected_)]; }
  // The underline box is open only where the default underlines.
  bool UnderlineEnabled() const { return Element().DefaultUnderline != 0; }
  // Palette cell of a colour: row r (0..1), column c (0..7) is r * 8 + c.
  void ChooseColor(int index);
  void SetUnderline(bool on);
  void ToDefault();
  void Normalize();
  void SetStrikeOut(bool on) { working_.StrikeOutDead = on; }
  // The sample text in the working look.
  std::vector<SampleLine> Sample() const;
  // OK: the working copy becomes current and is written to settings.
  void Accept(HypertextOptions& current, Settings& settings) const;

 private:
  HypertextOptions working_;
  int selected_ = 0;
};

// 0x00RRGGBB of QBColor index (0..15).
uint32_t QBColorRgb(int index);

}  // namespace quillon

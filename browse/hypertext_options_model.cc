// The hypertext options dialog's model and the 16-colour palette.
#include "browse/hypertext_options_model.h"

#include "shell/settings.h"
#include "shell/settings_table.h"

namespace quillon {

// Edits a private copy of the hypertext options, one selected element at a time, and hands it over
// when Accept runs. Select sets the index that the colour, underline, default and normalize edits
// work on. Sample describes a preview whose element numbers follow the order of these names.
const std::array<const char*, 9> kHypertextElementNames = {
    "Normal code",          "Module-level procedure call", "Cross-file procedure call",
    "DLL procedure call",   "Public identifier",           "Module-level identifier",
    "Procedure-level identifier", "Highlighted identifier", "Module name"};

uint32_t QBColorRgb(int index) {
  static constexpr std::array<uint32_t, 16> kPalette = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // The mask keeps the index inside the table: 17 becomes 1 and gives 0x000080, a dark blue, as
  // red is the high byte.
  return kPalette[static_cast<size_t>(index & 15)];
}

void HypertextOptionsModel::Select(int element) {
  // The bound is the nine names, not the size of the element table; an index outside 0..8 leaves
  // the selection as it was.
  if (element >= 0 && element < static_cast<int>(kHypertextElementNames.size())) {
    selected_ = element;
  }
}

void HypertextOptionsModel::ChooseColor(int index) {
  if (index < 0 || index > 15) return;
  working_.elements[static_cast<size_t>(selected_)].Color = static_cast<uint8_t>(index);
}

void HypertextOptionsModel::SetUnderline(bool on) {
  if (!UnderlineEnabled()) return;
  working_.elements[static_cast<size_t>(selected_)].Underline = on ? -1 : 0;
}

void HypertextOptionsModel::ToDefault() {
  HypertextElement& e = working_.elements[static_cast<size_t>(selected_)];
  e.Color = e.DefaultColor;
  e.Underline = e.DefaultUnderline;
}

void HypertextOptionsModel::Normalize() {
  HypertextElement& e = working_.elements[static_cast<size_t>(selected_)];
  // Read from the working copy, so a colour just chosen for normal code is used even before OK.
  e.Color = working_.elements[0].Color;
  e.Underline = 0;
}

std::vector<SampleLine> HypertextOptionsModel::Sample() const {
  return {
      {{"Sub SampleSub(ByVal ", 0}, {"Parameter", 6}, {" As Integer)", 0}},
      {},
      {{"ModuleLevelSub", 1}},
      {{"GlobalSub", 2}},
      {{"DLLSub", 3}},
      {},
      {{"GlobalVar", 4}, {" = ", 0}, {"ModuleLevelVar", 5}},
      {{"Dim ", 0}, {"LocalVar1", 6}, {" As ", 0}, {"HighLighted", 7}},
      {{"Dim ", 0},
       {"DeadVar", 6, working_.StrikeOutDead},
       {" As New ", 0},
       {"ClassModule", 8}},
      {},
      {{"End Sub", 0}},
  };
}

void HypertextOptionsModel::Accept(HypertextOptions& current, Settings& settings) const {
  // Copied first because the loop and the strike-out write below read from current.
  current = working_;
  for (int i = 0; i < kHypertextElementCount; ++i) {
    const HypertextElement& e = current.elements[static_cast<size_t>(i)];
    settings.WriteSetting(kSectionHypertext, HypertextColorKey(i), int32_t{e.Color});
    settings.WriteSetting(kSectionHypertext, HypertextUnderlineKey(i), int32_t{e.Underline});
  }
  settings.Write(kHypertextStrikeOutDead, current.StrikeOutDead);
}

}  // namespace quillon

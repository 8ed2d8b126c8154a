// Every setting the program keeps in QUILLON.INI: section, key and default.
#pragma once

#include <cstdint>
#include <string>

namespace quillon {

// How a boolean is written back. Any of the forms reads back the same; the
// look switch has always been written as a digit, the choices of the
// variable and constant window as a check box's value negated.
enum class BoolText { kWord, kDigit, kNegatedDigit };  // "True"/"False", "1"/"0", "-1"/"0"

struct BoolSetting {
  const char* section;
  const char* key;
  bool default_value;
  BoolText text = BoolText::kWord;
};
struct RangedSetting {
  const char* section;
  const char* key;
  int32_t default_value, low, high;
};
struct IntSetting {
  const char* section;
  const char* key;
  int32_t default_value;
};
struct TextSetting {
  const char* section;
  const char* key;
  const char* default_value;
};

inline constexpr char kSettingsFileName[] = "QUILLON.INI";

inline constexpr char kSectionOutput[] = "Output";
inline constexpr char kSectionOptions[] = "Options";
inline constexpr char kSectionPrinter[] = "Printer";
inline constexpr char kSectionVariables[] = "Variables";
inline constexpr char kSectionHypertext[] = "Hypertext";
inline constexpr char kSectionWindowPosition[] = "WindowPosition";

inline constexpr BoolSetting kOutputGray{kSectionOutput, "Gray", false, BoolText::kDigit};
inline constexpr BoolSetting kOutputWinWord{kSectionOutput, "WinWord", false};
// 0 Text, 1 Windows Write, 2 RTF
inline constexpr RangedSetting kOutputFileType{kSectionOutput, "File type", 0, 0, 2};

// 0 shows a report on double click, 1 a detail window
inline constexpr RangedSetting kOptionsDblClick{kSectionOptions, "DblClick", 1, 0, 1};
inline constexpr BoolSetting kOptionsEnhancedDisplay{kSectionOptions, "EnhancedDisplay", true};
// Threads the analysis reads files on: 0 one per core, 1 one after the other.
inline constexpr RangedSetting kOptionsThreads{kSectionOptions, "Threads", 0, 0, 1024};

inline constexpr TextSetting kPrinterFontName{kSectionPrinter, "FontName", "Courier New"};
inline constexpr IntSetting kPrinterFontSize{kSectionPrinter, "FontSize", 9};
inline constexpr BoolSetting kPrinterFontBold{kSectionPrinter, "FontBold", false};
inline constexpr BoolSetting kPrinterFontItalic{kSectionPrinter, "FontItalic", false};

inline constexpr RangedSetting kVariablesSortBy{kSectionVariables, "SortBy", 0, 0, 1};
inline constexpr BoolSetting kVariablesShowVars{kSectionVariables, "ShowVars", true,
                                              BoolText::kNegatedDigit};
inline constexpr BoolSetting kVariablesShowConsts{kSectionVariables, "ShowConsts", true,
                                              BoolText::kNegatedDigit};
inline constexpr BoolSetting kVariablesShowGlobal{kSectionVariables, "ShowGlobal", true,
                                              BoolText::kNegatedDigit};
inline constexpr BoolSetting kVariablesShowModuleLevel{kSectionVariables, "ShowModuleLevel", true,
                                              BoolText::kNegatedDigit};
inline constexpr BoolSetting kVariablesShowLive{kSectionVariables, "ShowLive", true,
                                              BoolText::kNegatedDigit};
inline constexpr BoolSetting kVariablesShowDead{kSectionVariables, "ShowDead", true,
                                              BoolText::kNegatedDigit};

// "Color" and "Underline" are followed by the element number 0..9 without a
// blank (Color3); their defaults are per element (hypertext_defaults.h).
inline constexpr char kHypertextColorKey[] = "Color";
inline constexpr char kHypertextUnderlineKey[] = "Underline";
inline constexpr int32_t kHypertextColorLow = 0, kHypertextColorHigh = 15;
inline constexpr int32_t kHypertextUnderlineLow = -1, kHypertextUnderlineHigh = 0;
inline constexpr BoolSetting kHypertextStrikeOutDead{kSectionHypertext, "StrikeOutDead", true};

inline std::string HypertextColorKey(int element) {
  return kHypertextColorKey + std::to_string(element);
}
inline std::string HypertextUnderlineKey(int element) {
  return kHypertextUnderlineKey + std::to_string(element);
}

// "WindowPosition" keys: the window's internal name + one of these.
inline constexpr char kLeftSuffix[] = ".Left";
inline constexpr char kTopSuffix[] = ".Top";
inline constexpr char kWidthSuffix[] = ".Width";
inline constexpr char kHeightSuffix[] = ".Height";
// The window names before these suffixes are the WindowId table's
// (shell/main_window_ids.h).

}  // namespace quillon

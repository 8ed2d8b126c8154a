// Where a report goes and the format of a report file: the two kinds the
// output writer works with, and the rule tying destinations to the
// "Report to:" options of the main window.
#pragma once

#include <cstdint>

namespace quillon {

// The first five are the "Report to:" options (`OutputType`, `mOutputSwitch`)
// in their order; the enhanced display has no option of its own.
enum class Destination : int16_t {
  kDisplay = 0,
  kPrinter = 1,
  kFile = 2,
  kEditor = 3,
  kDebug = 4,
  kEnhancedDisplay = 5,
};

inline constexpr int kDestinationOptionCount = 5;

// The option (0..4) a destination shows as: the enhanced display shows as
// "&Display".
constexpr int DestinationOption(Destination d) {
  switch (d) {
    case Destination::kDisplay:
    case Destination::kEnhancedDisplay:
      return 0;
    case Destination::kPrinter:
    case Destination::kFile:
    case Destination::kEditor:
    case Destination::kDebug:
      return static_cast<int>(d);
  }
  return 0;
}

// File types of the File and Editor destinations, as the `FileType` options
// and the "Output"/"File type" setting number them.
enum class FileType : int16_t {
  kText = 0,
  kWrite = 1,
  kRtf = 2,
};

inline constexpr int kFileTypeCount = 3;

}  // namespace quillon

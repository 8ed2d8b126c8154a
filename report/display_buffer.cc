// The display windows' memory buffer and colours.
#include "report/display_buffer.h"

#include "shell/colors.h"

namespace quillon {

// Gives each display window its background colour and collects report text as CR LF lines, telling
// the caller when the size limit is passed.
Rgb DisplayColour(int n, bool gray) {
  if (gray) {
    return {static_cast<int>(kColorLightGray & 0xFF),
            static_cast<int>((kColorLightGray >> 8) & 0xFF),
            static_cast<int>((kColorLightGray >> 16) & 0xFF)};
  }
  switch (n) {
    case 2:
      return {255, 128, 255};
    case 3:
      return {128, 128, 255};
    default:
      return {67, 182, 99};
  }
}

bool DisplayBuffer::AppendLine(std::string_view line) {
  text_.append(line);
  text_.append("\r\n");
  // Both CR LF characters count, so a buffer of exactly 32000 still returns true. The line that
  // passes the limit stays in whole, ahead of the marker.
  if (text_.size() <= kDisplayBufferLimit) return true;
  text_.append(kTruncatedLine);
  text_.append("\r\n");
  return false;
}

}  // namespace quillon

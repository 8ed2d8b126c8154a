// The plain display windows' text: a memory buffer of CR LF lines that holds
// at most 32000 characters (the same buffer collects a Write file's text).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

constexpr size_t kDisplayBufferLimit = 32000;
inline constexpr char kTruncatedLine[] = "<truncated>";
inline constexpr char kOutOfStringSpace[] =
    "Sorry, out of string space! Output truncated. Use the 'Text file' option for large reports!";

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The background of display window n (1..3), or light gray when the dull
// gray look is on.
Rgb DisplayColour(int n, bool gray);

class DisplayBuffer {
 public:
  void Clear() { text_.clear(); }
  // Appends the line and CR LF. When that makes the buffer longer than the
  // limit, the "<truncated>" line follows and the result is false: the
  // caller shows the message and drops the rest of the report.
  bool AppendLine(std::string_view line);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// What one plain display window (`MsgForm`) shows.
struct DisplayWindow {
  std::string caption;
  Rgb background;
  std::string text;  // the text box
  bool visible = false;

  // Escape in the text box: hidden, its text kept.
  void Close() { visible = false; }
};

}  // namespace quillon

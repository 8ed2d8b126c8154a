// The enhanced display store: fixed 100-character lines with per-line font
// attributes for the three enhanced display windows, and the scrolling and
// copying rules of those windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/display_buffer.h"

namespace quillon {

class Ui;

constexpr size_t kEnhancedLineWidth = 100;
constexpr size_t kEnhancedFontWidth = 16;
constexpr size_t kClipboardLimit = 31000;
// Lines one enhanced window takes before a report is cut (about 40 MB).
constexpr int32_t kEnhancedLineLimit = 200000;

// A size of 0 and a blank font name keep what the line before set.
struct LineAttributes {
  int16_t bold = 0;
  int16_t italic = 0;
  int16_t size = 0;
  std::string font = std::string(kEnhancedFontWidth, ' ');
};

class EnhancedDisplayStore {
 public:
  EnhancedDisplayStore();

  // Empties window n (1..3) and makes it the one that receives lines.
  void Reset(int n);
  void AddLine(std::string_view text);
  void HeadingOn();
  void HeadingOff();
  void SetPendingBold(bool on) { pending_.bold = on ? -1 : 0; }
  void SetPendingItalic(bool on) { pending_.italic = on ? -1 : 0; }

  int current_window() const { return current_; }
  int32_t LineCount(int n) const { return count_[n - 1]; }
  int64_t capacity() const { return capacity_; }
  // Line i (1..LineCount) of window n, always 100 characters.
  const std::string& Line(int n, int32_t i) const { return lines_[n - 1][i]; }
  const LineAttributes& Attributes(int n, int32_t i) const { return attributes_[n - 1][i]; }
  const LineAttributes& pending() const { return pending_; }

  // The text the window's Copy command puts on the clipboard: each line
  // without surrounding blanks, CR LF between lines. Past 31000 characters
  // the copy stops and says so in its first line; `truncated` tells the
  // caller to show the same text in a message box.
  struct Copy {
    std::string text;
    bool truncated = false;
  };
  Copy CopyText(int n) const;

 private:
  void Grow(int64_t capacity);

  std::array<std::vector<std::string>, 3> lines_;
  std::array<std::vector<LineAttributes>, 3> attributes_;
  std::array<int32_t, 3> count_{};
  int64_t capacity_ = 0;
  int current_ = 1;
  LineAttributes pending_;
};

// Copies window n's text to the clipboard through the Ui, with the message
// box when it had to be cut.
void CopyEnhancedWindow(const EnhancedDisplayStore& store, int n, Ui& ui);

// Keys an enhanced window answers: the scrolling keys, C and Insert (with
// Ctrl they copy) and Escape.
enum class EnhancedKey {
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kLetterC,
  kInsert,
  kEscape,
};

// What a key asks of the window's view.
enum class EnhancedKeyResult { kScrolled, kCopy, kClosed, kNothing };

// What one enhanced display window (`XMessageForm`) shows and how far it is
// scrolled. The horizontal range is 0..100 characters with a large step of 10.
struct EnhancedWindow {
  std::string caption = "Enhanced Display";
  Rgb background;
  bool visible = false;
  int XMessageFormNr = 0;
  int32_t v_min = 1, v_max = 10, v_value = 1, v_large_step = 10;
  int32_t h_min = 0, h_max = static_cast<int32_t>(kEnhancedLineWidth), h_value = 0,
          h_large_step = 10;

  // Sets the scroll bars for a finished report of `line_count` lines.
  void Finish(int n, int32_t line_count);
  EnhancedKeyResult HandleKey(EnhancedKey key, bool ctrl);
  // The mouse wheel: a line per 40 units of angle, towards the end of the
  // text when the angle is negative.
  void Wheel(int angle_delta);
  // Escape or "C&lose": hidden, its text kept.
  void Close() { visible = false; }
  // The lines to paint from the top: line v_value onwards, text from
  // character h_value + 1.
  int32_t FirstLine() const { return v_value; }
  size_t FirstColumn() const { return static_cast<size_t>(h_value); }
};

}  // namespace quillon

// The enhanced display store and window scrolling.
#include "report/enhanced_display.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/ui.h"

namespace quillon {
namespace {

// Keeps the lines and per-line attributes of three display windows and works out their clipboard
// text and scroll positions. Reset chooses the window that later lines go to, and AddLine stores
// each line with the pending attributes, so heading and style calls must come before the line they
// affect. The windows share one capacity but keep their own counts. Lines are numbered from 1, and
// slot 0 stays unused.
std::string Fixed(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

const std::string kCourier = Fixed("Courier New", kEnhancedFontWidth);
const std::string kTimes = Fixed("Times New Roman", kEnhancedFontWidth);
const std::string kBlankFont(kEnhancedFontWidth, ' ');

}  // namespace

EnhancedDisplayStore::EnhancedDisplayStore() { Grow(1); }

void EnhancedDisplayStore::Grow(int64_t capacity) {
  for (int w = 0; w < 3; ++w) {
    // The extra slot makes index `capacity` valid for lines numbered from 1. Existing lines keep
    // their text, and new slots start blank.
    lines_[w].resize(capacity + 1, std::string(kEnhancedLineWidth, ' '));
    attributes_[w].resize(capacity + 1);
  }
  capacity_ = capacity;
}

void EnhancedDisplayStore::Reset(int n) {
  if (n < 1 || n > 3) n = 1;
  current_ = n;
  if (capacity_ > 1) {
    std::fill(lines_[n - 1].begin(), lines_[n - 1].end(), std::string(kEnhancedLineWidth, ' '));
    std::fill(attributes_[n - 1].begin(), attributes_[n - 1].end(), LineAttributes{});
  } else {
    for (int w = 0; w < 3; ++w) {
      lines_[w].clear();
      attributes_[w].clear();
      count_[w] = 0;
    }
    Grow(1);
  }
  count_[n - 1] = 0;
  // HeadingOff does not touch italic, so the whole record is cleared before it sets the body font
  // and size.
  pending_ = LineAttributes{};
  HeadingOff();
}

void EnhancedDisplayStore::AddLine(std::string_view text) {
  const int w = current_ - 1;
  const int32_t line = ++count_[w];
  if (line >= capacity_) Grow(line);
  lines_[w][line] = Fixed(text, kEnhancedLineWidth);
  attributes_[w][line] = pending_;
  // A line records a font or size only where it changes.
  if (pending_.font == kCourier) pending_.font = kBlankFont;
  if (pending_.size == 10) pending_.size = 0;
}

void EnhancedDisplayStore::HeadingOn() {
  pending_.size = 16;
  pending_.font = kTimes;
  // The spacer line takes the heading's size and font, but not the bold set below, so the order of
  // these steps matters.
  if (count_[current_ - 1] > 0) AddLine("");
  pending_.bold = -1;
}

void EnhancedDisplayStore::HeadingOff() {
  pending_.size = 10;
  pending_.font = kCourier;
  pending_.bold = 0;
}

EnhancedDisplayStore::Copy EnhancedDisplayStore::CopyText(int n) const {
  Copy copy;
  for (int32_t i = 1; i <= count_[n - 1]; ++i) {
    if (i > 1) copy.text += "\r\n";
    copy.text.append(Trim(lines_[n - 1][i]));
    // Tested after a whole line is added, so the copy may pass the limit by part of a line, while
    // exactly 31000 characters still continue.
    if (copy.text.size() > kClipboardLimit) {
      copy.text = "Clipboard text over 32 kB, truncated\r\n" + copy.text;
      copy.truncated = true;
      break;
    }
  }
  return copy;
}

void CopyEnhancedWindow(const EnhancedDisplayStore& store, int n, Ui& ui) {
  EnhancedDisplayStore::Copy copy = store.CopyText(n);
  ui.SetClipboardText(copy.text);
  if (copy.truncated) ui.Message(copy.text, Icon::kExclamation);
}

void EnhancedWindow::Finish(int n, int32_t line_count) {
  v_max = line_count > 10 ? line_count - 10 : 10;
  v_value = 1;
  h_value = 0;
  XMessageFormNr = n;
  visible = true;
}

namespace {

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace

EnhancedKeyResult EnhancedWindow::HandleKey(EnhancedKey key, bool ctrl) {
  switch (key) {
    case EnhancedKey::kLeft:
      h_value = Clamp(h_value - 1, h_min, h_max);
      break;
    case EnhancedKey::kRight:
      h_value = Clamp(h_value + 1, h_min, h_max);
      break;
    case EnhancedKey::kUp:
      v_value = Clamp(v_value - 1, v_min, v_max);
      break;
    case EnhancedKey::kDown:
      v_value = Clamp(v_value + 1, v_min, v_max);
      break;
    case EnhancedKey::kHome:
      v_value = v_min;
      h_value = h_min;
      break;
    case EnhancedKey::kEnd:
      v_value = v_max;
      break;
    case EnhancedKey::kPageUp:
      if (ctrl)
        h_value = Clamp(h_value - h_large_step, h_min, h_max);
      else
        v_value = Clamp(v_value - v_large_step, v_min, v_max);
      break;
    case EnhancedKey::kPageDown:
      if (ctrl)
        h_value = Clamp(h_value + h_large_step, h_min, h_max);
      else
        v_value = Clamp(v_value + v_large_step, v_min, v_max);
      break;
    case EnhancedKey::kLetterC:
    case EnhancedKey::kInsert:
      return ctrl ? EnhancedKeyResult::kCopy : EnhancedKeyResult::kNothing;
    case EnhancedKey::kEscape:
      Close();
      return EnhancedKeyResult::kClosed;
  }
  // Also returned when clamping left the position where it was, as with Up on the first line.
  return EnhancedKeyResult::kScrolled;
}

void EnhancedWindow::Wheel(int angle_delta) {
  // Division drops the remainder: an angle of 120 moves three lines up, -120 three lines down, and
  // 30 does not move at all.
  v_value = Clamp(v_value + -angle_delta / 40, v_min, v_max);
}

}  // namespace quillon

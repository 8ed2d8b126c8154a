// Window placement rules and their "WindowPosition" settings.
#include "shell/window_place.h"

#include <algorithm>

#include "platform/codepage.h"
#include "shell/settings.h"

namespace quillon {

namespace {

// A stored place is a number of twips; anything else keeps the current
// value instead of moving the window somewhere arbitrary.
int32_t ReadTwips(const Settings& settings, const std::string& key, int32_t current) {
  // A key that is absent reads as the empty text, which has no digit to start with and so returns
  // the current value below.
  std::string text(Trim(settings.ReadText(kSectionWindowPosition, key, "")));
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // A digit must follow the optional sign, so "", "abc" and a lone "-" keep the current value.
  // Reading stops at the first byte that is not a digit: "12.5" gives 12.
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return current;
  int64_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    // The test after each digit keeps n at most INT32_MAX before the next multiplication, so the
    // 64-bit sum cannot overflow however long the text is.
    if (n > INT32_MAX) return current;
  }
  return static_cast<int32_t>(negative ? -n : n);
}

}  // namespace

void PlaceWindow(PlacedWindow& window, int32_t left, int32_t top, int32_t width,
                 int32_t height) {
  const Area area = window.AvailableArea();
  const FrameSize frame = window.Frame();
  // The inner size that leaves room for the frame; never below nothing.
  const int32_t room_width = std::max(0, area.width - frame.width);
  const int32_t room_height = std::max(0, area.height - frame.height);
  // The kept size is fetched before the cut, so a current size that is too large for the area is
  // cut as well.
  if (height < 0) height = window.Height();
  if (height > room_height) height = room_height;
  if (width < 0) width = window.Width();
  if (width > room_width) width = room_width;
  const int64_t right = int64_t{area.left} + area.width;
  const int64_t bottom = int64_t{area.top} + area.height;
  // The sums are 64 bits wide because a stored left near INT32_MAX plus a width would overflow 32.
  // With a right edge at 12000 and no frame, left 11000 and width 3000 give 14000, so left becomes
  // 9000.
  if (int64_t{left} + width + frame.width > right) {
    left = static_cast<int32_t>(right - width - frame.width);
  }
  // Tested after the right edge, so that the left edge wins when the frame alone is wider than the
  // area.
  if (left < area.left) left = area.left;
  if (int64_t{top} + height + frame.height > bottom) {
    top = static_cast<int32_t>(bottom - height - frame.height);
  }
  if (top < area.top) top = area.top;
  window.Move(left, top, width, height);
}

void CenterWindow(PlacedWindow& window) {
  const Area screen = window.Screen();
  const FrameSize frame = window.Frame();
  // On a screen 19200 wide from 0, a window of 6000 with a frame of 150 gets 9600 - 3075 = 6525.
  window.Move(screen.left + screen.width / 2 - (window.Width() + frame.width) / 2,
              screen.top + screen.height / 2 - (window.Height() + frame.height) / 2,
              window.Width(), window.Height());
}

void PlaceAtBottomRight(PlacedWindow& window) {
  const Area area = window.AvailableArea();
  // The far corner always overshoots for a window of some size, and PlaceWindow pulls it back by
  // size and frame: 19200 - 6000 - 150 = 13050.
  PlaceWindow(window, area.left + area.width, area.top + area.height, -1, -1);
}

void KeepInside(PlacedWindow& window) {
  PlaceWindow(window, window.Left(), window.Top(), window.Width(), window.Height());
}

void SaveWindowPosition(const PlacedWindow& window, const Settings& settings) {
  if (window.State() != WindowState::kNormal) return;
  const std::string name = window.Name();
  settings.WriteSetting(kSectionWindowPosition, name + kLeftSuffix, window.Left());
  settings.WriteSetting(kSectionWindowPosition, name + kTopSuffix, window.Top());
  if (!window.Sizable()) return;
  settings.WriteSetting(kSectionWindowPosition, name + kWidthSuffix, window.Width());
  settings.WriteSetting(kSectionWindowPosition, name + kHeightSuffix, window.Height());
}

void RestoreWindowPosition(PlacedWindow& window, const Settings& settings) {
  const std::string name = window.Name();
  int32_t left = ReadTwips(settings, name + kLeftSuffix, window.Left());
  int32_t top = ReadTwips(settings, name + kTopSuffix, window.Top());
  // With a fixed border the -1 stays, so PlaceWindow keeps the window's own size whatever the
  // settings hold.
  int32_t width = -1, height = -1;
  if (window.Sizable()) {
    width = ReadTwips(settings, name + kWidthSuffix, window.Width());
    height = ReadTwips(settings, name + kHeightSuffix, window.Height());
  }
  PlaceWindow(window, left, top, width, height);
}

}  // namespace quillon

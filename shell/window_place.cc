// Window placement rules and their "WindowPosition" settings.
#include "shell/window_place.h"

#include <optional>

#include "platform/codepage.h"
#include "shell/settings.h"

namespace quillon {

namespace {

// A stored place is a number of twips; anything else keeps the current
// value instead of moving the window somewhere arbitrary.
int32_t ReadTwips(const Settings& settings, const std::string& key, int32_t current) {
  std::string text(Trim(settings.ReadText(kSectionWindowPosition, key, "")));
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return current;
  int64_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    if (n > INT32_MAX) return current;
  }
  return static_cast<int32_t>(negative ? -n : n);
}

}  // namespace

void PlaceWindow(PlacedWindow& window, int32_t left, int32_t top, int32_t width,
                 int32_t height) {
  Area area = window.AvailableArea();
  if (height < 0) height = window.Height();
  if (height > area.height) height = area.height;
  if (width < 0) width = window.Width();
  if (width > area.width) width = area.width;
  if (int64_t{left} + width > area.width) left = area.width - width;
  if (left < 0) left = 0;
  if (int64_t{top} + height > area.height) top = area.height - height;
  if (top < 0) top = 0;
  window.Move(left, top, width, height);
}

void CenterWindow(PlacedWindow& window) {
  Area screen = window.Screen();
  window.Move(screen.width / 2 - window.Width() / 2, screen.height / 2 - window.Height() / 2,
              window.Width(), window.Height());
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
  int32_t width = -1, height = -1;
  if (window.Sizable()) {
    width = ReadTwips(settings, name + kWidthSuffix, window.Width());
    height = ReadTwips(settings, name + kHeightSuffix, window.Height());
  }
  PlaceWindow(window, left, top, width, height);
}

}  // namespace quillon

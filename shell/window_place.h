// Window places as pure geometry, in twips: keeping a window inside the
// screen (or its MDI parent) and remembering its place in the settings
// under "WindowPosition". Every view implements PlacedWindow.
//
// Left and top are the place of the window's outer edge, frame included;
// width and height are its inner size, the size the settings keep. The frame
// (title bar and borders a window manager adds) is counted when a window is
// kept inside its area, so no edge of it, scroll bar or frame, ends up off
// the screen.
#pragma once

#include <cstdint>
#include <string>

namespace quillon {

class Settings;

enum class WindowState { kNormal, kMinimized, kMaximized };

// A rectangle: the part of the screen windows may use (without panels and
// task bars), or the inner size of an MDI parent.
struct Area {
  int32_t width = 0, height = 0;
  int32_t left = 0, top = 0;
};

// What the frame adds to a window's inner size, across and down.
struct FrameSize {
  int32_t width = 0, height = 0;
};

class PlacedWindow {
 public:
  virtual ~PlacedWindow() = default;
  virtual std::string Name() const = 0;  // internal name, e.g. "Quillon"
  virtual int32_t Left() const = 0;
  virtual int32_t Top() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual WindowState State() const = 0;
  virtual bool Sizable() const = 0;  // the border lets the user size it
  // The screen, or the inner size of the MDI parent of a child window.
  virtual Area AvailableArea() const = 0;
  virtual Area Screen() const = 0;
  virtual FrameSize Frame() const = 0;
  virtual void Move(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
};

// A plain window record, for models that keep their own geometry and tests.
class WindowGeometry : public PlacedWindow {
 public:
  std::string name;
  int32_t left = 0, top = 0, width = 0, height = 0;
  WindowState state = WindowState::kNormal;
  bool sizable = true;
  Area screen{12000, 9000};
  bool mdi_child = false;
  Area parent_inner{};  // used when mdi_child
  FrameSize frame{};

  std::string Name() const override { return name; }
  int32_t Left() const override { return left; }
  int32_t Top() const override { return top; }
  int32_t Width() const override { return width; }
  int32_t Height() const override { return height; }
  WindowState State() const override { return state; }
  bool Sizable() const override { return sizable; }
  Area AvailableArea() const override { return mdi_child ? parent_inner : screen; }
  Area Screen() const override { return screen; }
  FrameSize Frame() const override { return frame; }
  void Move(int32_t l, int32_t t, int32_t w, int32_t h) override {
    left = l;
    top = t;
    width = w;
    height = h;
  }
};

// A width or height below 0 keeps the current one; a size that does not fit
// the area with its frame is cut to fit; the window, frame included, is then
// pulled inside the area.
void PlaceWindow(PlacedWindow& window, int32_t left, int32_t top, int32_t width, int32_t height);
// The middle of the screen's area, keeping the size.
void CenterWindow(PlacedWindow& window);
// The bottom-right corner of the area, where the display windows open.
void PlaceAtBottomRight(PlacedWindow& window);
// The window where it stands, pulled inside its area: once the window
// manager has framed a window, or the screen has changed.
void KeepInside(PlacedWindow& window);
// Only a window in its normal state is remembered; the size only when it
// is sizable.
void SaveWindowPosition(const PlacedWindow& window, const Settings& settings);
void RestoreWindowPosition(PlacedWindow& window, const Settings& settings);

}  // namespace quillon

// Qt windows as the engine's window-place rules and minimising see them.
// Places are kept in twips, 15 to a pixel as on a 96 dpi screen.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <utility>

#include "browse/main_window_actions.h"
#include "shell/main_window_ids.h"
#include "shell/window_place.h"

namespace quillon::gui {

constexpr int kTwipsPerPixel = 15;

class QtPlacedWindow : public PlacedWindow, public ProgramWindow {
 public:
  QtPlacedWindow(QWidget* widget, WindowId window, bool sizable)
      : QtPlacedWindow(widget, Info(window).name, sizable) {}
  // A window whose place is not remembered goes by any name.
  QtPlacedWindow(QWidget* widget, std::string name, bool sizable)
      : widget_(widget), name_(std::move(name)), sizable_(sizable) {}

  // PlacedWindow
  std::string Name() const override { return name_; }
  int32_t Left() const override;
  int32_t Top() const override;
  int32_t Width() const override;
  int32_t Height() const override;
  WindowState State() const override;
  bool Sizable() const override { return sizable_; }
  Area AvailableArea() const override { return Screen(); }
  Area Screen() const override;
  FrameSize Frame() const override;
  void Move(int32_t left, int32_t top, int32_t width, int32_t height) override;

  // ProgramWindow
  bool IsVisible() const override { return widget_ && widget_->isVisible(); }
  WindowState ShowState() const override { return State(); }
  void SetShowState(WindowState state) override;

 private:
  QPointer<QWidget> widget_;
  std::string name_;
  bool sizable_;
};

// Places the window by the rule, shows it, and once the window manager has
// put its frame around it (the size of which is only a guess before), keeps
// it inside the screen with the real frame.
void ShowPlaced(QWidget* widget, bool sizable);

}  // namespace quillon::gui

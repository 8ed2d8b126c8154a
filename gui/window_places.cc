// Geometry of Qt windows in twips.
#include "gui/window_places.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillon::gui {

int32_t QtPlacedWindow::Left() const { return widget_ ? widget_->x() * kTwipsPerPixel : 0; }
int32_t QtPlacedWindow::Top() const { return widget_ ? widget_->y() * kTwipsPerPixel : 0; }
int32_t QtPlacedWindow::Width() const {
  return widget_ ? widget_->width() * kTwipsPerPixel : 0;
}
int32_t QtPlacedWindow::Height() const {
  return widget_ ? widget_->height() * kTwipsPerPixel : 0;
}

WindowState QtPlacedWindow::State() const {
  if (!widget_) return WindowState::kNormal;
  if (widget_->isMinimized()) return WindowState::kMinimized;
  if (widget_->isMaximized()) return WindowState::kMaximized;
  return WindowState::kNormal;
}

Area QtPlacedWindow::Screen() const {
  QScreen* screen = widget_ && widget_->screen() ? widget_->screen()
                                                 : QGuiApplication::primaryScreen();
  QRect r = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  return {r.width() * kTwipsPerPixel, r.height() * kTwipsPerPixel};
}

void QtPlacedWindow::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (!widget_) return;
  widget_->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
  if (sizable_) widget_->resize(width / kTwipsPerPixel, height / kTwipsPerPixel);
}

void QtPlacedWindow::SetShowState(WindowState state) {
  if (!widget_) return;
  Qt::WindowStates s = widget_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  switch (state) {
    case WindowState::kMinimized:
      s |= Qt::WindowMinimized;
      break;
    case WindowState::kMaximized:
      s |= Qt::WindowMaximized;
      break;
    case WindowState::kNormal:
      break;
  }
  widget_->setWindowState(s);
}

}  // namespace quillon::gui

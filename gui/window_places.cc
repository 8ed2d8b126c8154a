// Geometry of Qt windows in twips.
#include "gui/window_places.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>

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
  return {r.width() * kTwipsPerPixel, r.height() * kTwipsPerPixel, r.x() * kTwipsPerPixel,
          r.y() * kTwipsPerPixel};
}

namespace {

QSize FrameOf(const QWidget* w) {
  return w->frameGeometry().size() - w->geometry().size();
}

}  // namespace

// A window shown and framed knows its frame. Before that, the frame another
// framed window of the program has is the best guess, since one window
// manager draws them all alike; without one, a title bar and thin borders.
FrameSize QtPlacedWindow::Frame() const {
  QSize frame;
  if (widget_ && widget_->isVisible()) frame = FrameOf(widget_);
  if (frame.isEmpty()) {
    for (const QWidget* other : QApplication::topLevelWidgets()) {
      if (other == widget_ || !other->isVisible() || !other->isWindow()) continue;
      frame = FrameOf(other);
      if (!frame.isEmpty()) break;
    }
  }
  if (frame.isEmpty() && QGuiApplication::platformName() != "offscreen") {
    QStyle* style = QApplication::style();
    int title = style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 24;
    frame = QSize(8, title + 8);
  }
  return {frame.width() * kTwipsPerPixel, frame.height() * kTwipsPerPixel};
}

void QtPlacedWindow::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (!widget_) return;
  widget_->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
  if (sizable_) widget_->resize(width / kTwipsPerPixel, height / kTwipsPerPixel);
}

void ShowPlaced(QWidget* widget, bool sizable) {
  widget->show();
  // The frame arrives with the window manager's answer, after the window is
  // mapped: look again once the events of that have been served.
  QPointer<QWidget> guarded(widget);
  QTimer::singleShot(150, widget, [guarded, sizable] {
    if (!guarded || !guarded->isVisible()) return;
    QtPlacedWindow placed(guarded, guarded->objectName().toStdString(), sizable);
    if (placed.State() == WindowState::kNormal) KeepInside(placed);
  });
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

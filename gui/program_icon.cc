// Drawing the program's icon at the sizes window managers ask for.
#include "gui/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quillon::gui {

namespace {

// Drawn on a 64 x 64 grid and scaled: a white page with lines of code, a
// dark blue quill across it.
QPixmap Draw(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(QColor(255, 255, 224));
  p.drawRoundedRect(QRectF(8, 4, 40, 54), 3, 3);
  p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 5; ++i) {
    const double y = 14 + i * 8;
    p.drawLine(QPointF(14 + (i % 2) * 5, y), QPointF(i == 4 ? 28 : 40, y));
  }
  QPainterPath quill;
  quill.moveTo(60, 4);
  quill.cubicTo(44, 8, 30, 26, 24, 50);
  quill.cubicTo(36, 36, 52, 24, 60, 4);
  p.setPen(QPen(QColor(0, 0, 128), 1.5));
  p.setBrush(QColor(16, 84, 208));
  p.drawPath(quill);
  p.setPen(QPen(QColor(0, 0, 80), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(24, 50), QPointF(20, 60));
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(Draw(size));
  return icon;
}

}  // namespace quillon::gui

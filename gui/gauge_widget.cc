// Painting of the progress gauge.
#include "gui/gauge_widget.h"

#include <QPainter>

#include "gui/text.h"

namespace quillon::gui {

GaugeWidget::GaugeWidget(QWidget* parent) : QWidget(parent) { setFixedHeight(22); }

void GaugeWidget::SetState(const GaugeState& state) {
  // Redraw only when what shows changes: the analysis reports far more often
  // than the bar moves by a pixel.
  int w = width();
  auto pixels = [w](const GaugeState& s) {
    return s.maximum > 0 ? static_cast<int64_t>(w) * s.value / s.maximum : 0;
  };
  bool same = pixels(state) == pixels(state_) && state.text == state_.text &&
              state.color == state_.color;
  state_ = state;
  if (!same) update();
}

void GaugeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect inner = rect().adjusted(1, 1, -1, -1);
  p.fillRect(rect(), Qt::white);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!state_.text.empty()) {
    p.setPen(VbColor(state_.color));
    p.drawText(inner, Qt::AlignCenter, Q(state_.text));
    return;
  }
  if (state_.maximum <= 0) return;
  // A value past the maximum draws beyond the right edge; the clip cuts it.
  int64_t w = static_cast<int64_t>(inner.width()) * state_.value / state_.maximum;
  p.setClipRect(inner);
  p.fillRect(QRect(inner.left(), inner.top(), static_cast<int>(std::min<int64_t>(w, 1 << 20)),
                   inner.height()),
             VbColor(state_.color));
}

}  // namespace quillon::gui

// The progress gauge: a bar of value / maximum of its width in the gauge
// colour, or a closing text once the analysis has ended.
#pragma once

#include <QWidget>

#include "browse/main_window_model.h"

namespace quillon::gui {

class GaugeWidget : public QWidget {
 public:
  explicit GaugeWidget(QWidget* parent = nullptr);
  void SetState(const GaugeState& state);
  QSize sizeHint() const override { return {200, 20}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GaugeState state_;
};

}  // namespace quillon::gui

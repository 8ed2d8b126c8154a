// Header labels at dialog-unit columns of the list below them.
#include "gui/column_headers.h"

#include "gui/line_list.h"
#include "gui/tab_list.h"

namespace quillon::gui {

void ColumnHeaders::Add(QLabel* label, int units) {
  // Reparenting hands the label to Qt, which deletes it with this widget. Its place is set later,
  // by Arrange.
  label->setParent(this);
  labels_.emplace_back(label, units);
}

int ColumnHeaders::AverageCharWidth() const {
  return AverageLetterWidth(QFontMetrics(list_->font()));
}

// The list's text origin in this widget's coordinates.
void ColumnHeaders::Arrange() {
  // Both points are mapped to the window and subtracted: text at x = 12 and this widget at x = 8
  // give an origin of 4.
  const int origin = list_->mapTo(window(), QPoint(list_->TextLeft(), 0)).x() -
                     mapTo(window(), QPoint(0, 0)).x();
  const QFontMetrics metrics(list_->font());
  for (auto& [label, units] : labels_) {
    label->adjustSize();
    label->move(origin + DialogUnitsToPixels(units, metrics), 0);
  }
}

std::vector<int> ColumnHeaders::Positions() const {
  std::vector<int> lefts;
  const int origin = list_->mapTo(window(), QPoint(list_->TextLeft(), 0)).x();
  // Starts at 1 because the first column needs no tab stop: three labels give two positions.
  for (size_t i = 1; i < labels_.size(); ++i) {
    lefts.push_back(labels_[i].first->mapTo(window(), QPoint(0, 0)).x() - origin);
  }
  return lefts;
}

QSize ColumnHeaders::sizeHint() const {
  int height = 0;
  for (const auto& [label, units] : labels_) height = std::max(height, label->sizeHint().height());
  // The height fits the tallest label and is 0 without labels.
  return {100, height};
}

void ColumnHeaders::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

}  // namespace quillon::gui

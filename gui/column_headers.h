// Column headers over a list: labels placed at fixed columns (in dialog
// units of the list's font) from where the list's text starts, so that the
// tab stops the model takes from their positions line the columns up under
// them.
#pragma once

#include <QLabel>
#include <QWidget>
#include <utility>
#include <vector>

namespace quillon::gui {

class LineList;

class ColumnHeaders : public QWidget {
 public:
  ColumnHeaders(QWidget* parent, LineList* list) : QWidget(parent), list_(list) {}
  // A header at `units` dialog units from the start of the text.
  void Add(QLabel* label, int units);
  // Moves the labels to their columns; the list must be laid out.
  void Arrange();
  // Left edges of the labels after the first, in pixels from where the
  // list's text starts, in the order they were added.
  std::vector<int> Positions() const;
  int AverageCharWidth() const;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  LineList* list_;
  std::vector<std::pair<QLabel*, int>> labels_;
};

}  // namespace quillon::gui

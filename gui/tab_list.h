// A list box whose lines hold TAB-separated columns, drawn at tab stops
// given in dialog units as the program's lists set them.
#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

namespace quillon::gui {

// Dialog units across are a quarter of the font's average letter width, in
// whole pixels: the width the windows also turn their column headers'
// places into tab stops with, so that a column is drawn under its header.
int AverageLetterWidth(const QFontMetrics& metrics);
int DialogUnitsToPixels(int units, const QFontMetrics& metrics);

// Where each of `fields` TAB-separated fields of a line is drawn, from the
// left edge of a row `width` pixels wide: field 0 from 0, field n from the
// n-th stop, each up to the start of the next (less a gap), the last to the
// row's end. Past the last stop the stops go on every `step` pixels, as a
// list box's do. A field never pushes the next one aside; what does not fit
// its column is elided.
struct ColumnSpan {
  int left = 0, right = 0;
};
std::vector<ColumnSpan> TabColumnSpans(const std::vector<int>& stops_px, int fields, int width,
                                       int step);

class TabColumnDelegate : public QStyledItemDelegate {
 public:
  explicit TabColumnDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void SetTabStops(std::vector<int> stops) { stops_ = std::move(stops); }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  std::vector<int> stops_;
};

class TabList : public QListWidget {
 public:
  explicit TabList(QWidget* parent = nullptr);
  void SetTabStops(std::vector<int> stops);
  // Appends a line (code page 1252) carrying its item data.
  void AddLine(const std::string& text, int data);
  void SetLine(int row, const std::string& text);
  int Data(int row) const;

 private:
  TabColumnDelegate* delegate_;
};

}  // namespace quillon::gui

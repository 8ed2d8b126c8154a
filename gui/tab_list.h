// A list box whose lines hold TAB-separated columns, drawn at tab stops
// given in dialog units as the program's lists set them.
#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

namespace quillon::gui {

// Dialog units across are a quarter of the font's average character width.
int DialogUnitsToPixels(int units, const QFontMetrics& metrics);

class TabColumnDelegate : public QStyledItemDelegate {
 public:
  explicit TabColumnDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void SetTabStops(std::vector<int> stops) { stops_ = std::move(stops); }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  // Pixel position of the column that starts after the n-th TAB (from 1).
  int ColumnX(int n, int text_end, const QFontMetrics& metrics) const;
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

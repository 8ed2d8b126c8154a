// TAB columns drawn at dialog-unit stops. Past the last stop a TAB advances
// to the next multiple of eight average characters, as list boxes do.
#include "gui/tab_list.h"

#include <QApplication>
#include <QPainter>

#include "gui/text.h"

namespace quillon::gui {

int DialogUnitsToPixels(int units, const QFontMetrics& metrics) {
  return units * metrics.averageCharWidth() / 4;
}

int TabColumnDelegate::ColumnX(int n, int text_end, const QFontMetrics& metrics) const {
  if (n <= static_cast<int>(stops_.size())) {
    int x = DialogUnitsToPixels(stops_[n - 1], metrics);
    if (x > text_end) return x;
  }
  int step = 8 * metrics.averageCharWidth();
  if (step <= 0) step = 32;
  return (text_end / step + 1) * step;
}

void TabColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  QString text = opt.text;
  opt.text.clear();
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

  QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
  painter->save();
  painter->setFont(opt.font);
  painter->setPen(opt.palette.color(
      (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
  QFontMetrics metrics(opt.font);
  QStringList columns = text.split('\t');
  int x = 0;
  for (int i = 0; i < columns.size(); ++i) {
    if (i > 0) x = ColumnX(i, x, metrics);
    painter->drawText(QRect(area.left() + x, area.top(), area.width() - x, area.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, columns[i]);
    x += metrics.horizontalAdvance(columns[i]);
  }
  painter->restore();
}

TabList::TabList(QWidget* parent) : QListWidget(parent), delegate_(new TabColumnDelegate(this)) {
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void TabList::SetTabStops(std::vector<int> stops) {
  delegate_->SetTabStops(std::move(stops));
  viewport()->update();
}

void TabList::AddLine(const std::string& text, int data) {
  auto* item = new QListWidgetItem(Q(text));
  item->setData(Qt::UserRole, data);
  addItem(item);
}

void TabList::SetLine(int row, const std::string& text) {
  if (QListWidgetItem* it = item(row)) it->setText(Q(text));
}

int TabList::Data(int row) const {
  QListWidgetItem* it = item(row);
  return it ? it->data(Qt::UserRole).toInt() : 0;
}

}  // namespace quillon::gui

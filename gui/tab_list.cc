// TAB columns drawn at dialog-unit stops, each field in its own column.
#include "gui/tab_list.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "gui/text.h"

namespace quillon::gui {

// A dialog unit across is a quarter of the average width of the letters
// A-Z and a-z, as the system that defined the unit measures it; a font's own
// average width (often that of an x) is narrower, and the columns with it.
int AverageLetterWidth(const QFontMetrics& metrics) {
  static const QString kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // Adding half of 52 rounds to the nearest pixel: a total of 390 gives 416 / 52 = 8, while 389
  // gives 7. The floor of 1 keeps columns from collapsing to zero width.
  return std::max(1, (metrics.horizontalAdvance(kLetters) + 26) / 52);
}

int DialogUnitsToPixels(int units, const QFontMetrics& metrics) {
  // Adding 2 rounds to nearest: 10 units at a letter width of 7 give 72 / 4 = 18.
  return (units * AverageLetterWidth(metrics) + 2) / 4;
}

// With stops 50 and 40, four fields, width 200 and step 32, the starts are 0, 50, 50 and 82. The
// spans become 0-44, 50-50 (empty), 50-76 and 82-200.
std::vector<ColumnSpan> TabColumnSpans(const std::vector<int>& stops_px, int fields, int width,
                                       int step) {
  constexpr int kGap = 6;  // between one column's text and the next column
  if (step <= 0) step = 32;
  std::vector<int> starts{0};
  for (int n = 1; n < fields; ++n) {
    int x = n <= static_cast<int>(stops_px.size()) ? stops_px[n - 1] : starts.back() + step;
    // A stop left of the previous one is pulled up to it, so starts never run backwards.
    starts.push_back(std::max(x, starts.back()));
  }
  std::vector<ColumnSpan> spans;
  for (int n = 0; n < fields; ++n) {
    int right = n + 1 < fields ? starts[n + 1] - kGap : width;
    // A column squeezed by the gap or starting beyond the row's end gets zero width, not a
    // negative one.
    spans.push_back({starts[n], std::max(starts[n], std::min(right, width))});
  }
  return spans;
}

void TabColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  QString text = opt.text;
  // The style draws the row without text, leaving background and selection; otherwise the unsplit
  // line would show beneath the columns.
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
  std::vector<int> stops;
  // Converted on each paint, so the stops follow the item's current font.
  for (int units : stops_) stops.push_back(DialogUnitsToPixels(units, metrics));
  const QStringList fields = text.split('\t');
  const std::vector<ColumnSpan> spans = TabColumnSpans(
      stops, static_cast<int>(fields.size()), area.width(), 8 * metrics.averageCharWidth());
  for (int i = 0; i < fields.size(); ++i) {
    const int room = spans[i].right - spans[i].left;
    if (room <= 0 || fields[i].isEmpty()) continue;
    painter->drawText(QRect(area.left() + spans[i].left, area.top(), room, area.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      metrics.elidedText(fields[i], Qt::ElideRight, room));
  }
  painter->restore();
}

// The delegate is a child of the list, which deletes it; setItemDelegate takes no ownership.
TabList::TabList(QWidget* parent) : QListWidget(parent), delegate_(new TabColumnDelegate(this)) {
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void TabList::SetTabStops(std::vector<int> stops) {
  delegate_->SetTabStops(std::move(stops));
  // The delegate doesn't announce new stops, so the visible rows must be repainted here.
  viewport()->update();
}

void TabList::AddLine(const std::string& text, int data) {
  auto* item = new QListWidgetItem(Q(text));
  item->setData(Qt::UserRole, data);
  // The list takes ownership of the item.
  addItem(item);
}

void TabList::SetLine(int row, const std::string& text) {
  // A row out of range has no item and is ignored; the item data stays as it was.
  if (QListWidgetItem* it = item(row)) it->setText(Q(text));
}

int TabList::Data(int row) const {
  QListWidgetItem* it = item(row);
  // A missing row gives 0, the same as a line stored with data 0.
  return it ? it->data(Qt::UserRole).toInt() : 0;
}

}  // namespace quillon::gui

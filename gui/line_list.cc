// The lines of a list drawn straight from the model's vector.
#include "gui/line_list.h"

#include <QKeyEvent>
#include <QStyle>

#include "gui/tab_list.h"
#include "gui/text.h"

namespace quillon::gui {

// Only the pointer is kept, so the ListBox must stay alive while bound. The reset makes the view
// drop what it knew of the old rows; null gives an empty list.
void LineListModel::Bind(const ListBox* list) {
  beginResetModel();
  list_ = list;
  endResetModel();
}

int LineListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !list_) return 0;
  return list_->Count();
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
  // The view may ask for a row the list no longer has; it gets an empty value.
  if (!list_ || !list_->Has(index.row())) return {};
  const ListItem& item = list_->items[index.row()];
  if (role == Qt::DisplayRole) return Q(item.text);
  if (role == Qt::UserRole) return item.data;
  return {};
}

LineList::LineList(QWidget* parent)
    : QListView(parent), model_(new LineListModel(this)), delegate_(new TabColumnDelegate(this)) {
  setModel(model_);
  setItemDelegate(delegate_);
  // Lets the view measure one row instead of all, which matters for long lists.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
    if (on_activated) on_activated(index.row());
  });
}

// Binds the list and takes over its tab stops and colour. The guard is dropped before
// ShowSelection, which sets it itself.
void LineList::ShowList(const ListBox& list) {
  updating_ = true;
  model_->Bind(&list);
  stops_ = list.tab_stops;
  delegate_->SetTabStops(stops_);
  QPalette pal = palette();
  // The system colour comes from a fresh palette, since this widget's own may still hold the
  // previous list's colour.
  pal.setColor(QPalette::Base, list.BackColor() == kColorSystemWindow
                                   ? QPalette().color(QPalette::Base)
                                   : VbColor(list.BackColor()));
  setPalette(pal);
  updating_ = false;
  ShowSelection(list);
}

void LineList::ShowSelection(const ListBox& list) {
  updating_ = true;
  if (list.Has(list.selection)) {
    const QModelIndex index = model_->index(list.selection, 0);
    setCurrentIndex(index);
    scrollTo(index);
  } else {
    clearSelection();
    setCurrentIndex(QModelIndex());
  }
  updating_ = false;
  // Items are read straight from the list, so changed text shows only after a repaint.
  viewport()->update();
}

// A row without an item gives 0, from converting an empty QVariant.
int LineList::Data(int row) const {
  return model_->data(model_->index(row, 0), Qt::UserRole).toInt();
}

int LineList::TextLeft() const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = QRect(0, 0, 200, 20);
  return viewport()->geometry().left() +
         style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this).left();
}

void LineList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The key is the list's: it never reaches a default button.
    event->accept();
    // Enter with no current row reports -1.
    if (on_activated) on_activated(currentIndex().isValid() ? currentIndex().row() : -1);
    return;
  }
  QListView::keyPressEvent(event);
}

void LineList::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  if (on_focus) on_focus();
}

void LineList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  // Only changes not made by ShowList or ShowSelection are reported, with -1 for no row.
  if (!updating_ && on_selected) on_selected(current.isValid() ? current.row() : -1);
}

}  // namespace quillon::gui

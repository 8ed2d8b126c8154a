// A list box over a model's lines: Qt's model/view over the engine's
// ListBox, so a list of thousands of lines costs no widget item per line and
// fills at once. Columns are drawn at the list's tab stops, an unavailable
// list takes its colour, and Enter activates the current line and is
// consumed.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <functional>
#include <vector>

#include "browse/list_box.h"

namespace quillon::gui {

class TabColumnDelegate;

class LineListModel : public QAbstractListModel {
 public:
  explicit LineListModel(QObject* parent) : QAbstractListModel(parent) {}
  // Shows list's lines from now on; the list must outlive the binding.
  void Bind(const ListBox* list);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const ListBox* list_ = nullptr;
};

class LineList : public QListView {
 public:
  explicit LineList(QWidget* parent = nullptr);

  // Lines, tab stops, colour and selection of the list, redrawn.
  void ShowList(const ListBox& list);
  // Only the selected row.
  void ShowSelection(const ListBox& list);

  // The row the user selected, activated (double click, Enter), and the
  // list getting the focus.
  std::function<void(int row)> on_selected;
  std::function<void(int row)> on_activated;
  std::function<void()> on_focus;

  int Count() const { return model_->rowCount(); }
  int Data(int row) const;  // item data, 0 for no such row
  QRect RowRect(int row) const { return visualRect(model_->index(row, 0)); }
  const std::vector<int>& TabStops() const { return stops_; }
  // Where the text of a line starts, in pixels from the list's left edge.
  int TextLeft() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  LineListModel* model_;
  TabColumnDelegate* delegate_;
  std::vector<int> stops_;
  bool updating_ = false;
};

}  // namespace quillon::gui

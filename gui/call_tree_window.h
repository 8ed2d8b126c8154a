// The view of the call tree window `OLTree`: a tree view over
// CallTreeModel whose rows are fetched as the user expands them, and the
// Report, Expand and Collapse buttons. Each command opens a new window.
#pragma once

#include <QAbstractItemModel>
#include <QTreeView>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "browse/call_tree_model.h"
#include "gui/window_places.h"

class QPushButton;

namespace quillon::gui {

// The outline's items as Qt's model: one column, children fetched lazily.
class CallTreeItems : public QAbstractItemModel {
 public:
  explicit CallTreeItems(CallTreeModel& model) : model_(model) {}

  QModelIndex IndexOf(int32_t item) const;
  static int32_t ItemOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<int32_t>(index.internalId()) : -1;
  }

  void BeginAdding(int32_t parent, int count);
  void EndAdding() { endInsertRows(); }
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void Changed(int32_t item);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  CallTreeModel& model_;
};

// The tree view with the outline's keys: "*", Enter and Esc go to the
// model instead of the view's own meanings.
class OutlineView : public QTreeView {
 public:
  using QTreeView::QTreeView;
  std::function<bool(OutlineKey)> on_key;
  // Many rows will be expanded or collapsed: lay out once afterwards.
  void LayOutLater() { scheduleDelayedItemsLayout(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class CallTreeView : public QWidget, public CallTreeListener {
 public:
  // Owns the model; the window is shown by the model's Show.
  explicit CallTreeView(std::unique_ptr<CallTreeModel> model);
  ~CallTreeView() override;

  CallTreeModel& model() { return *model_; }
  OutlineView* tree() const { return tree_; }
  QPushButton* Button(OLTreeControl control) const {
    return buttons_[static_cast<size_t>(control)];
  }
  QtPlacedWindow& place() { return place_; }

  // CallTreeListener
  void ChildrenAdding(int32_t parent, int count) override;
  void ChildrenAdded(int32_t parent) override;
  void Reshaping() override;
  void Reshaped() override;
  void ItemChanged(int32_t item) override;
  void Shown() override;
  void Unloaded() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowExpanded(int32_t item);
  void ShowAllExpanded();
  void ShowSelection();

  std::unique_ptr<CallTreeModel> model_;
  CallTreeItems items_;
  OutlineView* tree_ = nullptr;
  std::array<QPushButton*, kOLTreeControlCount> buttons_{};
  QtPlacedWindow place_;
  bool updating_ = false;
};

}  // namespace quillon::gui

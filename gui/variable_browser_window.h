// The view of the variable and constant browser `IdentData`: widgets bound
// to VariableBrowserModel. It forwards clicks, keys, activation and menu
// choices, and redraws from the model.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "browse/variable_browser_model.h"
#include "gui/window_places.h"

class QAction;
class QLabel;

namespace quillon::gui {

class ColumnHeaders;
class LineList;

// Input goes to the model, and the model's listener calls bring the widgets up to date. The view
// registers itself in the constructor and withdraws in the destructor, so the model must outlive
// it.
class VariableBrowserView : public QWidget, public VariableBrowserListener {
 public:
  explicit VariableBrowserView(VariableBrowserModel& model);
  ~VariableBrowserView() override;

  // May be left empty; Shown() checks before calling.
  std::function<bool()> gray;

  LineList* List() const;
  // Null for a control that has no widget. The index is not checked against the array's size.
  QWidget* Widget(IdentDataControl control) const {
    return widgets_[static_cast<size_t>(control)];
  }
  QAction* Action(IdentDataCommand command) const {
    return actions_[static_cast<size_t>(command)];
  }
  QtPlacedWindow& place() { return place_; }

  // VariableBrowserListener
  void Loaded() override;
  // Runs ControlsChanged() itself before filling the list.
  void Refilled() override;
  void ControlsChanged() override;
  void SelectionChanged() override;
  void MenusChanged() override;
  void Shown() override;
  void Unloaded() override;
  bool RunListSelect(ListSelectModel& dialog) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  template <typename W>
  W* Add(IdentDataControl control, QWidget* parent);
  QLabel* AddLabel(IdentDataControl control, QWidget* parent);
  void BuildControls();
  QWidget* BuildList();
  QWidget* BuildChoices();
  QWidget* BuildButtons();

  VariableBrowserModel& model_;
  // Not owned here: Qt deletes the widgets through their parents.
  std::array<QWidget*, kIdentDataControlCount> widgets_{};
  std::vector<QAction*> actions_;
  ColumnHeaders* headers_ = nullptr;
  QtPlacedWindow place_;
  // True while the view writes model state into its widgets, so that the list's selection callback
  // is ignored.
  bool updating_ = false;
};

}  // namespace quillon::gui

// The view of the procedure details window `ProcData`: widgets bound to
// ProcedureDetailsModel. It forwards clicks, keys and menu choices and
// redraws from the model.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "browse/procedure_details_model.h"
#include "gui/window_places.h"

// Declares a widget that is also the listener of its own model, so the model's notifications
// arrive as calls to the overrides here. Widgets and menu actions are kept in two tables indexed
// by the model's enum values, which lets other code reach a control without knowing the layout.
// The private builders are declared apart from the notification handlers.
class QAction;
class QLabel;

namespace quillon::gui {

class ColumnHeaders;
class LineList;

class ProcedureDetailsView : public QWidget, public ProcedureDetailsListener {
 public:
  explicit ProcedureDetailsView(ProcedureDetailsModel& model);
  ~ProcedureDetailsView() override;

  std::function<bool()> gray;

  LineList* List(ProcDataControl list) const;
  // Null for a control that has no widget in the table, since the array starts out zeroed.
  QWidget* Widget(ProcDataControl control) const {
    return widgets_[static_cast<size_t>(control)];
  }
  // The index isn't checked, so the vector must already hold an entry for the command.
  QAction* Action(ProcDataCommand command) const {
    return actions_[static_cast<size_t>(command)];
  }
  QtPlacedWindow& place() { return place_; }

  // ProcedureDetailsListener
  void Loaded() override;
  void Refilled() override;
  void SelectionChanged(ProcDataControl list) override;
  void MenusChanged() override;
  void Shown() override;
  void Unloaded() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  template <typename W>
  W* Add(ProcDataControl control, QWidget* parent);
  QLabel* AddLabel(ProcDataControl control, QWidget* parent);
  void BuildControls();
  QWidget* BuildHead();
  QWidget* BuildListBlock(ProcDataControl caption, ProcDataControl list,
                          std::vector<std::pair<ProcDataControl, int>> headers);
  QWidget* BuildButtons();

  // Held by reference: the model must outlive the view's use of it.
  ProcedureDetailsModel& model_;
  std::array<QWidget*, kProcDataControlCount> widgets_{};
  std::vector<QAction*> actions_;
  ColumnHeaders* first_headers_ = nullptr;  // NameLabel, TypeLabel, FileLabel
  std::vector<ColumnHeaders*> headers_;
  QtPlacedWindow place_;
  bool updating_ = false;
};

}  // namespace quillon::gui

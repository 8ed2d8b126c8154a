// The views of the two modal dialogs the browsing windows share: the Find
// procedure dialog `Find`, kept loaded between uses, and the selection
// dialog `ListSelect`, made for each use.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "browse/find_procedure_model.h"
#include "browse/list_select_model.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillon::gui {

class LineList;

class FindDialogView : public QDialog, public FindProcedureListener {
 public:
  FindDialogView(FindProcedureModel& model, QWidget* parent);
  ~FindDialogView() override;

  // `FindProcedure`: shows the dialog modally over the active window and
  // returns the procedure chosen, or 0.
  int32_t Run(bool dull_gray);

  QWidget* Widget(FindControl control) const { return widgets_[static_cast<size_t>(control)]; }
  LineList* List() const;

  // FindProcedureListener
  void ListChanged() override;
  void FocusRequested(FindControl control) override;
  void DefaultButtonChanged() override;
  void Hidden() override;

 protected:
  void reject() override;  // Escape and the window's close box: Close
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <typename W>
  W* Add(FindControl control);
  void ApplyColors();

  FindProcedureModel& model_;
  std::array<QWidget*, kFindControlCount> widgets_{};
  bool hiding_ = false;
};

// Shows the selection dialog modally over the active window; the caller
// reads the model afterwards. True when it closed with OK.
bool RunListSelect(QWidget* parent, ListSelectModel& model);

}  // namespace quillon::gui

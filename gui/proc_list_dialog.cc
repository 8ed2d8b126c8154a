// Widgets of the procedure list window.
#include "gui/proc_list_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/line_list.h"
#include "gui/text.h"
#include "gui/window_places.h"

namespace quillon::gui {

namespace {

using P = ProcListControl;

// Turns the model's hiding of the window into the end of exec(). The result Accepted tells
// RunProcListDialog that the model closed the dialog itself.
class Closer : public ProcListListener {
 public:
  explicit Closer(QDialog& dialog) : dialog_(dialog) {}
  void Hidden() override { dialog_.done(QDialog::Accepted); }

 private:
  QDialog& dialog_;
};

}  // namespace

void RunProcListDialog(QWidget* parent, ProcListModel& model, ProcListKind kind) {
  // The model is filled first, because the title, the captions and the lines are read from it
  // below.
  model.Fill(kind);
  QWidget* active = QApplication::activeWindow();
  QDialog dialog(active ? active : parent);
  dialog.setObjectName("ProcListDialog");
  dialog.setWindowTitle(Q(model.Caption()));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(Q(model.Control(P::kComplexLabel).caption), &dialog);
  label->setObjectName(Info(P::kComplexLabel).name);
  auto* list = new LineList(&dialog);
  list->setObjectName(Info(P::kComplexList).name);
  list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  label->setBuddy(list);
  layout->addWidget(label);
  layout->addWidget(list, 1);
  auto* row = new QHBoxLayout();
  auto* nr = new QLabel(Q(model.Control(P::kNr).caption), &dialog);
  nr->setObjectName(Info(P::kNr).name);
  row->addWidget(nr, 1);
  for (P id : {P::kView, P::kClose}) {
    auto* button = new QPushButton(Q(model.Control(id).caption), &dialog);
    button->setObjectName(Info(id).name);
    button->setDefault(id == P::kView);
    // The id is captured by value, as the loop variable is gone when the button is clicked.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&model, id] { model.ButtonClicked(id); });
    row->addWidget(button);
  }
  layout->addLayout(row);
  list->on_selected = [&model](int r) { model.ListClicked(r); };
  list->on_activated = [&model](int r) { model.ListActivated(r); };
  list->ShowList(model.List());
  dialog.resize(460, 320);
  Closer closer(dialog);
  model.SetListener(&closer);
  QtPlacedWindow place(&dialog, std::string("ProcListDialog"), false);
  std::unique_ptr<QtPlacedWindow> over;
  // With no active window there is nothing to place the dialog over, and Load gets null.
  if (active) over = std::make_unique<QtPlacedWindow>(active, std::string("active"), false);
  model.Load(&place, over.get());
  // Escape ends exec() with Rejected while the model still believes the window is visible.
  // Pressing Close on its behalf brings the model to the same state as the button would.
  if (dialog.exec() != QDialog::Accepted && model.Visible()) {
    model.ButtonClicked(P::kClose);  // Escape, the close box
  }
  // The closer and both places are locals, so the model must drop the listener before they go.
  model.SetListener(nullptr);
}

}  // namespace quillon::gui

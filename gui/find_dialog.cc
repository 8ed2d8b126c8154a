// Widgets of the Find procedure and selection dialogs.
#include "gui/find_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/line_list.h"
#include "gui/text.h"
#include "gui/window_places.h"

namespace quillon::gui {

namespace {

using F = FindControl;

// The window the dialog opens over: the active one, unless that is the
// dialog itself (or none is).
std::unique_ptr<QtPlacedWindow> ActivePlace(QWidget* dialog) {
  // The place is made anew for each call, since another window may be active the next time.
  QWidget* active = QApplication::activeWindow();
  if (!active || active == dialog) return nullptr;
  return std::make_unique<QtPlacedWindow>(active, std::string("active"), false);
}

}  // namespace

// Creates the controls, takes their captions from the model and forwards user actions to it. The
// listener is set only when the widgets exist; the two calls after it fetch the list and default
// button that the model already had.
FindDialogView::FindDialogView(FindProcedureModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("Find");
  setWindowTitle(FindProcedureModel::kCaption);
  auto* grid = new QGridLayout(this);
  QLabel* search = Add<QLabel>(F::kLSearch);
  auto* text = Add<QLineEdit>(F::kText);
  search->setBuddy(text);
  grid->addWidget(search, 0, 0);
  grid->addWidget(text, 1, 0);
  grid->addWidget(Add<QLabel>(F::kLWildcards), 2, 0);
  grid->addWidget(Add<QPushButton>(F::kBFind), 1, 1);
  QLabel* found = Add<QLabel>(F::kLFound);
  auto* list = Add<LineList>(F::kList);
  found->setBuddy(list);
  grid->addWidget(found, 3, 0);
  // The list covers rows 4 to 6. The buttons beside it fill rows 4 and 5, and row 6 takes the
  // spare height.
  grid->addWidget(list, 4, 0, 3, 1);
  grid->addWidget(Add<QPushButton>(F::kShowIt), 4, 1);
  grid->addWidget(Add<QPushButton>(F::kClose), 5, 1);
  grid->setRowStretch(6, 1);
  grid->setColumnStretch(0, 1);
  for (F id : {F::kLSearch, F::kLWildcards, F::kLFound}) {
    static_cast<QLabel*>(Widget(id))->setText(Q(model_.Control(id).caption));
  }
  for (F id : {F::kBFind, F::kShowIt, F::kClose}) {
    auto* button = static_cast<QPushButton*>(Widget(id));
    button->setText(Q(model_.Control(id).caption));
    connect(button, &QPushButton::clicked, this, [this, id] { model_.ButtonClicked(id); });
  }
  // `textEdited` reports typing but not `setText`, so the text that `Run` fills in does not come
  // back as a change.
  connect(text, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.TextChanged(From(t)); });
  text->installEventFilter(this);
  list->on_focus = [this] { model_.Focused(F::kList); };
  list->on_selected = [this](int row) { model_.ListClicked(row); };
  list->on_activated = [this](int row) { model_.ListDoubleClicked(row); };
  resize(480, 300);
  model_.SetListener(this);
  ListChanged();
  DefaultButtonChanged();
}

FindDialogView::~FindDialogView() { model_.SetListener(nullptr); }

// The dialog owns the widget. Code that uses `Widget(id)` without a check depends on that id
// having been added in the constructor.
template <typename W>
W* FindDialogView::Add(FindControl control) {
  auto* widget = new W(this);
  widget->setObjectName(QString::fromLatin1(Info(control).name));
  widgets_[static_cast<size_t>(control)] = widget;
  return widget;
}

LineList* FindDialogView::List() const { return static_cast<LineList*>(Widget(F::kList)); }

// Blocks in `exec` until the dialog is done. The answer is the model's result, not `exec`'s;
// `Hidden` treats 0 as rejected.
int32_t FindDialogView::Run(bool dull_gray) {
  // Over the window it was asked from, which stays in front of the others.
  // The application destroys this dialog before any window it may sit on.
  QWidget* active = QApplication::activeWindow();
  // `setParent` without flags would turn the dialog into an embedded child, so its window flags
  // are passed along.
  if (active && active != this && active != parentWidget()) setParent(active, windowFlags());
  if (!model_.Loaded()) {
    // A dialog opened after a new project was loaded starts afresh.
    static_cast<QLineEdit*>(Widget(F::kText))->setText(Q(model_.Text()));
    QtPlacedWindow dialog(this, std::string("Find"), false);
    std::unique_ptr<QtPlacedWindow> active = ActivePlace(this);
    // Both places end with this block, so the model must not keep the pointers.
    model_.Load(&dialog, active.get());
  }
  // Has to come before `ApplyColors`, which reads the model's colours.
  model_.Activate(dull_gray);
  ApplyColors();
  ListChanged();
  Widget(F::kText)->setFocus();
  // `setFocus` on a window not yet shown delivers no focus event at once, so the model is told
  // directly.
  model_.Focused(F::kText);
  exec();
  return model_.Result();
}

void FindDialogView::ApplyColors() {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, VbColor(model_.BackColor()));
  setPalette(pal);
  for (F id : {F::kLSearch, F::kLWildcards, F::kLFound}) {
    QPalette label = Widget(id)->palette();
    label.setColor(QPalette::WindowText, VbColor(model_.LabelColor()));
    Widget(id)->setPalette(label);
  }
}

void FindDialogView::ListChanged() { List()->ShowList(model_.List()); }

// The direct call is needed for the buttons, which have no focus hook. For the text and the list,
// the model may hear of the same focus twice.
void FindDialogView::FocusRequested(FindControl control) {
  if (QWidget* w = Widget(control)) w->setFocus();
  model_.Focused(control);
}

// Enter presses the default button, and the model chooses which one that is. Auto-default is off
// so that the focus does not make the other button the default.
void FindDialogView::DefaultButtonChanged() {
  for (F id : {F::kBFind, F::kShowIt}) {
    auto* button = static_cast<QPushButton*>(Widget(id));
    button->setDefault(model_.DefaultButton() == id);
    button->setAutoDefault(false);
  }
}

// The model's order to close. `hiding_` stops a second call that arrives while `done` is still
// running.
void FindDialogView::Hidden() {
  if (hiding_) return;
  hiding_ = true;
  done(model_.Result() != 0 ? QDialog::Accepted : QDialog::Rejected);
  hiding_ = false;
}

// Escape and the close box arrive here and count as the Close button. The dialog stays open until
// the model calls `Hidden`; during that call the base class handles the rejection.
void FindDialogView::reject() {
  if (hiding_) return QDialog::reject();
  model_.ButtonClicked(F::kClose);
}

bool FindDialogView::eventFilter(QObject* watched, QEvent* event) {
  // Only observes: the event goes on, so the text field still handles its focus.
  if (watched == Widget(F::kText) && event->type() == QEvent::FocusIn) model_.Focused(F::kText);
  return QDialog::eventFilter(watched, event);
}

// Runs a selection dialog without a listener. The handlers pass each action to the model and then
// close the dialog by what `Accepted` says.
bool RunListSelect(QWidget* parent, ListSelectModel& model) {
  using S = ListSelectControl;
  QDialog dialog(parent);
  dialog.setObjectName("ListSelect");
  dialog.setWindowTitle(Q(model.Caption()));
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new LineList(&dialog);
  list->setObjectName(Info(S::kList).name);
  layout->addWidget(list, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  for (S id : {S::kOK, S::kCancel}) {
    auto* button = new QPushButton(Q(model.Control(id).caption), &dialog);
    button->setObjectName(Info(id).name);
    button->setDefault(id == S::kOK);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &model, id] {
      model.ButtonClicked(id);
      dialog.done(model.Accepted() ? QDialog::Accepted : QDialog::Rejected);
    });
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  list->on_selected = [&model](int row) { model.ListClicked(row); };
  list->on_activated = [&dialog, &model](int row) {
    model.ListDoubleClicked(row);
    dialog.done(model.Accepted() ? QDialog::Accepted : QDialog::Rejected);
  };
  dialog.resize(400, 260);
  QtPlacedWindow place(&dialog, std::string("ListSelect"), false);
  std::unique_ptr<QtPlacedWindow> active = ActivePlace(&dialog);
  // Loads the model before `ShowList` reads its lines. `place` and `active` live until the
  // function returns, so they stay valid during `exec`.
  model.Load(&place, active.get());
  list->ShowList(model.List());
  if (dialog.exec() != QDialog::Accepted) {
    // The buttons have already told the model, but Escape and the close box end the dialog without
    // it. A model still visible is therefore cancelled here.
    if (model.Visible()) model.ButtonClicked(S::kCancel);  // Escape, the close box
    return false;
  }
  return model.Accepted();
}

}  // namespace quillon::gui

// Widgets of the variable and constant browser and their binding to the
// model.
#include "gui/variable_browser_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "gui/column_headers.h"
#include "gui/find_dialog.h"
#include "gui/line_list.h"
#include "gui/text.h"
#include "gui/window_menu.h"
#include "gui/window_places.h"
#include "shell/main_window_ids.h"

namespace quillon::gui {

namespace {

using C = IdentDataControl;

// Columns of the list in dialog units: Type, Data and File. The widest
// name with its bounds and the widest scope ("Private Const ") fit before
// the next column.
constexpr int kTypeColumn = 100, kDataColumn = 164, kFileColumn = 256;

// Works on its own copy, so family and size are kept and just the weight changes.
QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

}  // namespace

// The widgets are built before the view registers as listener, because the callbacks use the
// header, the list and the actions without checking that they exist.
VariableBrowserView::VariableBrowserView(VariableBrowserModel& model)
    : QWidget(nullptr, Qt::Window), model_(model), place_(this, WindowId::kIdentData, true) {
  // The same name place_ gets from the window id. ShowPlaced() reads it back from the object name,
  // so the two must agree.
  setObjectName(Info(WindowId::kIdentData).name);
  setWindowTitle("Variables and constants");
  BuildControls();
  resize(900, 480);
  setMinimumSize(560, 340);
  // A plain QWidget, unlike a QDialog, does nothing on Escape, so the key is sent down the path of
  // the Cancel button.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { model_.ButtonClicked(C::kCancel); });
  model_.SetPlace(&place_);
  model_.SetListener(this);
}

// The model holds pointers to this view and to its place_; both are withdrawn before the members
// are destroyed.
VariableBrowserView::~VariableBrowserView() {
  model_.SetListener(nullptr);
  model_.SetPlace(nullptr);
}

// Creates the widget and files it under the control's enum value, which is how Widget() and
// ControlsChanged() find it later. A control never passed through here keeps a null slot.
template <typename W>
W* VariableBrowserView::Add(IdentDataControl control, QWidget* parent) {
  auto* widget = new W(parent);
  widget->setObjectName(QString::fromLatin1(Info(control).name));
  widgets_[static_cast<size_t>(control)] = widget;
  return widget;
}

QLabel* VariableBrowserView::AddLabel(IdentDataControl control, QWidget* parent) {
  QLabel* label = Add<QLabel>(control, parent);
  label->setText(Q(Info(control).caption));
  return label;
}

LineList* VariableBrowserView::List() const {
  return dynamic_cast<LineList*>(Widget(C::kIdentList));
}

void VariableBrowserView::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  // The result has one entry per command in enum order, separators included, so actions_ can be
  // indexed by the command's value.
  actions_ = BuildWindowMenu<IdentDataCommand>(
      bar, kIdentDataCommandCount, [this](IdentDataCommand c) { model_.MenuChosen(c); },
      [this] { model_.MenuOpened(); });
  outer->setMenuBar(bar);
  auto* body = new QHBoxLayout();
  body->addWidget(BuildList(), 1);
  auto* side = new QVBoxLayout();
  side->addWidget(BuildChoices());
  side->addStretch(1);
  side->addWidget(BuildButtons());
  body->addLayout(side);
  outer->addLayout(body, 1);
}

QWidget* VariableBrowserView::BuildList() {
  auto* block = new QWidget(this);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  LineList* list = Add<LineList>(C::kIdentList, block);
  headers_ = new ColumnHeaders(block, list);
  // Each header is paired with its column's start in dialog units: 0, 100, 164 and 256.
  for (auto [header, units] : {std::pair{C::kLabel15, 0}, std::pair{C::kTypeLabel, kTypeColumn},
                               std::pair{C::kDataLabel, kDataColumn},
                               std::pair{C::kFileLabel, kFileColumn}}) {
    QLabel* h = AddLabel(header, headers_);
    h->setFont(Bold(h->font()));
    headers_->Add(h, units);
  }
  dynamic_cast<QLabel*>(Widget(C::kLabel15))->setBuddy(list);
  headers_->setFixedHeight(headers_->sizeHint().height() + 2);
  layout->addWidget(headers_);
  layout->addWidget(list, 1);
  QLabel* count = AddLabel(C::kListCount, block);
  count->setContentsMargins(0, 4, 0, 0);
  layout->addWidget(count);
  // A selection set by a redraw must not reach the model as a click, hence the check of updating_.
  list->on_selected = [this](int row) {
    if (!updating_) model_.ListClicked(row);
  };
  list->on_activated = [this](int row) { model_.ListActivated(row); };
  return block;
}

QWidget* VariableBrowserView::BuildChoices() {
  auto* block = new QWidget(this);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  for (size_t i = 0; i < std::size(kIdentDataFilters); ++i) {
    const C id = kIdentDataFilters[i];
    // With i counted from 0, the gap falls before the boxes 2, 4 and so on.
    if (i > 0 && i % 2 == 0) layout->addSpacing(6);  // between the pairs
    auto* box = Add<QCheckBox>(id, block);
    box->setText(Q(Info(id).caption));
    // `clicked` comes from the user alone, whereas `toggled` would also fire when
    // ControlsChanged() sets the box and would send the model's own state back to it.
    connect(box, &QCheckBox::clicked, this,
            [this, id](bool checked) { model_.CheckClicked(id, checked); });
    layout->addWidget(box);
  }
  auto* frame = Add<QGroupBox>(C::kFrame1, block);
  frame->setTitle(Q(Info(C::kFrame1).caption));
  auto* options = new QHBoxLayout(frame);
  // Captured by value, so the name option keeps 0 and the file option 1 although the counter moves
  // on.
  int sort_by = 0;
  for (C id : {C::kSortByName, C::kSortByFile}) {
    auto* option = Add<QRadioButton>(id, frame);
    option->setText(Q(Info(id).caption));
    connect(option, &QRadioButton::clicked, this,
            [this, sort_by] { model_.SortClicked(sort_by); });
    options->addWidget(option);
    ++sort_by;
  }
  layout->addSpacing(6);
  layout->addWidget(frame);
  return block;
}

QWidget* VariableBrowserView::BuildButtons() {
  auto* block = new QWidget(this);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  for (C id : {C::kShowDecl, C::kShowCalledBy, C::kReport, C::kCancel}) {
    if (id == C::kCancel) layout->addSpacing(8);
    auto* button = Add<QPushButton>(id, block);
    button->setText(Q(Info(id).caption));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] { model_.ButtonClicked(id); });
    layout->addWidget(button);
  }
  auto* update = Add<QCheckBox>(C::kUpdateIt, block);
  update->setText(Q(Info(C::kUpdateIt).caption));
  update->setVisible(Info(C::kUpdateIt).visible);
  // `toggled` also fires when code sets the box, so ControlsChanged() leaves this one alone.
  connect(update, &QCheckBox::toggled, this, [this] { model_.UpdateItChanged(); });
  return block;
}

// ---- what the model says

void VariableBrowserView::Loaded() {
  // The order matters: polishing settles the fonts and activating the layout settles the sizes,
  // even if the window has not been shown yet. Only then can the headers be arranged and their
  // positions handed to the model.
  ensurePolished();
  if (layout()) layout()->activate();
  headers_->Arrange();
  model_.SetHeaderPositions(headers_->Positions(), headers_->AverageCharWidth());
}

void VariableBrowserView::Refilled() {
  ControlsChanged();
  // ControlsChanged() clears the flag on its way out, so it has to be raised again for the list.
  updating_ = true;
  List()->ShowList(model_.List());
  updating_ = false;
}

void VariableBrowserView::ControlsChanged() {
  updating_ = true;
  for (int i = 0; i < kIdentDataControlCount; ++i) {
    const C id = static_cast<C>(i);
    QWidget* w = Widget(id);
    if (!w || id == C::kUpdateIt) continue;
    const PartState& state = model_.Control(id);
    w->setEnabled(state.enabled);
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
      box->setChecked(model_.Checked(id));
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
      // Qt refuses to uncheck the checked button of an exclusive group. Going from name to file,
      // the false for name may be ignored, but the true for file then unchecks it.
      option->setChecked(model_.Checked(id));
    } else if (id == C::kListCount) {
      static_cast<QLabel*>(w)->setText(Q(state.caption));
    }
  }
  MenusChanged();
  updating_ = false;
}

// Moves the selection without refilling the rows. The menu follows, since the model may enable
// other commands for another row.
void VariableBrowserView::SelectionChanged() {
  updating_ = true;
  List()->ShowSelection(model_.List());
  updating_ = false;
  MenusChanged();
}

void VariableBrowserView::MenusChanged() {
  for (int i = 0; i < kIdentDataCommandCount; ++i) {
    if (QAction* a = actions_[i]) a->setEnabled(model_.Menu(static_cast<IdentDataCommand>(i)).enabled);
  }
}

void VariableBrowserView::Shown() {
  // `gray` is asked at each showing, so a changed setting takes effect the next time; left unset,
  // it counts as false.
  const uint32_t color = IdentDataBackColor(gray && gray());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, VbColor(color));
  setPalette(pal);
  setAutoFillBackground(true);
  ShowPlaced(this, true);
  // ShowPlaced() has already shown the window; this brings it to the front if it was open behind
  // others.
  raise();
  activateWindow();
}

// The view is hidden, not destroyed, and can be shown again.
void VariableBrowserView::Unloaded() { hide(); }

bool VariableBrowserView::RunListSelect(ListSelectModel& dialog) {
  // The qualifier is needed: inside the class the plain name finds this member, not the free
  // function.
  gui::RunListSelect(this, dialog);  // the model reads the answer from it
  return true;
}

bool VariableBrowserView::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) model_.Activated();
  return QWidget::event(event);
}

// The close is accepted whatever Unload() does, so the model cannot keep the window open.
void VariableBrowserView::closeEvent(QCloseEvent* event) {
  model_.Unload();
  event->accept();
}

}  // namespace quillon::gui

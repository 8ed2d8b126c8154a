// Widgets of the procedure details window and their binding to the model.
#include "gui/procedure_details_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/column_headers.h"
#include "gui/line_list.h"
#include "gui/text.h"
#include "gui/window_menu.h"
#include "shell/colors.h"
#include "shell/main_window_ids.h"

namespace quillon::gui {

namespace {

using C = ProcDataControl;

// Columns of the three lists in dialog units: Type and File; the history's
// file name stands in the second column.
constexpr int kTypeColumn = 120, kFileColumn = 180;

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

}  // namespace

ProcedureDetailsView::ProcedureDetailsView(ProcedureDetailsModel& model)
    : QWidget(nullptr, Qt::Window), model_(model), place_(this, WindowId::kProcData, true) {
  setObjectName(Info(WindowId::kProcData).name);
  // The widgets come before the listener, since the callbacks use the header strips and the lists
  // at once.
  BuildControls();
  resize(640, 600);
  setMinimumSize(460, 420);
  model_.SetPlace(&place_);
  model_.SetListener(this);
}

ProcedureDetailsView::~ProcedureDetailsView() {
  // The model holds pointers to this view and its place and must let go of both before they are
  // destroyed.
  model_.SetListener(nullptr);
  model_.SetPlace(nullptr);
}

// Files the widget under its control id; its parent owns it. An id that is never added stays null,
// which Refilled tests for.
template <typename W>
W* ProcedureDetailsView::Add(ProcDataControl control, QWidget* parent) {
  auto* widget = new W(parent);
  widget->setObjectName(QString::fromLatin1(Info(control).name));
  widgets_[static_cast<size_t>(control)] = widget;
  return widget;
}

QLabel* ProcedureDetailsView::AddLabel(ProcDataControl control, QWidget* parent) {
  QLabel* label = Add<QLabel>(control, parent);
  // This is the fixed caption. Refilled later replaces it with the model's text for the same
  // control.
  label->setText(Q(Info(control).caption));
  return label;
}

LineList* ProcedureDetailsView::List(ProcDataControl list) const {
  // LineList declares no Q_OBJECT, so qobject_cast cannot tell it from a plain QListView. The
  // result is null for a control that is not a list or has no widget.
  return dynamic_cast<LineList*>(Widget(list));
}

void ProcedureDetailsView::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  actions_ = BuildWindowMenu<ProcDataCommand>(
      bar, kProcDataCommandCount, [this](ProcDataCommand c) { model_.MenuChosen(c); },
      [this] { model_.MenuOpened(); });
  outer->setMenuBar(bar);
  outer->addWidget(BuildHead());
  // The three blocks have the same stretch factor and share the spare height equally. This one
  // must be built first, because BuildListBlock takes the first strip as the measure for the tab
  // stops.
  outer->addWidget(BuildListBlock(C::kLabel1, C::kCalledByList,
                                  {{C::kNameLabel, 0}, {C::kTypeLabel, kTypeColumn},
                                   {C::kFileLabel, kFileColumn}}),
                   1);
  outer->addWidget(BuildListBlock(C::kLabel12, C::kCallsList,
                                  {{C::kLabel11, 0}, {C::kLabel9, kTypeColumn},
                                   {C::kLabel8, kFileColumn}}),
                   1);
  outer->addWidget(
      BuildListBlock(C::kLabel13, C::kHistoryList, {{C::kLabel14, 0}, {C::kLabel16, kTypeColumn}}),
      1);
  outer->addWidget(BuildButtons());
}

QWidget* ProcedureDetailsView::BuildHead() {
  auto* head = new QWidget(this);
  auto* grid = new QGridLayout(head);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(AddLabel(C::kFileNameLabel, head), 0, 0);
  QLabel* name = AddLabel(C::kProcName, head);
  name->setFont(Bold(name->font()));
  grid->addWidget(name, 0, 1, 1, 5);
  grid->addWidget(AddLabel(C::kLabel10, head), 1, 0);
  auto* file = Add<QPushButton>(C::kFilename, head);
  file->setAutoDefault(false);
  connect(file, &QPushButton::clicked, this, [this] { model_.ButtonClicked(C::kFilename); });
  auto* file_row = new QHBoxLayout();
  file_row->addWidget(file);
  file_row->addStretch(1);
  grid->addLayout(file_row, 1, 1, 1, 5);
  grid->addWidget(AddLabel(C::kDeclarationLabel, head), 2, 0);
  QLabel* declaration = AddLabel(C::kDeclaration, head);
  declaration->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  declaration->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Plain text keeps Qt from reading characters such as "<" in a declaration as markup.
  declaration->setTextFormat(Qt::PlainText);
  declaration->setMinimumWidth(100);
  grid->addWidget(declaration, 2, 1, 1, 5);
  // Caption and value take turns: the captions land in columns 0, 2 and 4, the values in 1, 3 and
  // 5. That makes six columns, which is why the rows above span five from column 1 on.
  int column = 0;
  for (auto [caption, value] : {std::pair{C::kLabel7, C::kCodeLines},
                                std::pair{C::kLabel2, C::kComplexity}, std::pair{C::kLabel6, C::kDead}}) {
    grid->addWidget(AddLabel(caption, head), 3, column++);
    QLabel* v = AddLabel(value, head);
    v->setFont(Bold(v->font()));
    v->setMinimumWidth(50);
    grid->addWidget(v, 3, column++);
  }
  grid->setColumnStretch(5, 1);
  return head;
}

QWidget* ProcedureDetailsView::BuildListBlock(
    ProcDataControl caption, ProcDataControl list,
    std::vector<std::pair<ProcDataControl, int>> headers) {
  auto* block = new QWidget(this);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->setSpacing(0);
  QLabel* label = AddLabel(caption, block);
  layout->addWidget(label);
  LineList* view = Add<LineList>(list, block);
  // Only a mark at the very start of the caption makes the label the list's access key.
  if (Info(caption).caption[0] == '&') label->setBuddy(view);
  auto* strip = new ColumnHeaders(block, view);
  for (auto [header, units] : headers) {
    QLabel* h = AddLabel(header, strip);
    h->setFont(Bold(h->font()));
    // The offset is in dialog units, not pixels; the strip turns it into a position when Loaded
    // has it arranged.
    strip->Add(h, units);
  }
  // The height is taken after the labels are in, because the hint is to cover their bold font.
  strip->setFixedHeight(strip->sizeHint().height() + 2);
  layout->addWidget(strip);
  layout->addWidget(view, 1);
  if (!first_headers_) first_headers_ = strip;
  headers_.push_back(strip);
  view->on_selected = [this, list](int row) {
    // ShowList and ShowSelection move the current row as well. The flag keeps those moves from
    // going back to the model as clicks.
    if (!updating_) model_.ListClicked(list, row);
  };
  view->on_activated = [this, list](int row) { model_.ListActivated(list, row); };
  return block;
}

QWidget* ProcedureDetailsView::BuildButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 0);
  for (C id : {C::kBack, C::kShowHypertext, C::kReport, C::kCancel}) {
    // The stretch goes in just before the last button, which sets it apart at the right edge.
    if (id == C::kCancel) layout->addStretch(1);
    auto* button = Add<QPushButton>(id, row);
    button->setText(Q(Info(id).caption));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] { model_.ButtonClicked(id); });
    layout->addWidget(button);
  }
  auto* update = Add<QCheckBox>(C::kUpdateIt, row);
  update->setText(Q(Info(C::kUpdateIt).caption));
  update->setVisible(Info(C::kUpdateIt).visible);
  connect(update, &QCheckBox::toggled, this, [this] { model_.UpdateItChanged(); });
  return row;
}

// ---- what the model says

// The tab stops of all three lists come from TypeLabel and FileLabel.
void ProcedureDetailsView::Loaded() {
  // Before the first showing neither fonts nor geometry are final. Polishing settles the font,
  // activating the layout settles the sizes, and only then can the strips be arranged and
  // measured; in another order the positions would rest on provisional values.
  ensurePolished();
  if (layout()) layout()->activate();
  for (ColumnHeaders* strip : headers_) strip->Arrange();
  model_.SetHeaderPositions(first_headers_->Positions(), first_headers_->AverageCharWidth());
}

void ProcedureDetailsView::Refilled() {
  // Filling the lists sets their selection too, so the guard spans the whole refill.
  updating_ = true;
  setWindowTitle(Q(model_.Caption()));
  for (int i = 0; i < kProcDataControlCount; ++i) {
    const C id = static_cast<C>(i);
    QWidget* w = Widget(id);
    // The check box is left out and keeps the state and visibility it has.
    if (!w || id == C::kUpdateIt) continue;
    const PartState& state = model_.Control(id);
    w->setVisible(state.visible);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      label->setText(Q(state.caption));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      button->setText(Q(state.caption));
    }
  }
  // The result of List() is not tested here, so each id in kProcDataLists must have been built as
  // a LineList.
  for (C list : kProcDataLists) List(list)->ShowList(model_.List(list));
  MenusChanged();
  updating_ = false;
}

void ProcedureDetailsView::SelectionChanged(ProcDataControl list) {
  updating_ = true;
  if (LineList* view = List(list)) view->ShowSelection(model_.List(list));
  updating_ = false;
}

void ProcedureDetailsView::MenusChanged() {
  for (int i = 0; i < kProcDataCommandCount; ++i) {
    if (QAction* a = actions_[i]) a->setEnabled(model_.Menu(static_cast<ProcDataCommand>(i)).enabled);
  }
}

void ProcedureDetailsView::Shown() {
  // The callback is optional and is asked at each showing, so a changed setting takes effect the
  // next time the window is shown. Without it the window counts as not gray.
  const uint32_t color = DetailWindowBackColor(gray && gray());
  QPalette pal = palette();
  pal.setColor(QPalette::Window,
               color == kColorSystemWindow ? QPalette().color(QPalette::Window) : VbColor(color));
  setPalette(pal);
  setAutoFillBackground(true);
  show();
  raise();
  activateWindow();
}

void ProcedureDetailsView::Unloaded() { hide(); }

void ProcedureDetailsView::closeEvent(QCloseEvent* event) {
  // Unload lets the model end its use of the window before the close is accepted. The view itself
  // lives on, hidden, for the next procedure.
  model_.Unload();
  event->accept();
}

}  // namespace quillon::gui

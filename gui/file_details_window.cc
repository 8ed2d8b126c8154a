// Widgets of the file details window and their binding to the model.
#include "gui/file_details_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/column_headers.h"
#include "gui/line_list.h"
#include "gui/text.h"
#include "gui/window_menu.h"
#include "gui/window_places.h"
#include "shell/colors.h"

namespace quillon::gui {

namespace {

using C = FileDataControl;

// Builds the widgets of the file details window and keeps them in step with the model. Each widget
// is registered under its control id, so a redraw can walk the ids and fetch each state from the
// model. Clicks and menu choices go to the model as ids, and changes come back through the
// listener methods. While those redraw lists, `updating_` keeps the resulting selection signals
// from returning as clicks. `headers_` ties each list to its column strip, whose measured
// positions `Loaded` hands to the model.
QString ObjectName(C control) { return QString::fromLatin1(Info(control).name); }

// Works on a copy, so the caller has to set the result on its widget; family and size stay as they
// were.
QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

}  // namespace

// The model gets its pointers last, since callbacks such as `Refilled` use the icon and the lists
// without checking that they exist. The model is only referenced and has to outlive the view,
// whose destructor still calls it.
FileDetailsView::FileDetailsView(FileDetailsModel& model, std::string data_dir)
    : QWidget(nullptr, Qt::Window),
      model_(model),
      data_dir_(std::move(data_dir)),
      place_(this, WindowId::kFileData, true) {
  setObjectName(Info(WindowId::kFileData).name);
  BuildControls();
  resize(660, 640);
  model_.SetPlace(&place_);
  model_.SetListener(this);
}

// Clears both pointers the model holds before `place_` and the widgets are destroyed.
FileDetailsView::~FileDetailsView() {
  model_.SetListener(nullptr);
  model_.SetPlace(nullptr);
}

// The parent owns the widget; `widgets_` only refers to it. An id may be added once: a second
// widget would take over the slot, and `Refilled` would no longer reach the first.
template <typename W>
W* FileDetailsView::Add(FileDataControl control, QWidget* parent) {
  auto* widget = new W(parent);
  widget->setObjectName(ObjectName(control));
  widgets_[static_cast<size_t>(control)] = widget;
  return widget;
}

// The caption from the control table stands until `Refilled` puts in the model's.
QLabel* FileDetailsView::AddLabel(FileDataControl control, QWidget* parent) {
  QLabel* label = Add<QLabel>(control, parent);
  label->setText(Q(Info(control).caption));
  return label;
}

// Gives null for a control that was not built or is not a `LineList`.
LineList* FileDetailsView::List(FileDataControl list) const {
  return dynamic_cast<LineList*>(Widget(list));
}

void FileDetailsView::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  actions_ = BuildWindowMenu<FileDataCommand>(
      bar, kFileDataCommandCount, [this](FileDataCommand c) { model_.MenuChosen(c); },
      [this] { model_.MenuOpened(); });
  outer->setMenuBar(bar);
  outer->addWidget(BuildHead());
  // Has to precede the list blocks, which store their strips here by index. Entries of lists
  // without a strip stay null.
  headers_.assign(std::size(kFileDataLists), nullptr);
  // The last arguments share out the height: three parts here, two for each of the next two blocks
  // and one for the dependencies.
  outer->addWidget(BuildListBlock(C::kLabel1, C::kProcList,
                                  {{C::kNameLabel, 0}, {C::kTypeLabel, 95}, {C::kLinesLabel, 165},
                                   {C::kComplexityLabel, 195}, {C::kDeadLabel, 248}},
                                  C::kLabel17),
                   3);
  outer->addWidget(BuildListBlock(C::kLabel2, C::kIdentList,
                                  {{C::kLabel15, 0}, {C::kIDeclLabel, 90}, {C::kIDeadLabel, 235}},
                                  C::kLabel16),
                   2);
  // Passing the same control as caption and decoration means no decoration; `BuildListBlock` then
  // creates the label once.
  outer->addWidget(BuildListBlock(C::kCtrlLabel, C::kCtrlList,
                                  {{C::kLabel9, 0}, {C::kCClassLabel, 100}, {C::kCEventsLabel, 175}},
                                  C::kCtrlLabel),
                   2);
  outer->addWidget(BuildDependencies(), 1);
  outer->addWidget(BuildButtons());
}

// Icon, kind and names, then code lines, size and version.
QWidget* FileDetailsView::BuildHead() {
  auto* head = new QWidget(this);
  auto* grid = new QGridLayout(head);
  grid->setContentsMargins(0, 0, 0, 0);
  QLabel* icon = Add<QLabel>(C::kFileIcon, head);
  icon->setFixedSize(36, 36);
  icon->setAlignment(Qt::AlignCenter);
  grid->addWidget(icon, 0, 0, 2, 1);
  grid->addWidget(AddLabel(C::kFileNameLabel, head), 0, 1);
  QLabel* form_name = AddLabel(C::kFormName, head);
  form_name->setFont(Bold(form_name->font()));
  grid->addWidget(form_name, 0, 2, 1, 5);
  grid->addWidget(AddLabel(C::kFormNameLabel, head), 1, 1);
  QLabel* filename = AddLabel(C::kFilename, head);
  filename->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(filename, 1, 2, 1, 5);
  // Captions land in columns 1, 3 and 5 and their values in 2, 4 and 6. The file and form names
  // above span columns 2 to 6 to match.
  int column = 1;
  for (auto [caption, value] : {std::pair{C::kLabel7, C::kCodeLines}, std::pair{C::kLabel8, C::kSize},
                                std::pair{C::kLabel10, C::kVersion}}) {
    grid->addWidget(AddLabel(caption, head), 2, column++);
    QLabel* v = AddLabel(value, head);
    v->setMinimumWidth(60);
    grid->addWidget(v, 2, column++);
  }
  grid->setColumnStretch(6, 1);
  return head;
}

// Stacks a caption row, a strip of column headers and the list, and connects the list to the
// model. The number with each header is its position in the strip's units.
QWidget* FileDetailsView::BuildListBlock(FileDataControl caption, FileDataControl list,
                                         std::vector<std::pair<FileDataControl, int>> headers,
                                         FileDataControl decoration) {
  auto* block = new QWidget(this);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->setSpacing(0);
  auto* top = new QHBoxLayout();
  QLabel* label = AddLabel(caption, block);
  top->addWidget(label);
  top->addStretch(1);
  // A second `AddLabel` for the same id would replace the caption's entry in `widgets_`.
  if (decoration != caption) {
    QLabel* deco = AddLabel(decoration, block);
    QFont serif("Times New Roman");
    serif.setStyleHint(QFont::Serif);
    serif.setItalic(true);
    // Relative to the caption: 10 points there give 12 here.
    serif.setPointSizeF(label->font().pointSizeF() * 1.2);
    deco->setFont(serif);
    top->addWidget(deco);
  }
  layout->addLayout(top);
  LineList* view = Add<LineList>(list, block);
  // Lets the caption's mnemonic, if it has one, move the focus to the list.
  label->setBuddy(view);
  auto* strip = new ColumnHeaders(block, view);
  for (auto [header, units] : headers) {
    QLabel* h = AddLabel(header, strip);
    h->setFont(Bold(h->font()));
    strip->Add(h, units);
  }
  // With the strip's height fixed, spare height goes to the list.
  strip->setFixedHeight(strip->sizeHint().height() + 2);
  layout->addWidget(strip);
  layout->addWidget(view, 1);
  // `Loaded` walks `kFileDataLists` with the same index, so the strip has to sit at its list's
  // position.
  for (size_t i = 0; i < std::size(kFileDataLists); ++i) {
    if (kFileDataLists[i] == list) headers_[i] = strip;
  }
  view->on_selected = [this, list](int row) {
    // `ShowList` and `ShowSelection` can change the selection as well; only the user's own changes
    // may count as clicks.
    if (!updating_) model_.ListClicked(list, row);
  };
  view->on_activated = [this, list](int row) { model_.ListActivated(list, row); };
  return block;
}

// Two lists side by side, connected like those of `BuildListBlock` but without header strips, so
// they add nothing to `headers_`.
QWidget* FileDetailsView::BuildDependencies() {
  auto* block = new QWidget(this);
  auto* grid = new QGridLayout(block);
  grid->setContentsMargins(0, 4, 0, 0);
  int column = 0;
  for (auto [caption, list] :
       {std::pair{C::kLabel19, C::kCallsList}, std::pair{C::kLabel18, C::kCalledByList}}) {
    QLabel* label = AddLabel(caption, block);
    LineList* view = Add<LineList>(list, block);
    label->setBuddy(view);
    grid->addWidget(label, 0, column);
    grid->addWidget(view, 1, column++);
    view->on_selected = [this, list](int row) {
      if (!updating_) model_.ListClicked(list, row);
    };
    view->on_activated = [this, list](int row) { model_.ListActivated(list, row); };
  }
  return block;
}

QWidget* FileDetailsView::BuildButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 0);
  for (C id : {C::kHyperTextButton, C::kProcDetails, C::kReport, C::kCancel}) {
    // The stretch pushes this button to the right edge, away from the others.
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

// The tab stops follow the headers as the window first lays them out.
void FileDetailsView::Loaded() {
  // Positions can be measured only after fonts are applied and the layout has run, and the window
  // may not have been shown yet. Both are therefore forced here, before the strips are arranged
  // and read.
  ensurePolished();
  if (layout()) layout()->activate();
  for (size_t i = 0; i < std::size(kFileDataLists); ++i) {
    if (!headers_[i]) continue;
    headers_[i]->Arrange();
    model_.SetHeaderPositions(kFileDataLists[i], headers_[i]->Positions(),
                              headers_[i]->AverageCharWidth());
  }
}

// Redraws everything from the model. The flag is set before the first change and cleared after the
// last, so no list signal in between reaches `ListClicked`.
void FileDetailsView::Refilled() {
  updating_ = true;
  setWindowTitle(Q(model_.Caption()));
  for (int i = 0; i < kFileDataControlCount; ++i) {
    const C id = static_cast<C>(i);
    QWidget* w = Widget(id);
    // Ids without a widget are skipped.
    if (!w || id == C::kUpdateIt) continue;
    const PartState& state = model_.Control(id);
    // The icon is a label too, but setting text on it would remove its pixmap.
    if (auto* label = qobject_cast<QLabel*>(w); label && id != C::kFileIcon) {
      label->setText(Q(state.caption));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      button->setText(Q(state.caption));
    }
  }
  auto* icon = static_cast<QLabel*>(Widget(C::kFileIcon));
  QPixmap own;
  const std::string& bytes = model_.OwnIcon();
  // The file's own icon is used only if Qt can decode it; empty or unreadable bytes lead to the
  // icon of the file's kind from `data_dir_`.
  if (!bytes.empty() &&
      own.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()))) {
    icon->setPixmap(own);
  } else {
    icon->setPixmap(QPixmap(QString::fromStdString(data_dir_ + "/" + Info(model_.Icon()).file)));
  }
  icon->setToolTip(Info(model_.Icon()).name);
  // The pointer is not checked, so each entry of `kFileDataLists` needs a list made in
  // `BuildControls`.
  for (C list : kFileDataLists) List(list)->ShowList(model_.List(list));
  MenusChanged();
  updating_ = false;
}

// Leaves the list's lines alone and redraws only the selection, under the same guard as
// `Refilled`.
void FileDetailsView::SelectionChanged(FileDataControl list) {
  updating_ = true;
  if (LineList* view = List(list)) view->ShowSelection(model_.List(list));
  updating_ = false;
}

void FileDetailsView::MenusChanged() {
  for (int i = 0; i < kFileDataCommandCount; ++i) {
    // `actions_` is indexed by command and may hold null.
    if (QAction* a = actions_[i]) a->setEnabled(model_.Menu(static_cast<FileDataCommand>(i)).enabled);
  }
}

// An unset `gray` counts as false. The system window colour is a marker, not a colour to convert;
// it is read from a fresh palette because `pal` still holds the colour of the last showing.
void FileDetailsView::ApplyLook() {
  const uint32_t color = DetailWindowBackColor(gray && gray());
  QPalette pal = palette();
  pal.setColor(QPalette::Window,
               color == kColorSystemWindow ? QPalette().color(QPalette::Window) : VbColor(color));
  setPalette(pal);
  setAutoFillBackground(true);
}

void FileDetailsView::Shown() {
  ApplyLook();
  ShowPlaced(this, true);
  raise();
  activateWindow();
}

// Only hides the window, so the same view can be shown again. The focus moves to the main window
// only on request and if the callback is set.
void FileDetailsView::Unloaded(bool focus_main) {
  hide();
  if (focus_main && focus_main_window) focus_main_window();
}

void FileDetailsView::closeEvent(QCloseEvent* event) {
  // Closing from the window frame has to reach the model too, or it would still count the window
  // as loaded.
  model_.Unload();
  event->accept();
}

}  // namespace quillon::gui

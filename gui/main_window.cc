// Widgets of the main window and their binding to the model.
#include "gui/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/text.h"

namespace quillon::gui {

namespace {

// A caption with access-key marks as a label without a buddy shows it.
QString PlainCaption(const std::string& caption) {
  // An access-key mark is dropped and the character after it copied as it stands: "&File" gives
  // "File", "A && B" gives "A & B". An ampersand at the very end has nothing to mark and is kept.
  QString text = Q(caption);
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

QString ObjectName(ControlId control) { return QString::fromLatin1(Info(control).name); }
QString ObjectName(CommandId item) { return QString::fromLatin1(Info(item).name); }

}  // namespace

MainWindow::MainWindow(MainWindowModel& model) : model_(model) {
  setObjectName(Info(WindowId::kQuillon).name);
  BuildMenus();
  BuildControls();
  // The tick only hands the current time to the model. The timer is not started here; SyncTimer
  // does that when the model asks for an interval.
  connect(&interrupt_, &QTimer::timeout, this,
          [this] { model_.TimerTick(std::chrono::steady_clock::now()); });
  // The listener is set only after all widgets exist, because the callbacks use the lists, the
  // gauge and the button groups without testing them for null. RefreshAll then fetches whatever
  // state the model already had.
  model_.SetListener(this);
  RefreshAll();
}

// ---- menus

void MainWindow::BuildMenus() {
  for (const MenuItem& top : model_.Menus()) {
    QMenu* menu = menuBar()->addMenu(Q(top.caption));
    AddMenu(menu, top);
  }
}

// Enters a menu under its command twice. The menu itself is found when F1 comes with nothing
// highlighted, its menuAction when it is the highlighted entry of the menu above. AddMenu and
// AddMenuItems call each other, so submenus may nest to any depth.
void MainWindow::AddMenu(QMenu* menu, const MenuItem& item) {
  menu->setObjectName(ObjectName(item.command));
  // The menu's own action is kept, so that MenusChanged can hide or disable a whole menu like a
  // single item.
  actions_[static_cast<size_t>(item.command)] = menu->menuAction();
  menus_[menu] = item.command;
  menus_[menu->menuAction()] = item.command;
  menu->installEventFilter(this);
  connect(menu, &QMenu::aboutToShow, this,
          [this, command = item.command] { model_.MenuOpened(command); });
  AddMenuItems(menu, item.items);
}

void MainWindow::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    const size_t index = static_cast<size_t>(item.command);
    if (item.IsSeparator()) {
      // A separator is kept by its command too, since MenusChanged may have to hide it. It gets no
      // handler and no entry for F1.
      actions_[index] = menu->addSeparator();
      continue;
    }
    if (!item.items.empty()) {
      AddMenu(menu->addMenu(Q(item.caption)), item);
      continue;
    }
    QAction* action = menu->addAction(Q(item.caption));
    action->setObjectName(ObjectName(item.command));
    action->setCheckable(item.checkable);
    if (item.radio) {
      // One group per menu; the model still says which item is checked.
      QActionGroup*& group = radio_groups_[menu];
      // The lookup makes a null entry for a new menu, and the reference lets the first radio item
      // store the group there. Later radio items of the same menu find it and join.
      if (!group) group = new QActionGroup(menu);
      group->addAction(action);
    }
    if (!item.key.empty()) action->setShortcut(QKeySequence(Q(item.key)));
    actions_[index] = action;
    menus_[action] = item.command;
    // Qt has already toggled a checkable item when triggered arrives, so MenusChanged puts back
    // the check marks the model wants. That cannot come round again, as setChecked emits toggled
    // and not triggered. The exit test stands last because the chosen command may have asked for
    // the exit.
    connect(action, &QAction::triggered, this, [this, command = item.command] {
      model_.MenuChosen(command);
      MenusChanged();
      CloseIfExitPending();
    });
  }
}

void MainWindow::MenusChanged() {
  // A lambda cannot call itself by name, hence the std::function held by reference. The walk
  // covers submenus at every depth, even below a hidden menu.
  std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
      if (QAction* a = Action(item.command)) {
        a->setVisible(item.visible);
        a->setEnabled(item.enabled);
        if (a->isCheckable()) a->setChecked(item.checked);
      }
      walk(item.items);
    }
  };
  walk(model_.Menus());
}

// ---- controls

template <typename W>
W* MainWindow::Add(ControlId control, QWidget* parent) {
  // The Qt parent owns the widget; widgets_ only points to it. A second widget added under the
  // same id would take the first one's place there, and the first would no longer be refreshed.
  auto* widget = new W(parent);
  widget->setObjectName(ObjectName(control));
  widgets_[static_cast<size_t>(control)] = widget;
  return widget;
}

// The label is entered in the map and also watched, since a QLabel has no click signal:
// eventFilter sees the mouse release and looks up here which control it belongs to.
QLabel* MainWindow::AddStatisticLabel(ControlId control, QWidget* parent) {
  QLabel* label = AddLabel(control, parent);
  statistic_labels_[label] = control;
  label->installEventFilter(this);
  label->setCursor(Qt::WhatsThisCursor);
  return label;
}

void MainWindow::BuildControls() {
  auto* central = new QWidget(this);
  central->setObjectName("QuillonClient");
  central->setAutoFillBackground(true);
  setCentralWidget(central);
  auto* outer = new QHBoxLayout(central);
  outer->setContentsMargins(0, 0, 6, 6);
  BuildLookBand(central, outer);

  // The grid has two columns: the title spans row 0, the left column and the lists share row 1,
  // and the buttons and the progress line span rows 2 and 3.
  auto* body = new QGridLayout();
  body->setContentsMargins(6, 6, 0, 0);
  outer->addLayout(body, 1);
  BuildTitle(central, body);
  // The panel and the options keep their height; the lists take the rest.
  auto* left_column = new QVBoxLayout();
  body->addLayout(left_column, 1, 0);
  BuildStatistics(central, left_column);
  BuildDestination(central, left_column);
  left_column->addStretch(1);
  BuildLists(central, body);
  BuildButtons(central, body);
  BuildProgress(central, body);
}

// The decorative band of the newer look, hidden by "Dull gray windows".
void MainWindow::BuildLookBand(QWidget* central, QLayout* outer) {
  QLabel* band = AddLabel(ControlId::kW95Picture, central);
  band->setFixedWidth(10);
  band->setStyleSheet(
      "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #000080, stop:1 #1084d0);");
  outer->addWidget(band);
}

void MainWindow::BuildTitle(QWidget* central, QGridLayout* body) {
  auto* head = new QHBoxLayout();
  QLabel* icon = AddLabel(ControlId::kProjectIcon, central);
  icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  head->addWidget(icon);
  QLabel* title = AddLabel(ControlId::kProjectTitle, central);
  QFont title_font = title->font();
  title_font.setBold(true);
  title_font.setPointSizeF(title_font.pointSizeF() * 1.3);
  title->setFont(title_font);
  head->addWidget(title, 1);
  body->addLayout(head, 0, 0, 1, 2);
}

// One row per counter: its caption, its value, its unit if it has one.
void MainWindow::BuildStatistics(QWidget* central, QVBoxLayout* column) {
  auto* stats_box = new QGroupBox(central);
  stats_box->setObjectName("StatisticsPanel");
  auto* stats = new QGridLayout(stats_box);
  for (int row = 0; row < kCounterCount; ++row) {
    // The row number serves as the CounterId, so the ids must run from 0 to kCounterCount - 1
    // without gaps.
    const CounterInfo& counter = Info(static_cast<CounterId>(row));
    stats->addWidget(AddStatisticLabel(counter.caption, stats_box), row, 0);
    QLabel* value = AddStatisticLabel(counter.value, stats_box);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(60);
    stats->addWidget(value, row, 1);
    // A counter without a unit names its value control again as the unit. Adding that would make a
    // second label under the same id and push the value's label out of widgets_.
    if (counter.unit != counter.value) {
      stats->addWidget(AddStatisticLabel(counter.unit, stats_box), row, 2);
    }
  }
  // Column 3 is empty and takes the spare width, which keeps caption, value and unit close
  // together.
  stats->setColumnStretch(3, 1);
  column->addWidget(stats_box);
}

// "Report to:": the five options, the display window numbers right beside
// "&Display:" whichever option is the widest.
void MainWindow::BuildDestination(QWidget* central, QVBoxLayout* column) {
  auto* frame = Add<QGroupBox>(ControlId::kFrame1, central);
  auto* frame_layout = new QVBoxLayout(frame);
  output_group_ = new QButtonGroup(this);
  auto* display_row = new QHBoxLayout();
  display_row->setContentsMargins(0, 0, 0, 0);
  frame_layout->addLayout(display_row);
  for (int i = 0; i < kDestinationOptionCount; ++i) {
    auto* option = Add<QRadioButton>(OutputTypeControl(i), frame);
    // The button id is the model's option index, so idClicked and OutputTypeChanged need no
    // translation.
    output_group_->addButton(option, i);
    if (i == 0) {
      // The first option shares its row with the display numbers; that row was put into the frame
      // beforehand and so stays on top.
      display_row->addWidget(option);
    } else {
      frame_layout->addWidget(option);
    }
  }
  auto* picture1 = Add<QWidget>(ControlId::kPicture1, frame);
  auto* numbers = new QHBoxLayout(picture1);
  numbers->setContentsMargins(0, 0, 0, 0);
  // The numbers have a group of their own, so choosing one does not uncheck the destination. Their
  // ids are 1 to 3, the very numbers the model uses.
  display_group_ = new QButtonGroup(this);
  for (int n = 1; n <= 3; ++n) {
    auto* option = Add<QRadioButton>(DisplayNrControl(n), picture1);
    display_group_->addButton(option, n);
    numbers->addWidget(option);
  }
  display_row->addWidget(picture1);
  display_row->addStretch(1);
  // Clicking the option already selected runs its rule as well; the model
  // then says which option is in force.
  connect(output_group_, &QButtonGroup::idClicked, this, [this](int i) {
    // Checking a button from code does not emit idClicked, so the refresh after the model's
    // decision cannot start another round.
    model_.OutputTypeClicked(i);
    OutputTypeChanged();
  });
  connect(display_group_, &QButtonGroup::idClicked, this, [this](int n) {
    model_.DisplayNrClicked(n);
    DisplayNrChanged();
  });
  column->addWidget(frame);
}

void MainWindow::BuildLists(QWidget* central, QGridLayout* body) {
  auto* lists = new QVBoxLayout();
  QLabel* label1 = AddLabel(ControlId::kLabel1, central);
  file_list_ = Add<TabList>(ControlId::kFileList, central);
  // The buddy does more than move the focus: RefreshControl keeps the access-key mark in a caption
  // only if the label has one.
  label1->setBuddy(file_list_);
  QLabel* label2 = AddLabel(ControlId::kLabel2, central);
  grid_ = Add<TabList>(ControlId::kGrid, central);
  label2->setBuddy(grid_);
  lists->addWidget(label1);
  // The stretch factors 2 and 3 divide the spare height: of 500 spare pixels about 200 go to the
  // file list and 300 to the grid.
  lists->addWidget(file_list_, 2);
  lists->addWidget(label2);
  lists->addWidget(grid_, 3);
  body->addLayout(lists, 1, 1);
  body->setColumnStretch(1, 1);
  body->setRowStretch(1, 1);

  for (ListId id : {ListId::kFileList, ListId::kGrid}) {
    TabList* list = List(id);
    list->installEventFilter(this);
    // A scroll area gets its keys itself but its mouse events on the viewport, so both must be
    // watched.
    list->viewport()->installEventFilter(this);
    list->setMinimumWidth(320);
    // This signal also comes when code moves the current row, hence the test of updating_. Without
    // it the model's own selection would return to it as a click.
    connect(list, &QListWidget::currentRowChanged, this, [this, id](int r) {
      if (!updating_) model_.ListClicked(id, r);
    });
    // A click on the row that is already current changes no row and is reported only here. A click
    // on another row can reach ListClicked through both signals.
    connect(list, &QListWidget::itemClicked, this, [this, id, list](QListWidgetItem* item) {
      if (!updating_) model_.ListClicked(id, list->row(item));
    });
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, id](QListWidgetItem*) { model_.ListDoubleClicked(id); });
  }
}

void MainWindow::BuildButtons(QWidget* central, QGridLayout* body) {
  auto* buttons = new QHBoxLayout();
  for (ControlId id : {ControlId::kShowIdentDet, ControlId::kShowProcDet, ControlId::kShowFileDet,
                       ControlId::kShowHypertext}) {
    auto* button = Add<QPushButton>(id, central);
    connect(button, &QPushButton::clicked, this, [this, id] { model_.ButtonClicked(id); });
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  body->addLayout(buttons, 2, 0, 1, 2);
}

// Phase, time, Stop, gauge.
void MainWindow::BuildProgress(QWidget* central, QGridLayout* body) {
  auto* progress = new QHBoxLayout();
  progress->addWidget(AddLabel(ControlId::kLabel12, central));
  QLabel* phase = AddLabel(ControlId::kPhaseNr, central);
  phase->setMinimumWidth(30);
  progress->addWidget(phase);
  progress->addSpacing(12);
  progress->addWidget(AddLabel(ControlId::kLabel11, central));
  QLabel* time = AddLabel(ControlId::kTimeLabel, central);
  time->setMinimumWidth(50);
  progress->addWidget(time);
  auto* stop = Add<QPushButton>(ControlId::kStopButton, central);
  // Stop comes and goes with the analysis; its place stays, so the gauge
  // does not jump aside.
  QSizePolicy keep = stop->sizePolicy();
  // Hidden widgets normally give up their space in a layout; this policy makes the layout go on
  // reserving it.
  keep.setRetainSizeWhenHidden(true);
  stop->setSizePolicy(keep);
  connect(stop, &QPushButton::clicked, this,
          [this] { model_.ButtonClicked(ControlId::kStopButton); });
  progress->addWidget(stop);
  gauge_ = Add<GaugeWidget>(ControlId::kGauge, central);
  progress->addWidget(gauge_, 1);
  body->addLayout(progress, 3, 0, 1, 2);
}

void MainWindow::RefreshControl(ControlId control) {
  QWidget* w = Widget(control);
  // RefreshAll runs through all ids, and an id for which no widget was built has a null entry.
  if (!w) return;
  const ControlState& c = model_.Control(control);
  w->setVisible(c.visible);
  w->setEnabled(c.enabled);
  if (auto* label = qobject_cast<QLabel*>(w)) {
    // These two show a picture, not their caption.
    if (control != ControlId::kW95Picture && control != ControlId::kProjectIcon) {
      // With a buddy, Qt turns the mark into an underlined access key. Without one it would show
      // the ampersand itself, so the mark is taken out first.
      label->setText(label->buddy() ? Q(c.caption) : PlainCaption(c.caption));
    }
    QPalette pal = label->palette();
    // kColorWindowText stands for the window's own text colour and is not a colour value to
    // convert. The label's palette is changed in this one role and keeps the others.
    pal.setColor(QPalette::WindowText, c.color == kColorWindowText
                                           ? palette().color(QPalette::WindowText)
                                           : VbColor(c.color));
    label->setPalette(pal);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(Q(c.caption));
  } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
    box->setTitle(Q(c.caption));
  }
}

// The order within a list matters: tab stops first, then the old lines go so that none appears
// twice, then the new ones come, and the selection is last because its row must exist.
// GaugeChanged also starts the timer if the model already wants it.
void MainWindow::RefreshAll() {
  for (int i = 0; i < kControlCount; ++i) RefreshControl(static_cast<ControlId>(i));
  OutputTypeChanged();
  DisplayNrChanged();
  for (ListId id : {ListId::kFileList, ListId::kGrid}) {
    TabStopsChanged(id);
    ListCleared(id);
    for (const ListItem& item : model_.Items(id)) List(id)->AddLine(item.text, item.data);
    SelectionChanged(id);
  }
  MenusChanged();
  CaptionChanged();
  GaugeChanged();
  ColorsChanged();
}

// Brings the timer in line with the model; it is called after control and gauge changes. A running
// timer is left alone, because start() would begin the interval anew and frequent calls could put
// the tick off again and again. Interval 0 means no timer.
void MainWindow::SyncTimer() {
  int interval = model_.TimerInterval();
  if (interval > 0 && !interrupt_.isActive()) {
    interrupt_.start(interval);
  } else if (interval == 0 && interrupt_.isActive()) {
    interrupt_.stop();
  }
}

void MainWindow::ControlChanged(ControlId control) {
  RefreshControl(control);
  SyncTimer();
}

void MainWindow::OutputTypeChanged() {
  // An unknown id yields no button, and the old choice stays. Checking one button unchecks the
  // others through the exclusive group.
  if (QAbstractButton* b = output_group_->button(model_.SelectedOutputType())) {
    b->setChecked(true);
  }
}

void MainWindow::DisplayNrChanged() {
  if (QAbstractButton* b = display_group_->button(model_.DisplayNr())) b->setChecked(true);
}

void MainWindow::TabStopsChanged(ListId list) { List(list)->SetTabStops(model_.TabStops(list)); }

// The model must have added the line before it calls this, and must call once for each line: only
// the last item is read, and back() needs a list that is not empty.
void MainWindow::ListAppended(ListId list) {
  const ListItem& item = model_.Items(list).back();
  List(list)->AddLine(item.text, item.data);
}

void MainWindow::ListRowChanged(ListId list, int row) {
  // The row must exist in the model. Only the text is handed over, not the item data.
  List(list)->SetLine(row, model_.Items(list)[row].text);
}

void MainWindow::ListCleared(ListId list) {
  // Clearing the widget drops its current row and signals that, which must not pass for a user's
  // choice. The flag is no counter, so guarded sections must not be nested: the inner one would
  // lift the guard of the outer.
  updating_ = true;
  List(list)->clear();
  updating_ = false;
}

void MainWindow::SelectionChanged(ListId list) {
  updating_ = true;
  TabList* view = List(list);
  int row = model_.Selection(list);
  // Row -1 means no selection: there is then no current row, the highlight is cleared, and
  // item(-1) gives null, so nothing is scrolled.
  view->setCurrentRow(row);
  if (row < 0) view->clearSelection();
  if (QListWidgetItem* item = view->item(row)) view->scrollToItem(item);
  updating_ = false;
}

void MainWindow::GaugeChanged() {
  gauge_->SetState(model_.Gauge());
  SyncTimer();
}

void MainWindow::CaptionChanged() { setWindowTitle(Q(model_.Caption())); }

void MainWindow::FocusRequested(ListId list) { List(list)->setFocus(); }

void MainWindow::ColorsChanged() {
  QPalette pal = centralWidget()->palette();
  // The colour goes to the central widget, which BuildControls told to fill its own background.
  pal.setColor(QPalette::Window, VbColor(model_.BackgroundColor()));
  centralWidget()->setPalette(pal);
  RefreshControl(ControlId::kW95Picture);
}

void MainWindow::CloseIfExitPending() {
  // close() leads to closeEvent, so an exit from the menu passes the same question to the model as
  // the close box.
  if (model_.ExitDue()) close();
}

// ---- events

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // F1 on a highlighted menu item opens its help topic.
  if (auto* menu = qobject_cast<QMenu*>(watched)) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      QAction* active = menu->activeAction();
      // With nothing highlighted the menu itself is looked up, which gives the topic of the whole
      // menu. F1 is consumed even if nothing is found.
      auto it = menus_.find(active ? static_cast<QObject*>(active) : menu);
      menu->close();
      if (it != menus_.end()) model_.HelpOnMenuItem(it->second);
      return true;
    }
    return false;
  }
  for (ListId id : {ListId::kFileList, ListId::kGrid}) {
    TabList* list = List(id);
    // The statistic labels are watched before BuildLists runs, so an event may arrive while the
    // list pointers are still null.
    if (!list) continue;
    if (watched == list && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // The model decides whether the key is used up. If it returns false, the list handles the
        // key as usual.
        return model_.ListKeyPressed(id, ListKey::kEnter);
      }
      if (key->key() == Qt::Key_H && (key->modifiers() & Qt::ControlModifier)) {
        return model_.ListKeyPressed(id, ListKey::kCtrlH);
      }
    }
    if (watched == list->viewport()) {
      if (event->type() != QEvent::MouseButtonPress &&
          event->type() != QEvent::MouseButtonRelease &&
          event->type() != QEvent::MouseButtonDblClick) {
        return false;
      }
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Left-button events go on to the list, which selects and emits its click signals.
      if (mouse->button() != Qt::RightButton && mouse->button() != Qt::MiddleButton) return false;
      // Only the left button selects; the others act on the selection.
      if (event->type() == QEvent::MouseButtonRelease) {
        model_.ListMouseReleased(id, mouse->button() == Qt::RightButton ? MouseButton::kRight
                                                                        : MouseButton::kMiddle);
      }
      return true;
    }
  }
  // The release of any button counts on a statistic label, unlike on the lists.
  if (event->type() == QEvent::MouseButtonRelease) {
    auto it = statistic_labels_.find(watched);
    if (it != statistic_labels_.end()) {
      model_.StatisticClicked(it->second);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The model is asked once. After it agrees the flag is set before on_exit runs, so if the exit
  // sequence closes this window again, that close is accepted without a second question or a
  // second run.
  if (!closing_) {
    if (!model_.RequestExit()) {
      event->ignore();
      return;
    }
    closing_ = true;
    if (on_exit) on_exit();
  }
  event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (isMinimized()) {
      // Without the other_windows callback the model gets an empty list, and only this window is
      // concerned.
      model_.Minimized(other_windows ? other_windows() : std::vector<ProgramWindow*>{});
    } else if (change->oldState() & Qt::WindowMinimized) {
      model_.Restored();
    }
  }
  QMainWindow::changeEvent(event);
}

}  // namespace quillon::gui

// Widgets of the main window and their binding to the model.
#include "gui/main_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/text.h"

namespace quillon::gui {

namespace {

// A caption with access-key marks as a label without a buddy shows it.
QString PlainCaption(const std::string& caption) {
  QString text = Q(caption);
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

bool IsCheckable(const std::string& name) {
  return name.rfind("mOptionsDblClick", 0) == 0 || name.rfind("mOutputSwitch", 0) == 0 ||
         name == "mEnhancedDisplay" || name == "mGray" || name == "mOutputUseWord";
}

}  // namespace

MainWindow::MainWindow(MainWindowModel& model) : model_(model) {
  setObjectName("Quillon");
  BuildMenus();
  BuildControls();
  connect(&interrupt_, &QTimer::timeout, this,
          [this] { model_.TimerTick(std::chrono::steady_clock::now()); });
  model_.SetListener(this);
  RefreshAll();
}

QAction* MainWindow::Action(const std::string& item) const {
  auto it = actions_.find(item);
  return it == actions_.end() ? nullptr : it->second;
}

QWidget* MainWindow::Widget(const std::string& control) const {
  auto it = widgets_.find(control);
  return it == widgets_.end() ? nullptr : it->second;
}

// ---- menus

void MainWindow::BuildMenus() {
  for (const MenuItem& top : model_.Menus()) {
    QMenu* menu = menuBar()->addMenu(Q(top.caption));
    menu->setObjectName(QString::fromStdString(top.name));
    actions_[top.name] = menu->menuAction();
    menus_[menu] = top.name;
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, [this, name = top.name] { model_.MenuOpened(name); });
    AddMenuItems(menu, top.items);
  }
}

void MainWindow::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) {
      actions_[item.name] = menu->addSeparator();
      continue;
    }
    if (!item.items.empty()) {
      QMenu* sub = menu->addMenu(Q(item.caption));
      sub->setObjectName(QString::fromStdString(item.name));
      actions_[item.name] = sub->menuAction();
      menus_[sub] = item.name;
      sub->installEventFilter(this);
      connect(sub, &QMenu::aboutToShow, this,
              [this, name = item.name] { model_.MenuOpened(name); });
      AddMenuItems(sub, item.items);
      continue;
    }
    QAction* action = menu->addAction(Q(item.caption));
    action->setObjectName(QString::fromStdString(item.name));
    action->setCheckable(IsCheckable(item.name));
    if (item.key == "Ctrl+F") action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    if (item.key == "F1") action->setShortcut(QKeySequence(Qt::Key_F1));
    actions_[item.name] = action;
    connect(action, &QAction::triggered, this, [this, name = item.name] {
      if (name == "mFileExit") {
        close();
      } else {
        model_.MenuChosen(name);
      }
      MenusChanged();
      CloseIfExitPending();
    });
  }
}

void MainWindow::MenusChanged() {
  std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
      if (QAction* a = Action(item.name)) {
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

QLabel* MainWindow::AddLabel(const std::string& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromStdString(name));
  widgets_[name] = label;
  return label;
}

void MainWindow::BuildControls() {
  auto* central = new QWidget(this);
  central->setObjectName("QuillonClient");
  central->setAutoFillBackground(true);
  setCentralWidget(central);
  auto* outer = new QHBoxLayout(central);
  outer->setContentsMargins(0, 0, 6, 6);

  // The decorative band of the newer look, hidden by "Dull gray windows".
  auto* w95 = new QLabel(central);
  w95->setObjectName("W95Picture");
  w95->setFixedWidth(10);
  w95->setStyleSheet(
      "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #000080, stop:1 #1084d0);");
  widgets_["W95Picture"] = w95;
  outer->addWidget(w95);

  auto* body = new QGridLayout();
  body->setContentsMargins(6, 6, 0, 0);
  outer->addLayout(body, 1);

  // Project title and icon.
  auto* head = new QHBoxLayout();
  QLabel* icon = AddLabel("ProjectIcon", central);
  icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  head->addWidget(icon);
  QLabel* title = AddLabel("ProjectTitle", central);
  QFont title_font = title->font();
  title_font.setBold(true);
  title_font.setPointSizeF(title_font.pointSizeF() * 1.3);
  title->setFont(title_font);
  head->addWidget(title, 1);
  body->addLayout(head, 0, 0, 1, 2);

  // Statistics panel.
  auto* stats_box = new QGroupBox(central);
  stats_box->setObjectName("StatisticsPanel");
  auto* stats = new QGridLayout(stats_box);
  int row = 0;
  for (const StatisticRow& r : StatisticRows()) {
    QLabel* caption = AddLabel(r.labels[0], stats_box);
    QLabel* value = AddLabel(r.counter, stats_box);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(60);
    stats->addWidget(caption, row, 0);
    stats->addWidget(value, row, 1);
    for (QLabel* l : {caption, value}) {
      l->installEventFilter(this);
      l->setCursor(Qt::WhatsThisCursor);
    }
    if (r.counter == "SourceSize") {
      QLabel* kb = AddLabel("kbSourceSize", stats_box);
      kb->installEventFilter(this);
      kb->setCursor(Qt::WhatsThisCursor);
      stats->addWidget(kb, row, 2);
    }
    ++row;
  }
  stats->setColumnStretch(3, 1);
  body->addWidget(stats_box, 1, 0);

  // Report destination.
  auto* frame = new QGroupBox(central);
  frame->setObjectName("Frame1");
  widgets_["Frame1"] = frame;
  auto* frame_layout = new QGridLayout(frame);
  output_group_ = new QButtonGroup(this);
  for (int i = 0; i <= 4; ++i) {
    std::string name = "OutputType(" + std::to_string(i) + ")";
    auto* option = new QRadioButton(frame);
    option->setObjectName(QString::fromStdString(name));
    widgets_[name] = option;
    output_group_->addButton(option, i);
    frame_layout->addWidget(option, i, 0);
  }
  auto* picture1 = new QWidget(frame);
  picture1->setObjectName("Picture1");
  widgets_["Picture1"] = picture1;
  auto* numbers = new QHBoxLayout(picture1);
  numbers->setContentsMargins(0, 0, 0, 0);
  display_group_ = new QButtonGroup(this);
  for (int n = 1; n <= 3; ++n) {
    std::string name = "DisplayNr(" + std::to_string(n) + ")";
    auto* option = new QRadioButton(picture1);
    option->setObjectName(QString::fromStdString(name));
    widgets_[name] = option;
    display_group_->addButton(option, n);
    numbers->addWidget(option);
  }
  frame_layout->addWidget(picture1, 0, 1);
  frame_layout->setColumnStretch(2, 1);
  // Clicking the option already selected runs its rule as well.
  connect(output_group_, &QButtonGroup::idClicked, this, [this](int i) {
    model_.OutputTypeClicked(i);
    ControlChanged("OutputType");
  });
  connect(display_group_, &QButtonGroup::idClicked, this, [this](int n) {
    model_.DisplayNrClicked(n);
    ControlChanged("DisplayNr");
  });
  body->addWidget(frame, 2, 0);

  // The two lists.
  auto* lists = new QVBoxLayout();
  QLabel* label1 = AddLabel("Label1", central);
  file_list_ = new TabList(central);
  file_list_->setObjectName("FileList");
  widgets_["FileList"] = file_list_;
  label1->setBuddy(file_list_);
  QLabel* label2 = AddLabel("Label2", central);
  grid_ = new TabList(central);
  grid_->setObjectName("Grid");
  widgets_["Grid"] = grid_;
  label2->setBuddy(grid_);
  lists->addWidget(label1);
  lists->addWidget(file_list_, 2);
  lists->addWidget(label2);
  lists->addWidget(grid_, 3);
  body->addLayout(lists, 1, 1, 2, 1);
  body->setColumnStretch(1, 1);
  body->setRowStretch(1, 1);
  body->setRowStretch(2, 1);

  for (ListId id : {ListId::kFileList, ListId::kGrid}) {
    TabList* list = List(id);
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    list->setMinimumWidth(320);
    connect(list, &QListWidget::currentRowChanged, this, [this, id](int r) {
      if (!updating_) model_.ListClicked(id, r);
    });
    connect(list, &QListWidget::itemClicked, this, [this, id, list](QListWidgetItem* item) {
      if (!updating_) model_.ListClicked(id, list->row(item));
    });
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, id](QListWidgetItem*) { model_.ListDoubleClicked(id); });
  }

  // Buttons.
  auto* buttons = new QHBoxLayout();
  for (const char* name : {"ShowIdentDet", "ShowProcDet", "ShowFileDet", "ShowHypertext"}) {
    auto* button = new QPushButton(central);
    button->setObjectName(name);
    widgets_[name] = button;
    connect(button, &QPushButton::clicked, this, [this, n = std::string(name)] {
      model_.ButtonClicked(n);
    });
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  body->addLayout(buttons, 3, 0, 1, 2);

  // Progress: phase, time, Stop, gauge.
  auto* progress = new QHBoxLayout();
  progress->addWidget(AddLabel("Label12", central));
  QLabel* phase = AddLabel("PhaseNr", central);
  phase->setMinimumWidth(30);
  progress->addWidget(phase);
  progress->addSpacing(12);
  progress->addWidget(AddLabel("Label11", central));
  QLabel* time = AddLabel("TimeLabel", central);
  time->setMinimumWidth(50);
  progress->addWidget(time);
  auto* stop = new QPushButton(central);
  stop->setObjectName("StopButton");
  widgets_["StopButton"] = stop;
  connect(stop, &QPushButton::clicked, this, [this] { model_.ButtonClicked("StopButton"); });
  progress->addWidget(stop);
  gauge_ = new GaugeWidget(central);
  widgets_["Gauge"] = gauge_;
  progress->addWidget(gauge_, 1);
  body->addLayout(progress, 4, 0, 1, 2);
}

void MainWindow::RefreshControl(const std::string& name) {
  if (name == "OutputType") {
    if (QAbstractButton* b = output_group_->button(model_.SelectedOutputType())) {
      b->setChecked(true);
    }
    return;
  }
  if (name == "DisplayNr") {
    if (QAbstractButton* b = display_group_->button(model_.DisplayNr())) b->setChecked(true);
    return;
  }
  if (name == "FileList" || name == "Grid") {
    ListId id = name == "FileList" ? ListId::kFileList : ListId::kGrid;
    List(id)->SetTabStops(model_.TabStops(id));
  }
  QWidget* w = Widget(name);
  if (!w) return;
  const ControlState& c = model_.Control(name);
  w->setVisible(c.visible);
  w->setEnabled(c.enabled);
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (name != "W95Picture" && name != "ProjectIcon") {
      label->setText(label->buddy() ? Q(c.caption) : PlainCaption(c.caption));
    }
    QPalette pal = label->palette();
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

void MainWindow::RefreshAll() {
  for (const auto& [name, widget] : widgets_) RefreshControl(name);
  RefreshControl("OutputType");
  RefreshControl("DisplayNr");
  for (ListId id : {ListId::kFileList, ListId::kGrid}) {
    ListCleared(id);
    for (const ListItem& item : model_.Items(id)) List(id)->AddLine(item.text, item.data);
    SelectionChanged(id);
  }
  MenusChanged();
  CaptionChanged();
  GaugeChanged();
  ColorsChanged();
}

void MainWindow::SyncTimer() {
  int interval = model_.TimerInterval();
  if (interval > 0 && !interrupt_.isActive()) {
    interrupt_.start(interval);
  } else if (interval == 0 && interrupt_.isActive()) {
    interrupt_.stop();
  }
}

void MainWindow::ControlChanged(const std::string& name) {
  RefreshControl(name);
  SyncTimer();
}

void MainWindow::ListAppended(ListId list) {
  const ListItem& item = model_.Items(list).back();
  List(list)->AddLine(item.text, item.data);
}

void MainWindow::ListRowChanged(ListId list, int row) {
  List(list)->SetLine(row, model_.Items(list)[row].text);
}

void MainWindow::ListCleared(ListId list) {
  updating_ = true;
  List(list)->clear();
  updating_ = false;
}

void MainWindow::SelectionChanged(ListId list) {
  updating_ = true;
  TabList* view = List(list);
  int row = model_.Selection(list);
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
  pal.setColor(QPalette::Window, VbColor(model_.BackgroundColor()));
  centralWidget()->setPalette(pal);
  RefreshControl("W95Picture");
}

void MainWindow::CloseIfExitPending() {
  if (model_.ExitPending() && !model_.Control("StopButton").enabled) close();
}

// ---- events

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // F1 on a highlighted menu item opens its help topic.
  if (auto* menu = qobject_cast<QMenu*>(watched)) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      QAction* active = menu->activeAction();
      std::string name = active ? active->objectName().toStdString() : menus_[menu];
      if (active && active->menu()) name = active->menu()->objectName().toStdString();
      menu->close();
      model_.HelpOnMenuItem(name);
      return true;
    }
    return false;
  }
  for (ListId id : {ListId::kFileList, ListId::kGrid}) {
    TabList* list = List(id);
    if (!list) continue;
    if (watched == list && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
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
      if (mouse->button() != Qt::RightButton && mouse->button() != Qt::MiddleButton) return false;
      // Only the left button selects; the others act on the selection.
      if (event->type() == QEvent::MouseButtonRelease) {
        model_.ListMouseReleased(id, mouse->button() == Qt::RightButton ? MouseButton::kRight
                                                                        : MouseButton::kMiddle);
      }
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (auto* label = qobject_cast<QLabel*>(watched)) {
      model_.StatisticClicked(label->objectName().toStdString());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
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
      model_.Minimized(other_windows ? other_windows() : std::vector<ProgramWindow*>{});
    } else if (change->oldState() & Qt::WindowMinimized) {
      model_.Restored();
    }
  }
  QMainWindow::changeEvent(event);
}

}  // namespace quillon::gui

// The view of the main window `Quillon`: widgets bound to MainWindowModel.
// It forwards clicks, keys and menu choices and redraws from the model.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <map>

#include "browse/main_window_model.h"
#include "gui/gauge_widget.h"
#include "gui/tab_list.h"

class QAction;
class QMenu;

namespace quillon::gui {

class MainWindow : public QMainWindow, public MainWindowListener {
 public:
  explicit MainWindow(MainWindowModel& model);

  // The other windows of the program, for minimising them with this one.
  std::function<std::vector<ProgramWindow*>()> other_windows;
  // The exit sequence, run once the window may close.
  std::function<void()> on_exit;

  TabList* List(ListId list) { return list == ListId::kFileList ? file_list_ : grid_; }
  QAction* Action(const std::string& item) const;
  QWidget* Widget(const std::string& control) const;
  // Closes the window when an exit was asked for during the analysis.
  void CloseIfExitPending();

  // MainWindowListener
  void ControlChanged(const std::string& name) override;
  void ListAppended(ListId list) override;
  void ListRowChanged(ListId list, int row) override;
  void ListCleared(ListId list) override;
  void SelectionChanged(ListId list) override;
  void GaugeChanged() override;
  void MenusChanged() override;
  void CaptionChanged() override;
  void FocusRequested(ListId list) override;
  void ColorsChanged() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
  void BuildControls();
  QLabel* AddLabel(const std::string& name, QWidget* parent);
  void RefreshControl(const std::string& name);
  void RefreshAll();
  void SyncTimer();

  MainWindowModel& model_;
  std::map<std::string, QAction*> actions_;
  std::map<QMenu*, std::string> menus_;
  std::map<std::string, QWidget*> widgets_;
  QButtonGroup* output_group_ = nullptr;
  QButtonGroup* display_group_ = nullptr;
  TabList* file_list_ = nullptr;
  TabList* grid_ = nullptr;
  GaugeWidget* gauge_ = nullptr;
  QTimer interrupt_;  // `Interrupt`, the elapsed-time tick
  bool updating_ = false;
  bool closing_ = false;
};

}  // namespace quillon::gui

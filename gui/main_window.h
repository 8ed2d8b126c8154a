// The view of the main window `Quillon`: widgets bound to MainWindowModel.
// It forwards clicks, keys and menu choices and redraws from the model.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <map>

#include "browse/main_window_model.h"
#include "gui/gauge_widget.h"
#include "gui/tab_list.h"

class QAction;
class QActionGroup;
class QGridLayout;
class QMenu;
class QVBoxLayout;

namespace quillon::gui {

class MainWindow : public QMainWindow, public MainWindowListener {
 public:
  explicit MainWindow(MainWindowModel& model);

  // The other windows of the program, for minimising them with this one.
  std::function<std::vector<ProgramWindow*>()> other_windows;
  // The exit sequence, run once the window may close.
  std::function<void()> on_exit;

  TabList* List(ListId list) { return list == ListId::kFileList ? file_list_ : grid_; }
  QAction* Action(CommandId item) const { return actions_[static_cast<size_t>(item)]; }
  QWidget* Widget(ControlId control) const { return widgets_[static_cast<size_t>(control)]; }
  // Closes the window once the model says an exit is due.
  void CloseIfExitPending();

  // MainWindowListener
  void ControlChanged(ControlId control) override;
  void OutputTypeChanged() override;
  void DisplayNrChanged() override;
  void TabStopsChanged(ListId list) override;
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
  void AddMenu(QMenu* menu, const MenuItem& item);
  void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
  void BuildControls();
  void BuildLookBand(QWidget* central, QLayout* outer);
  void BuildTitle(QWidget* central, QGridLayout* body);
  void BuildStatistics(QWidget* central, QVBoxLayout* column);
  void BuildDestination(QWidget* central, QVBoxLayout* column);
  void BuildLists(QWidget* central, QGridLayout* body);
  void BuildButtons(QWidget* central, QGridLayout* body);
  void BuildProgress(QWidget* central, QGridLayout* body);
  template <typename W>
  W* Add(ControlId control, QWidget* parent);
  QLabel* AddLabel(ControlId control, QWidget* parent) { return Add<QLabel>(control, parent); }
  QLabel* AddStatisticLabel(ControlId control, QWidget* parent);
  void RefreshControl(ControlId control);
  void RefreshAll();
  void SyncTimer();

  MainWindowModel& model_;
  std::array<QAction*, kCommandCount> actions_{};
  std::map<QObject*, CommandId> menus_;  // menus and items, for F1
  std::map<QMenu*, QActionGroup*> radio_groups_;
  std::array<QWidget*, kControlCount> widgets_{};
  std::map<QObject*, ControlId> statistic_labels_;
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

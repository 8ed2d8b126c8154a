// The main window without a toolkit: its controls, menus, the file and
// procedure lists, statistics, gauge, elapsed time, Stop and the output
// options. The analysis writes into it as its observer; the Qt view draws it
// and forwards clicks, keys and menu choices to it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/session.h"
#include "browse/list_box.h"
#include "browse/main_window_actions.h"
#include "browse/main_window_menus.h"
#include "browse/statistics_help.h"
#include "report/destination_choice.h"
#include "shell/colors.h"
#include "shell/main_window_ids.h"
#include "shell/version.h"

namespace quillon {

class Settings;

struct ControlState {
  std::string caption;
  bool visible = true;
  bool enabled = true;
  uint32_t color = kColorWindowText;  // text colour of labels
};

enum class ListKey { kEnter, kCtrlH };
enum class MouseButton { kLeft, kRight, kMiddle };

struct GaugeState {
  int64_t value = 0;
  int64_t maximum = 1;
  std::string text;  // "Ready!" / "User Break" once the bar is cleared
  uint32_t color = kColorBlack;
};

// What changed, so a view redraws only that.
class MainWindowListener {
 public:
  virtual ~MainWindowListener() = default;
  virtual void ControlChanged(ControlId /*control*/) {}
  // The selected "Report to:" option, and the display window number.
  virtual void OutputTypeChanged() {}
  virtual void DisplayNrChanged() {}
  virtual void TabStopsChanged(ListId /*list*/) {}
  virtual void ListAppended(ListId /*list*/) {}
  virtual void ListRowChanged(ListId /*list*/, int /*row*/) {}
  virtual void ListCleared(ListId /*list*/) {}
  virtual void SelectionChanged(ListId /*list*/) {}
  virtual void GaugeChanged() {}
  virtual void MenusChanged() {}
  virtual void CaptionChanged() {}
  virtual void FocusRequested(ListId /*list*/) {}
  virtual void ColorsChanged() {}
};

// The file and procedure detail commands: their window, their report, or
// what the double-click option says.
enum class DetailsMode { kWindow, kReport, kAsDoubleClick };

// Threads: the model belongs to the window's thread. The analysis reaches it
// only as its observer (through a QueuedObserver once the passes leave this
// thread), and Stop and RequestExit ask through RunState::RequestStop. While
// run.AnalysisRunning the model may read from the session run.AnalysisRunning
// and run.StartTime; its lists, counters and gauge are its own copies of what
// the observer told it. The rest of the session changes under the passes, so
// what reads it (the selection's bounds, list clicks, the menus' phase rules,
// the details commands) may run during an analysis only while the passes
// share this thread.
class MainWindowModel : public AnalysisObserver {
 public:
  // output holds the destination and the output options; settings is where
  // the double-click option is kept.
  MainWindowModel(Session& session, MainWindowActions& actions, DestinationChoice& output,
                  const Settings& settings);

  void SetListener(MainWindowListener* listener) { listener_ = listener; }
  Session& session() { return session_; }
  DestinationChoice& output() { return output_; }

  // --- what the view draws
  std::string Caption() const { return caption_; }
  const ControlState& Control(ControlId control) const;
  const std::vector<MenuItem>& Menus() const { return menus_; }
  const MenuItem* Menu(CommandId item) const { return FindMenuItem(menus_, item); }
  const std::vector<ListItem>& Items(ListId list) const;
  int Selection(ListId list) const;  // row, -1 when none
  const GaugeState& Gauge() const { return gauge_; }
  int SelectedOutputType() const { return output_.SelectedOption(); }
  int DisplayNr() const { return output_.display_number(); }
  bool Gray() const { return output_.gray(); }
  uint32_t BackgroundColor() const { return Gray() ? kColorLightGray : kColorLightYellow; }
  // Tab stops of a list in dialog units.
  const std::vector<int>& TabStops(ListId list) const;
  // Interval of the elapsed-time timer in ms; 0 while it is off.
  int TimerInterval() const { return timer_interval_; }
  // Procedure index of the selected Grid line / file index of the selected
  // FileList line; 0 when nothing is selected.
  int32_t SelectedProcedure() const;
  int32_t SelectedFile() const;

  // --- what the user does
  void MenuOpened(CommandId menu);
  void MenuChosen(CommandId item);
  void HelpOnMenuItem(CommandId item);  // F1 on a highlighted item
  void ButtonClicked(ControlId button);
  void StatisticClicked(ControlId label);
  void OutputTypeClicked(int i);
  void DisplayNrClicked(int n);
  void ListClicked(ListId list, int row);
  void ListDoubleClicked(ListId list);
  // True when the key was used and must not reach the list.
  bool ListKeyPressed(ListId list, ListKey key);
  void ListMouseReleased(ListId list, MouseButton button);
  void TimerTick(std::chrono::steady_clock::time_point now);
  void Minimized(const std::vector<ProgramWindow*>& others);
  void Restored();
  // The exit command or closing the window. False while an analysis runs:
  // the analysis is stopped first, and the window closes once ExitDue().
  bool RequestExit();
  // An exit was asked for and no analysis holds it back any more.
  bool ExitDue() const { return exit_pending_ && !session_.run.AnalysisRunning; }

  // --- what start-up sets
  // The check marks of the output options set those options.
  void SetMenuChecked(CommandId item, bool checked);
  void SetGray(bool gray);
  void SetTabStops(ListId list, std::vector<int> stops);
  void ShowDebugDestination(bool visible);
  // Selects a destination option without its click rule (the debug window).
  void SelectDestinationOption(int i);
  void RebuildCaption();

  // The writer moved the destination itself (a redirection, the end of an
  // Editor report).
  void DestinationChanged();
  // A printed report was released: the gauge says where it went, or a
  // message says that it could not be printed.
  void ReportPrinted(const PrintedDocument& document);

  // --- AnalysisObserver
  void PhaseText(const std::string& text) override;
  void GaugeChanged(int64_t value, int64_t maximum) override;
  void GaugeText(const std::string& text) override;
  void Counter(CounterId counter, int64_t value) override;
  void BinaryFilesRed(bool red) override;
  void FileListLine(int32_t file_index, const std::string& line) override;
  void FileListLineChanged(int32_t file_index, const std::string& line) override;
  void ProcedureListLine(int32_t proc_index, const std::string& line) override;
  void ProcedureListCleared() override;
  void FileListCleared() override;
  void ProjectIcon(int32_t file_index) override;
  void AnalysisStarted() override;
  void UnloadOtherWindows() override { actions_.UnloadOtherWindows(); }
  void PhaseReached(int phase) override;
  void AnalysisEnded(bool processed_ok) override;
  void SetEnabled(ControlId control, bool enabled) override;
  void SetVisible(ControlId control, bool visible) override;
  void SetMenuEnabled(CommandId item, bool enabled) override;
  void SetMenuVisible(CommandId item, bool visible) override;
  void Caption(ControlId control, const std::string& text) override;

  int32_t ProjectIconFile() const { return project_icon_file_; }

 private:
  void ApplyEnablingRules();
  bool RuleAllows(EnableRule rule) const;
  void SyncOutputChecks();
  void SyncOptionChecks();
  void ApplyLook();
  void OutputChosen();
  void ChooseDblClick(int i);
  void ChoosePrinterFont();
  void FindProcedure();
  void ShowHelp(int topic);
  void Stop();
  void OpenWindow(WindowKind kind);
  void OpenWindow(WindowKind kind, int32_t file, int32_t proc);
  DetailsMode DoubleClickMode() const;
  void ShowFileDetails(DetailsMode mode);
  void ShowProcedureDetails(DetailsMode mode);
  void ShowHypertext();
  void CallTreeReport(ReportKind kind);
  void Report(ReportKind kind);
  void Tell(const std::string& text);
  void Select(ListId list, int row);
  int RowOf(ListId list, int32_t data) const;
  void MoveGridToFirstProcedure(int32_t file);
  void ProjectFileRead();
  ControlState& Mutable(ControlId control);
  void Notify(ControlId control);

  Session& session_;
  MainWindowActions& actions_;
  DestinationChoice& output_;
  const Settings& settings_;
  MainWindowListener* listener_ = nullptr;
  std::array<ControlState, kControlCount> controls_;
  std::vector<MenuItem> menus_;
  std::vector<ListItem> files_;
  std::vector<ListItem> procs_;
  int file_row_ = -1;
  int proc_row_ = -1;
  std::vector<int> file_stops_;
  std::vector<int> grid_stops_;
  GaugeState gauge_;
  std::string caption_ = kProgramTitle;
  int timer_interval_ = 0;
  bool exit_pending_ = false;
  bool project_loaded_ = false;  // its project file has been read
  int32_t project_icon_file_ = 0;
  std::vector<std::pair<ProgramWindow*, WindowState>> saved_states_;
};

// Where a printed report went, as the gauge says it: "Printed on NAME",
// "Printed to PATH".
std::string PrintedText(const PrintedDocument& document);

// "nn:ss": minutes and seconds of an elapsed time.
std::string ElapsedText(std::chrono::steady_clock::duration elapsed);

}  // namespace quillon

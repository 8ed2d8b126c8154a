// The main window without a toolkit: its controls, menus, the file and
// procedure lists, statistics, gauge, elapsed time and Stop. The analysis
// writes into it as its observer; the Qt view draws it and forwards clicks,
// keys and menu choices to it.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "analysis/session.h"
#include "browse/main_window_actions.h"
#include "browse/main_window_menus.h"
#include "browse/statistics_help.h"

namespace quillon {

// Colours as the program writes them: &HBBGGRR.
constexpr uint32_t kColorOrange = 0x0080FF;
constexpr uint32_t kColorRed = 0x0000FF;
constexpr uint32_t kColorBlack = 0x000000;
constexpr uint32_t kColorLightGray = 0xC0C0C0;
constexpr uint32_t kColorLightYellow = 0xE0FFFF;
constexpr uint32_t kColorWindowText = 0xFFFFFFFF;  // "the window-text colour"

constexpr const char* kProgramTitle = "Quillon 3.0";
constexpr const char* kProgramNameAndVersion = "Quillon 3.0.02 (32-bit)";

struct ControlState {
  std::string caption;
  bool visible = true;
  bool enabled = true;
  uint32_t color = kColorWindowText;  // text colour of labels
};

struct ListItem {
  std::string text;  // TAB-separated columns, code page 1252
  int32_t data = 0;  // index of the table entry the line shows
};

enum class ListId { kFileList, kGrid };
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
  virtual void ControlChanged(const std::string& /*name*/) {}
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
  MainWindowModel(Session& session, MainWindowActions& actions);

  void SetListener(MainWindowListener* listener) { listener_ = listener; }
  Session& session() { return session_; }

  // --- what the view draws
  std::string Caption() const { return caption_; }
  const ControlState& Control(const std::string& name) const;
  const std::vector<MenuItem>& Menus() const { return menus_; }
  const MenuItem* Menu(const std::string& name) const { return FindMenuItem(menus_, name); }
  const std::vector<ListItem>& Items(ListId list) const;
  int Selection(ListId list) const;  // row, -1 when none
  const GaugeState& Gauge() const { return gauge_; }
  int SelectedOutputType() const { return output_type_; }
  int DisplayNr() const { return display_nr_; }
  bool Gray() const { return gray_; }
  uint32_t BackgroundColor() const { return gray_ ? kColorLightGray : kColorLightYellow; }
  // Tab stops of a list in dialog units (FileList, Grid).
  const std::vector<int>& TabStops(ListId list) const;
  // Interval of the elapsed-time timer in ms; 0 while it is off.
  int TimerInterval() const { return timer_interval_; }
  // Procedure index of the selected Grid line / file index of the selected
  // FileList line; 0 when nothing is selected.
  int32_t SelectedProcedure() const;
  int32_t SelectedFile() const;

  // --- what the user does
  void MenuOpened(const std::string& top_menu);
  void MenuChosen(const std::string& item);
  void HelpOnMenuItem(const std::string& item);  // F1 on a highlighted item
  void ButtonClicked(const std::string& button);
  void StatisticClicked(const std::string& label);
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
  // the analysis is stopped first and ExitPending() tells the view to close
  // once it has ended.
  bool RequestExit();
  bool ExitPending() const { return exit_pending_; }

  // --- what start-up sets
  void SetMenuChecked(const std::string& item, bool checked);
  void SetMenuVisible(const std::string& item, bool visible);
  void SetGray(bool gray);
  void SetTabStops(ListId list, std::vector<int> stops);
  void ShowDebugDestination(bool visible);
  void SelectDestinationOption(int i);  // marks an option without its click rule
  void RebuildCaption();

  // --- AnalysisObserver
  void PhaseText(const std::string& text) override;
  void GaugeChanged(int64_t value, int64_t maximum) override;
  void GaugeText(const std::string& text) override;
  void Counter(const std::string& name, int64_t value) override;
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
  void SetEnabled(const std::string& control, bool enabled) override;
  void SetVisible(const std::string& control, bool visible) override;
  void Caption(const std::string& control, const std::string& text) override;

  int32_t ProjectIconFile() const { return project_icon_file_; }

 private:
  void ApplyEnablingRules();
  bool RuleAllows(EnableRule rule) const;
  void SyncOutputChecks();
  void ShowFileDetails(int mode);
  void ShowProcedureDetails(int mode);
  void ShowHypertext();
  void CallTreeReport(ReportKind kind);
  void Select(ListId list, int row);
  int RowOf(ListId list, int32_t data) const;
  void MoveGridToFirstProcedure(int32_t file);
  void ProjectFileRead();
  ControlState& Mutable(const std::string& name);
  void Notify(const std::string& control);

  Session& session_;
  MainWindowActions& actions_;
  MainWindowListener* listener_ = nullptr;
  std::map<std::string, ControlState> controls_;
  std::vector<MenuItem> menus_;
  std::vector<ListItem> files_;
  std::vector<ListItem> procs_;
  int file_row_ = -1;
  int proc_row_ = -1;
  std::vector<int> file_stops_;
  std::vector<int> grid_stops_;
  GaugeState gauge_;
  std::string caption_ = kProgramTitle;
  int output_type_ = 0;
  int display_nr_ = 1;
  bool gray_ = false;
  int timer_interval_ = 0;
  bool exit_pending_ = false;
  bool project_loaded_ = false;  // its project file has been read
  int32_t project_icon_file_ = 0;
  std::vector<std::pair<ProgramWindow*, int>> saved_states_;
};

// "nn:ss": minutes and seconds of an elapsed time.
std::string ElapsedText(std::chrono::steady_clock::duration elapsed);

}  // namespace quillon

// The main window's behaviour: what each control shows, which commands are
// open in which phase of the analysis, and what clicks and keys on the two
// lists do. Commands act on the item data of the selected lines, never on
// their text.
#include "browse/main_window_model.h"

#include <algorithm>

#include "analysis/progress.h"
#include "browse/file_details_dispatch.h"
#include "platform/platform.h"
#include "platform/ui.h"

namespace quillon {

namespace {

struct InitialControl {
  const char* name;
  const char* caption;
  bool visible;
  bool enabled;
};

constexpr InitialControl kControls[] = {
    {"Frame1", "Report to:", true, true},
    {"OutputType(0)", "&Display:", true, true},
    {"OutputType(1)", "Printer", true, true},
    {"OutputType(2)", "F&ile...", true, true},
    {"OutputType(3)", "Editor...", true, true},
    {"OutputType(4)", "De&bug window", false, true},
    {"Picture1", "", true, true},
    {"DisplayNr(1)", "&1", true, true},
    {"DisplayNr(2)", "&2", true, true},
    {"DisplayNr(3)", "&3", true, true},
    {"W95Picture", "", true, true},
    {"ShowIdentDet", "Vars && &consts", true, false},
    {"ShowProcDet", "Procedure Details", true, false},
    {"ShowFileDet", "File Details", true, false},
    {"ShowHypertext", "&Hypertext", true, false},
    {"StopButton", "&Stop", false, false},  // shown only while an analysis runs
    {"Gauge", "", true, true},
    {"PhaseNr", "0/2", true, true},
    {"Label12", "Phase:", true, true},
    {"Label11", "Time:", true, true},
    {"TimeLabel", "", true, true},
    {"Label1", "Fil&es:", true, true},
    {"FileList", "", true, true},
    {"Label2", "&Procedures:", true, true},
    {"Grid", "", true, true},
    {"HiddenList", "", false, true},
    {"ProjectTitle", "", true, true},
    {"ProjectIcon", "", true, true},
    {"Icon_Project", "", false, true},
    {"kbSourceSize", "kB", true, true},
    {"DDE", "DDE", false, true},
};

// Names the analysis uses for menu items, beside the items' own names.
std::string MenuAlias(const std::string& name) {
  if (name == "mOpenProject") return "mFileOpen";
  if (name == "mListProcs") return "mProjectListProcedures";
  return name;
}

// "mOutputSwitch(3)" -> 3 for an item of the named array, else -1.
int ArrayIndex(const std::string& item, const std::string& array) {
  if (item.size() != array.size() + 3 || item.compare(0, array.size(), array) != 0) return -1;
  if (item[array.size()] != '(' || item.back() != ')') return -1;
  char c = item[array.size() + 1];
  return (c >= '0' && c <= '9') ? c - '0' : -1;
}

template <typename F>
void ForEachItem(std::vector<MenuItem>& items, F f) {
  for (MenuItem& m : items) {
    f(m);
    ForEachItem(m.items, f);
  }
}

}  // namespace

std::string ElapsedText(std::chrono::steady_clock::duration elapsed) {
  return ElapsedTimeText(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

MainWindowModel::MainWindowModel(Session& session, MainWindowActions& actions)
    : session_(session), actions_(actions), menus_(BuildMainMenu()) {
  for (const InitialControl& c : kControls) {
    controls_[c.name] = ControlState{c.caption, c.visible, c.enabled, kColorWindowText};
  }
  for (const StatisticRow& row : StatisticRows()) {
    controls_[row.labels[0]].caption = row.caption;
    controls_[row.counter].caption = "0";
  }
  gauge_.color = kColorBlack;
}

const ControlState& MainWindowModel::Control(const std::string& name) const {
  static const ControlState kMissing{};
  auto it = controls_.find(name);
  return it == controls_.end() ? kMissing : it->second;
}

ControlState& MainWindowModel::Mutable(const std::string& name) { return controls_[name]; }

void MainWindowModel::Notify(const std::string& control) {
  if (listener_) listener_->ControlChanged(control);
}

const std::vector<ListItem>& MainWindowModel::Items(ListId list) const {
  return list == ListId::kFileList ? files_ : procs_;
}

int MainWindowModel::Selection(ListId list) const {
  return list == ListId::kFileList ? file_row_ : proc_row_;
}

const std::vector<int>& MainWindowModel::TabStops(ListId list) const {
  return list == ListId::kFileList ? file_stops_ : grid_stops_;
}

int32_t MainWindowModel::SelectedFile() const {
  if (file_row_ < 0 || file_row_ >= static_cast<int>(files_.size())) return 0;
  int32_t f = files_[file_row_].data;
  return (f >= 1 && f <= session_.files.FileCount) ? f : 0;
}

int32_t MainWindowModel::SelectedProcedure() const {
  if (proc_row_ < 0 || proc_row_ >= static_cast<int>(procs_.size())) return 0;
  int32_t p = procs_[proc_row_].data;
  return (p >= 1 && p <= session_.tables.ProcCount) ? p : 0;
}

int MainWindowModel::RowOf(ListId list, int32_t data) const {
  const std::vector<ListItem>& items = Items(list);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].data == data) return static_cast<int>(i);
  }
  return -1;
}

void MainWindowModel::Select(ListId list, int row) {
  int size = static_cast<int>(Items(list).size());
  if (row < -1 || row >= size) row = -1;
  (list == ListId::kFileList ? file_row_ : proc_row_) = row;
  if (listener_) listener_->SelectionChanged(list);
}

// ---- menus

bool MainWindowModel::RuleAllows(EnableRule rule) const {
  const RunState& run = session_.run;
  switch (rule) {
    case EnableRule::kAlways:
      return true;
    case EnableRule::kNotRunning:
      return !run.AnalysisRunning;
    case EnableRule::kPhase1:
      return run.AnalysisPhase >= 1;
    case EnableRule::kPhase2:
      return run.AnalysisPhase >= 2;
    case EnableRule::kGridHasItems:
      return !procs_.empty();
    case EnableRule::kHypertextButton:
      return Control("ShowHypertext").enabled;
  }
  return true;
}

// The rules are applied on every state change as well as when a menu opens,
// so that keyboard shortcuts never reach a command that is closed.
void MainWindowModel::ApplyEnablingRules() {
  bool changed = false;
  ForEachItem(menus_, [&](MenuItem& m) {
    if (m.rule == EnableRule::kAlways) return;
    bool enabled = RuleAllows(m.rule);
    changed |= enabled != m.enabled;
    m.enabled = enabled;
  });
  if (changed && listener_) listener_->MenusChanged();
}

void MainWindowModel::SyncOutputChecks() {
  int destination = actions_.Destination();
  int checked = destination == 5 ? 0 : destination;
  for (int i = 0; i <= 4; ++i) {
    FindMenuItem(menus_, "mOutputSwitch(" + std::to_string(i) + ")")->checked = i == checked;
  }
  if (listener_) listener_->MenusChanged();
}

void MainWindowModel::MenuOpened(const std::string& top_menu) {
  ApplyEnablingRules();
  if (top_menu == "mOptions" || top_menu == "mOutput") SyncOutputChecks();
}

void MainWindowModel::SetMenuChecked(const std::string& item, bool checked) {
  MenuItem* m = FindMenuItem(menus_, item);
  if (!m) return;
  m->checked = checked;
  if (ArrayIndex(item, "mOptionsDblClick") >= 0) {
    int other = 1 - ArrayIndex(item, "mOptionsDblClick");
    FindMenuItem(menus_, "mOptionsDblClick(" + std::to_string(other) + ")")->checked = !checked;
  }
  if (listener_) listener_->MenusChanged();
}

void MainWindowModel::SetMenuVisible(const std::string& item, bool visible) {
  MenuItem* m = FindMenuItem(menus_, item);
  if (!m) return;
  m->visible = visible;
  if (listener_) listener_->MenusChanged();
}

void MainWindowModel::HelpOnMenuItem(const std::string& item) {
  const MenuItem* m = FindMenuItem(menus_, item);
  actions_.ShowHelp(m ? m->help : 0);
}

void MainWindowModel::MenuChosen(const std::string& item) {
  ApplyEnablingRules();
  MenuItem* m = FindMenuItem(menus_, item);
  if (!m || !m->enabled || !m->visible || m->IsSeparator()) return;

  int i;
  if ((i = ArrayIndex(item, "mOutputSwitch")) >= 0) return OutputTypeClicked(i);
  if ((i = ArrayIndex(item, "mOptionsDblClick")) >= 0) {
    SetMenuChecked(item, true);
    actions_.WriteSetting("Options", "DblClick", std::to_string(i));
    return;
  }
  if ((i = ArrayIndex(item, "mProjectTreeType")) >= 0) {
    static constexpr ReportKind kKinds[] = {ReportKind::kCallTreeAll, ReportKind::kCallTreeFile,
                                            ReportKind::kCallTreeProcedure};
    if (i <= 2) CallTreeReport(kKinds[i]);
    return;
  }
  if ((i = ArrayIndex(item, "mViewProcTree")) >= 0) {
    static constexpr WindowKind kKinds[] = {WindowKind::kProcTreeAll, WindowKind::kProcTreeFile,
                                            WindowKind::kProcTreeProcedure};
    if (i <= 2) actions_.OpenWindow(kKinds[i], SelectedFile(), SelectedProcedure());
    return;
  }

  const int32_t f = SelectedFile();
  const int32_t p = SelectedProcedure();
  if (item == "mFileOpen") {
    actions_.OpenProject();
  } else if (item == "mFileConstants") {
    actions_.OpenWindow(WindowKind::kConstantsModule, f, p);
  } else if (item == "mProjectARJ") {
    actions_.OpenWindow(WindowKind::kArchive, f, p);
  } else if (item == "mFileExit") {
    RequestExit();  // the view closes the window when this allows it
  } else if (item == "mProjectFind") {
    int32_t found = actions_.FindProcedure();
    if (found >= 1 && found <= session_.tables.ProcCount) {
      Select(ListId::kGrid, RowOf(ListId::kGrid, found));
      Select(ListId::kFileList, RowOf(ListId::kFileList, session_.tables.Procs[found].FileIndex));
      if (listener_) listener_->FocusRequested(ListId::kGrid);
    }
  } else if (item == "mViewFile") {
    ShowFileDetails(-1);
  } else if (item == "mViewProcedure") {
    ShowProcedureDetails(-1);
  } else if (item == "mViewIdents") {
    actions_.OpenWindow(WindowKind::kVariableBrowser, f, p);
  } else if (item == "mViewComplexity") {
    actions_.OpenWindow(WindowKind::kComplexityList, f, p);
  } else if (item == "mViewLoops") {
    actions_.OpenWindow(WindowKind::kLoopList, f, p);
  } else if (item == "mViewFileTree") {
    actions_.OpenWindow(WindowKind::kFileCallTree, f, p);
  } else if (item == "mProjectHypertext") {
    ShowHypertext();
  } else if (item == "mReportFile") {
    ShowFileDetails(1);
  } else if (item == "mReportProcedure") {
    ShowProcedureDetails(1);
  } else if (item == "mProjectListFiles") {
    actions_.RunReport(ReportKind::kFileList, f, p);
  } else if (item == "mProjectListProcedures") {
    actions_.RunReport(ReportKind::kProcedureList, f, p);
  } else if (item == "mProjectListVars") {
    actions_.RunReport(ReportKind::kVariableList, f, p);
  } else if (item == "mNeedlessGlobals") {
    actions_.RunReport(ReportKind::kNeedlessGlobals, f, p);
  } else if (item == "mReportDLLs") {
    actions_.RunReport(ReportKind::kDllReport, f, p);
  } else if (item == "mProjectProblems") {
    actions_.RunReport(ReportKind::kProblemReport, f, p);
  } else if (item == "mReportProject") {
    actions_.RunReport(ReportKind::kProjectSummary, f, p);
  } else if (item == "mPrinterSetup") {
    actions_.PrinterSetup();
  } else if (item == "mOptionsPrinterFont") {
    actions_.PrinterFont();
  } else if (item == "mEnhancedDisplay") {
    m->checked = !m->checked;
    actions_.EnhancedDisplayChanged(m->checked);
    actions_.WriteSetting("Options", "EnhancedDisplay", m->checked ? "True" : "False");
    int destination = actions_.Destination();
    output_type_ = destination == 5 ? 0 : destination;
    Notify("OutputType");
    if (listener_) listener_->MenusChanged();
  } else if (item == "mGray") {
    SetGray(!m->checked);
    actions_.WriteSetting("Output", "Gray", gray_ ? "1" : "0");
    actions_.GrayChanged(gray_);
  } else if (item == "mOutputUseWord") {
    m->checked = !m->checked;
    actions_.WriteSetting("Output", "WinWord", m->checked ? "True" : "False");
    actions_.WordDialectChanged(m->checked);
    if (listener_) listener_->MenusChanged();
  } else if (item == "mOptionsHypertext") {
    actions_.OpenWindow(WindowKind::kHypertextOptions, f, p);
  } else if (item == "mHelpContents") {
    actions_.ShowHelp(0);
  } else if (item == "mHelpAbout") {
    actions_.OpenWindow(WindowKind::kAbout, f, p);
  }
}

// ---- commands on the selection

// mode: -1 window, 1 report, 0 as the double-click option says.
void MainWindowModel::ShowFileDetails(int mode) {
  if (mode == 0) mode = FindMenuItem(menus_, "mOptionsDblClick(0)")->checked ? 1 : -1;
  int32_t f = SelectedFile();
  if (f == 0) return;
  FileDetailsDispatch dispatch = DispatchFileDetails(session_, f);
  if (dispatch.route == FileDetailsRoute::kMessage) {
    session_.platform.ui->Message(dispatch.message, "", Icon::kInformation, Buttons::kOk);
  } else if (dispatch.route == FileDetailsRoute::kPictureList) {
    actions_.OpenWindow(WindowKind::kPictureList, f, 0);
  } else if (mode == 1) {
    actions_.RunReport(ReportKind::kFileDetails, f, 0);
  } else {
    actions_.OpenWindow(WindowKind::kFileDetails, f, 0);
  }
}

void MainWindowModel::ShowProcedureDetails(int mode) {
  if (mode == 0) mode = FindMenuItem(menus_, "mOptionsDblClick(0)")->checked ? 1 : -1;
  int32_t p = SelectedProcedure();
  if (mode == 1) {
    if (p == 0) {
      session_.platform.ui->Beep();
      return;
    }
    actions_.RunReport(ReportKind::kProcedureDetails, SelectedFile(), p);
  } else {
    actions_.OpenWindow(WindowKind::kProcedureDetails, SelectedFile(), p);
  }
}

void MainWindowModel::ShowHypertext() {
  actions_.OpenWindow(WindowKind::kHypertext, SelectedFile(), SelectedProcedure());
}

void MainWindowModel::CallTreeReport(ReportKind kind) {
  Ui& ui = *session_.platform.ui;
  int32_t f = SelectedFile();
  int32_t p = SelectedProcedure();
  if ((kind == ReportKind::kCallTreeFile && f == 0) ||
      (kind == ReportKind::kCallTreeProcedure && p == 0)) {
    ui.Beep();
    return;
  }
  Hourglass hourglass(ui);
  actions_.RunReport(kind, f, p);
}

void MainWindowModel::ButtonClicked(const std::string& button) {
  if (!Control(button).enabled || !Control(button).visible) return;
  if (button == "StopButton") {
    Mutable("StopButton").enabled = false;
    Notify("StopButton");
    session_.run.RequestStop();
  } else if (button == "ShowIdentDet") {
    actions_.OpenWindow(WindowKind::kVariableBrowser, SelectedFile(), SelectedProcedure());
  } else if (button == "ShowProcDet") {
    ShowProcedureDetails(-1);
  } else if (button == "ShowFileDet") {
    ShowFileDetails(-1);
  } else if (button == "ShowHypertext") {
    ShowHypertext();
  }
}

void MainWindowModel::StatisticClicked(const std::string& label) {
  StatisticHelp help = StatisticHelpFor(label, session_.project.VBVersion);
  if (help.text.empty()) return;
  session_.platform.ui->Message(help.text, "", help.icon, Buttons::kOk);
}

// ---- destination

void MainWindowModel::OutputTypeClicked(int i) {
  if (i < 0 || i > 4) return;
  int destination = actions_.ChooseOutputType(i);
  output_type_ = destination == 5 ? 0 : std::clamp(destination, 0, 4);
  Notify("OutputType");
  SyncOutputChecks();
  if (listener_ && Control("FileList").enabled) listener_->FocusRequested(ListId::kFileList);
}

void MainWindowModel::DisplayNrClicked(int n) {
  if (n < 1 || n > 3) return;
  display_nr_ = n;
  Notify("DisplayNr");
  actions_.DisplayNumberChanged(n);
  OutputTypeClicked(0);
}

void MainWindowModel::SelectDestinationOption(int i) {
  if (i < 0 || i > 4) return;
  output_type_ = i;
  Notify("OutputType");
}

void MainWindowModel::ShowDebugDestination(bool visible) {
  Mutable("OutputType(4)").visible = visible;
  Notify("OutputType(4)");
  SetMenuVisible("mOutputSwitch(4)", visible);
}

void MainWindowModel::SetGray(bool gray) {
  gray_ = gray;
  FindMenuItem(menus_, "mGray")->checked = gray;
  Mutable("W95Picture").visible = !gray;
  Notify("W95Picture");
  if (listener_) {
    listener_->MenusChanged();
    listener_->ColorsChanged();
  }
}

void MainWindowModel::SetTabStops(ListId list, std::vector<int> stops) {
  (list == ListId::kFileList ? file_stops_ : grid_stops_) = std::move(stops);
  Notify(list == ListId::kFileList ? "FileList" : "Grid");
}

void MainWindowModel::RebuildCaption() {
  const std::string& path = session_.project.FileName;
  caption_ = kProgramTitle;
  if (project_loaded_ && !path.empty()) {
    size_t slash = path.find_last_of("/\\");
    caption_ += " - " + (slash == std::string::npos ? path : path.substr(slash + 1));
  }
  if (listener_) listener_->CaptionChanged();
}

// ---- lists

void MainWindowModel::MoveGridToFirstProcedure(int32_t file) {
  if (file < 1 || file > session_.files.FileCount) return;
  const FileRecord& record = session_.files[file];
  int32_t target = 0;
  if (record.IsBasic && !record.IsBinary) {
    target = record.FirstProc;
  } else if (record.IsDeclaredLibrary) {
    for (int32_t i = 1; i <= session_.tables.ProcCount; ++i) {
      if (session_.tables.Procs[i].FileIndex == file) {
        target = i;
        break;
      }
    }
  }
  if (target < 1) return;
  int row = RowOf(ListId::kGrid, target);
  if (row >= 0) Select(ListId::kGrid, row);
}

void MainWindowModel::ListClicked(ListId list, int row) {
  Select(list, row);
  if (list == ListId::kFileList) {
    int32_t f = SelectedFile();
    if (session_.run.AnalysisPhase < 1 || f == 0) return;
    int32_t p = SelectedProcedure();
    if (p == 0 || session_.tables.Procs[p].FileIndex != f) MoveGridToFirstProcedure(f);
  } else {
    int32_t p = SelectedProcedure();
    if (p == 0) return;
    int file_row = RowOf(ListId::kFileList, session_.tables.Procs[p].FileIndex);
    if (file_row >= 0) Select(ListId::kFileList, file_row);
  }
}

void MainWindowModel::ListDoubleClicked(ListId list) {
  if (list == ListId::kFileList) {
    ShowFileDetails(0);
  } else {
    ShowProcedureDetails(0);
  }
}

bool MainWindowModel::ListKeyPressed(ListId list, ListKey key) {
  if (key == ListKey::kEnter) {
    if (list == ListId::kGrid) {
      ShowProcedureDetails(-1);
      return true;
    }
    if (SelectedFile() == 0) return false;
    ShowFileDetails(0);
    return true;
  }
  // Ctrl+H: hypertext of the selected Basic file.
  if (list != ListId::kFileList) return false;
  int32_t f = SelectedFile();
  if (f == 0 || !session_.files[f].IsBasic) return false;
  if (SelectedProcedure() == 0) MoveGridToFirstProcedure(f);
  ShowHypertext();
  return true;
}

void MainWindowModel::ListMouseReleased(ListId list, MouseButton button) {
  if (button == MouseButton::kRight) {
    ShowHypertext();
  } else if (button == MouseButton::kMiddle) {
    CallTreeReport(list == ListId::kFileList ? ReportKind::kCallTreeFile
                                             : ReportKind::kCallTreeProcedure);
  }
}

// ---- time, minimising, exit

void MainWindowModel::TimerTick(std::chrono::steady_clock::time_point now) {
  if (timer_interval_ == 0 || !session_.run.AnalysisRunning) return;
  Mutable("TimeLabel").caption = ElapsedText(now - session_.run.StartTime);
  Notify("TimeLabel");
}

void MainWindowModel::Minimized(const std::vector<ProgramWindow*>& others) {
  saved_states_.clear();
  for (ProgramWindow* w : others) {
    if (!w || !w->IsVisible()) continue;
    saved_states_.emplace_back(w, w->ShowState());
    w->SetShowState(1);
  }
}

void MainWindowModel::Restored() {
  for (auto& [window, state] : saved_states_) window->SetShowState(state);
  saved_states_.clear();
}

// Leaving while the analysis runs would tear the session down under the
// running loop, which is further up this same stack; stop it first instead.
bool MainWindowModel::RequestExit() {
  if (!session_.run.AnalysisRunning) return true;
  session_.run.RequestStop();
  exit_pending_ = true;
  Mutable("StopButton").enabled = false;
  Notify("StopButton");
  return false;
}

// ---- what the analysis shows

void MainWindowModel::PhaseText(const std::string& text) {
  Mutable("PhaseNr").caption = text;
  Notify("PhaseNr");
  if (text == "1/2") ProjectFileRead();
}

// The project file has been read and the first pass begins.
void MainWindowModel::ProjectFileRead() {
  project_loaded_ = true;
  RebuildCaption();
  SetMenuVisible("mView", true);
  SetMenuVisible("mReport", true);
  if (file_row_ < 0 && !files_.empty()) Select(ListId::kFileList, 0);
}

void MainWindowModel::GaugeChanged(int64_t value, int64_t maximum) {
  gauge_.value = value;
  gauge_.maximum = maximum;
  gauge_.text.clear();
  if (listener_) listener_->GaugeChanged();
}

void MainWindowModel::GaugeText(const std::string& text) {
  gauge_.value = 0;
  gauge_.text = text;
  gauge_.color = kColorBlack;
  if (listener_) listener_->GaugeChanged();
}

void MainWindowModel::Counter(const std::string& name, int64_t value) {
  Mutable(name).caption = std::to_string(value);
  Notify(name);
}

void MainWindowModel::BinaryFilesRed(bool red) {
  for (const char* name : {"BinaryFilesLabel", "BinaryFiles"}) {
    Mutable(name).color = red ? kColorRed : kColorWindowText;
    Notify(name);
  }
}

void MainWindowModel::FileListLine(int32_t file_index, const std::string& line) {
  files_.push_back({line, file_index});
  if (listener_) listener_->ListAppended(ListId::kFileList);
}

void MainWindowModel::FileListLineChanged(int32_t file_index, const std::string& line) {
  int row = RowOf(ListId::kFileList, file_index);
  if (row < 0) return;
  files_[row].text = line;
  if (listener_) listener_->ListRowChanged(ListId::kFileList, row);
}

void MainWindowModel::ProcedureListLine(int32_t proc_index, const std::string& line) {
  bool was_empty = procs_.empty();
  procs_.push_back({line, proc_index});
  if (listener_) listener_->ListAppended(ListId::kGrid);
  if (was_empty) ApplyEnablingRules();
}

void MainWindowModel::ProcedureListCleared() {
  procs_.clear();
  proc_row_ = -1;
  if (listener_) listener_->ListCleared(ListId::kGrid);
  ApplyEnablingRules();
}

void MainWindowModel::FileListCleared() {
  files_.clear();
  file_row_ = -1;
  if (listener_) listener_->ListCleared(ListId::kFileList);
}

void MainWindowModel::ProjectIcon(int32_t file_index) {
  project_icon_file_ = file_index;
  Notify("ProjectIcon");
}

void MainWindowModel::AnalysisStarted() {
  exit_pending_ = false;
  gauge_ = GaugeState{0, 1, "", kColorOrange};
  if (listener_) listener_->GaugeChanged();
  timer_interval_ = 1000;
  ControlState& stop = Mutable("StopButton");
  stop.enabled = true;
  stop.visible = true;
  Notify("StopButton");
  ApplyEnablingRules();
}

void MainWindowModel::PhaseReached(int /*phase*/) { ApplyEnablingRules(); }

void MainWindowModel::AnalysisEnded(bool processed_ok) {
  timer_interval_ = 0;
  Mutable("StopButton").enabled = false;
  Notify("StopButton");
  gauge_ = GaugeState{0, gauge_.maximum, processed_ok ? "Ready!" : "User Break", kColorBlack};
  if (listener_) listener_->GaugeChanged();
  ApplyEnablingRules();
}

void MainWindowModel::SetEnabled(const std::string& control, bool enabled) {
  if (MenuItem* m = FindMenuItem(menus_, MenuAlias(control))) {
    m->enabled = enabled;
    if (listener_) listener_->MenusChanged();
    return;
  }
  Mutable(control).enabled = enabled;
  Notify(control);
  if (control == "ShowHypertext") ApplyEnablingRules();
}

void MainWindowModel::SetVisible(const std::string& control, bool visible) {
  if (FindMenuItem(menus_, MenuAlias(control))) return SetMenuVisible(MenuAlias(control), visible);
  Mutable(control).visible = visible;
  Notify(control);
}

void MainWindowModel::Caption(const std::string& control, const std::string& text) {
  if (control == "Quillon") {
    caption_ = text;
    if (listener_) listener_->CaptionChanged();
    return;
  }
  Mutable(control).caption = text;
  Notify(control);
}

}  // namespace quillon

// The main window's behaviour: what each control shows, which commands are
// open in which phase of the analysis, and what clicks and keys on the two
// lists do. Commands act on the item data of the selected lines, never on
// their text.
#include "browse/main_window_model.h"

#include "analysis/progress.h"
#include "browse/file_details_dispatch.h"
#include "browse/window_links.h"
#include "persistence/save_analysis_command.h"
#include "platform/platform.h"
#include "platform/program_starter.h"
#include "platform/ui.h"
#include "shell/help_page.h"
#include "shell/paths.h"
#include "shell/settings.h"

namespace quillon {

namespace {

// Visits each item before its children. The callable is copied into every level of the recursion,
// so a result gathered over the whole tree must be captured by reference, as ApplyEnablingRules
// does with its flag.
template <typename F>
void ForEachItem(std::vector<MenuItem>& items, F f) {
  for (MenuItem& m : items) {
    f(m);
    ForEachItem(m.items, f);
  }
}

// The three items of each call-tree submenu, in their order.
constexpr ReportKind kCallTreeReports[] = {ReportKind::kCallTreeAll, ReportKind::kCallTreeFile,
                                           ReportKind::kCallTreeProcedure};
// Has the same order as kCallTreeReports: index 0 is all, 1 the file, 2 the procedure. The rows of
// MenuChosen pick from both arrays by that index.
constexpr WindowKind kCallTreeWindows[] = {WindowKind::kProcTreeAll, WindowKind::kProcTreeFile,
                                           WindowKind::kProcTreeProcedure};

}  // namespace

// The cast drops the fraction of a second, so 1999 ms counts as 1 second.
std::string ElapsedText(std::chrono::steady_clock::duration elapsed) {
  return ElapsedTimeText(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

// The parentheses matter: without them "+" would bind to the second literal alone, and a document
// printed to a file would lose its place.
std::string PrintedText(const PrintedDocument& document) {
  return (document.to_file ? "Printed to " : "Printed on ") + document.place;
}

// The menu tree is built before the body runs, because the two sync calls at the end look up items
// in it and use the result without a null check.
MainWindowModel::MainWindowModel(Session& session, MainWindowActions& actions,
                                 DestinationChoice& output, const Settings& settings)
    : session_(session),
      actions_(actions),
      output_(output),
      settings_(settings),
      menus_(BuildMainMenu()) {
  // Copies the table's starting values into the state. Later changes touch the copy only, and the
  // array index is the ControlId value.
  for (int i = 0; i < kControlCount; ++i) {
    const ControlInfo& c = Info(static_cast<ControlId>(i));
    controls_[i] = ControlState{c.caption, c.visible, c.enabled, kColorWindowText};
  }
  gauge_.color = kColorBlack;
  // The marks come from the output object, so options it already holds show from the start.
  SyncOptionChecks();
  SyncOutputChecks();
}

const ControlState& MainWindowModel::Control(ControlId control) const {
  return controls_[static_cast<size_t>(control)];
}

// Changes made through this reference are silent. Whoever makes one calls Notify afterwards, or
// the view keeps showing the old state.
ControlState& MainWindowModel::Mutable(ControlId control) {
  return controls_[static_cast<size_t>(control)];
}

// The listener may be null, and the model then works without a view; the same test guards the
// other listener calls.
void MainWindowModel::Notify(ControlId control) {
  if (listener_) listener_->ControlChanged(control);
}

// For plain information. Refusals and failures call Message themselves with the exclamation icon.
void MainWindowModel::Tell(const std::string& text) {
  session_.platform.ui->Message(text, "", Icon::kInformation, Buttons::kOk);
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

// Gives 0 unless a row is selected and its item data lies in 1..FileCount, so a nonzero result can
// index session_.files without another check. With 12 files, a line carrying 13 gives 0.
int32_t MainWindowModel::SelectedFile() const {
  if (file_row_ < 0 || file_row_ >= static_cast<int>(files_.size())) return 0;
  int32_t f = files_[file_row_].data;
  return (f >= 1 && f <= session_.files.FileCount) ? f : 0;
}

// The counterpart for the grid: a nonzero result is in 1..ProcCount and can index
// session_.tables.Procs directly.
int32_t MainWindowModel::SelectedProcedure() const {
  if (proc_row_ < 0 || proc_row_ >= static_cast<int>(procs_.size())) return 0;
  int32_t p = procs_[proc_row_].data;
  return (p >= 1 && p <= session_.tables.ProcCount) ? p : 0;
}

// Linear search that returns the first row carrying this data, or -1. Passing that -1 on to Select
// clears the selection, so callers that want to keep it test the row first.
int MainWindowModel::RowOf(ListId list, int32_t data) const {
  const std::vector<ListItem>& items = Items(list);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].data == data) return static_cast<int>(i);
  }
  return -1;
}

// A row outside the list clears the selection: with 5 lines, -1 to 4 are taken as they are and 5
// becomes -1. The listener is told even when the row stays the same. The other list is not moved
// here; that is left to the callers, so the two lists cannot set each other off.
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
    // Phases are compared with >=, so a command opened by phase 1 stays open in phase 2.
    case EnableRule::kPhase1:
      return run.AnalysisPhase >= 1;
    case EnableRule::kPhase2:
      return run.AnalysisPhase >= 2;
    case EnableRule::kGridHasItems:
      return !procs_.empty();
    // The menu item follows the button, which is why SetEnabled applies the rules again when that
    // button changes.
    case EnableRule::kHypertextButton:
      return Control(ControlId::kShowHypertext).enabled;
  }
  return true;
}

// The rules are applied on every state change as well as when a menu opens,
// so that keyboard shortcuts never reach a command that is closed.
void MainWindowModel::ApplyEnablingRules() {
  // Collects changes over the whole tree, so the listener hears of them once per pass and not at
  // all when nothing moved.
  bool changed = false;
  ForEachItem(menus_, [&](MenuItem& m) {
    // Items without a rule are left alone, so a state given to them by SetMenuEnabled lasts. On an
    // item with a rule, this pass overwrites it.
    if (m.rule == EnableRule::kAlways) return;
    bool enabled = RuleAllows(m.rule);
    changed |= enabled != m.enabled;
    m.enabled = enabled;
  });
  if (changed && listener_) listener_->MenusChanged();
}

// The "Report to" items carry the check mark of the option in force.
void MainWindowModel::SyncOutputChecks() {
  // The marks are worked out afresh from the output's option, so checking one item unchecks the
  // others. With option 2 in force, only the item of index 2 ends up checked.
  const int checked = output_.SelectedOption();
  for (int i = 0; i < kDestinationOptionCount; ++i) {
    // Used without a null check: BuildMainMenu puts each command of the table into the tree.
    FindMenuItem(menus_, OutputSwitchCommand(i))->checked = i == checked;
  }
  if (listener_) listener_->MenusChanged();
}

// The option items show the options the output holds.
void MainWindowModel::SyncOptionChecks() {
  // The output object owns these three options and the menu only mirrors them. Change the option
  // there first and then call this; a mark set by hand would be lost at the next sync.
  FindMenuItem(menus_, CommandId::kEnhancedDisplay)->checked = output_.enhanced_display();
  FindMenuItem(menus_, CommandId::kGray)->checked = output_.gray();
  FindMenuItem(menus_, CommandId::kOutputUseWord)->checked = output_.use_word();
  if (listener_) listener_->MenusChanged();
}

void MainWindowModel::MenuOpened(CommandId menu) {
  ApplyEnablingRules();
  // SelectDestinationOption changes the destination without moving the check marks, so they are
  // brought up to date before the user sees them.
  if (menu == CommandId::kOptions || menu == CommandId::kOutput) SyncOutputChecks();
}

// Sets a state rather than toggling it, and writes nothing to the settings. The three options held
// by the output object are changed there and mirrored back; gray goes through SetGray because the
// look of the window changes with it.
void MainWindowModel::SetMenuChecked(CommandId item, bool checked) {
  if (item == CommandId::kGray) return SetGray(checked);
  if (item == CommandId::kEnhancedDisplay) {
    output_.SetEnhancedDisplay(checked);
    if (listener_) listener_->OutputTypeChanged();
    return SyncOptionChecks();
  }
  if (item == CommandId::kOutputUseWord) {
    output_.SetUseWord(checked);
    return SyncOptionChecks();
  }
  MenuItem* m = FindMenuItem(menus_, item);
  if (!m) return;
  m->checked = checked;
  // The two double-click items exclude each other.
  if (item == CommandId::kOptionsDblClick0 || item == CommandId::kOptionsDblClick1) {
    // Unchecking one item checks the other, so exactly one of the pair is checked afterwards.
    // DoubleClickMode relies on this, as it looks at the first item only.
    const CommandId other = item == CommandId::kOptionsDblClick0 ? CommandId::kOptionsDblClick1
                                                                 : CommandId::kOptionsDblClick0;
    FindMenuItem(menus_, other)->checked = !checked;
  }
  if (listener_) listener_->MenusChanged();
}

void MainWindowModel::SetMenuVisible(CommandId item, bool visible) {
  MenuItem* m = FindMenuItem(menus_, item);
  if (!m) return;
  m->visible = visible;
  if (listener_) listener_->MenusChanged();
}

// On an item with an enabling rule this holds only until the next ApplyEnablingRules.
void MainWindowModel::SetMenuEnabled(CommandId item, bool enabled) {
  MenuItem* m = FindMenuItem(menus_, item);
  if (!m) return;
  m->enabled = enabled;
  if (listener_) listener_->MenusChanged();
}

// An item the tree lacks asks for topic 0, the one "Help contents" uses.
void MainWindowModel::HelpOnMenuItem(CommandId item) {
  const MenuItem* m = FindMenuItem(menus_, item);
  ShowHelp(m ? m->help : 0);
}

// What each command does, one row per command in the command table's order;
// menus, submenus and separators do nothing when chosen.
void MainWindowModel::MenuChosen(CommandId item) {
  // Applied before the test below, so a shortcut is judged by the present run state even if no
  // menu was opened since it changed.
  ApplyEnablingRules();
  const MenuItem* m = FindMenuItem(menus_, item);
  if (!m || !m->enabled || !m->visible || m->IsSeparator()) return;

  using M = CommandId;
  using W = WindowKind;
  using R = ReportKind;
  using Model = MainWindowModel;
  // Lambdas without captures convert to plain function pointers, which lets the table be
  // constexpr; the model comes in as the argument. Being written inside a member function, they
  // can reach its private members.
  struct Action {
    CommandId id;
    void (*run)(Model&);
  };
  static constexpr Action kActions[] = {
      {M::kFile, nullptr},
      {M::kFileOpen, [](Model& w) { w.actions_.OpenProject(); }},
      {M::kFileSaveAnalysis, [](Model& w) { SaveAnalysisCommand(w.session_); }},
      {M::kFileSep1, nullptr},
      {M::kFileConstants, [](Model& w) { w.OpenWindow(W::kConstantsModule); }},
      {M::kProjectARJ, [](Model& w) { w.OpenWindow(W::kArchive); }},
      {M::kFileSep2, nullptr},
      {M::kFileExit, [](Model& w) { w.RequestExit(); }},  // the view closes when ExitDue()
      {M::kView, nullptr},
      {M::kProjectFind, [](Model& w) { w.FindProcedure(); }},
      {M::kProjectSep1, nullptr},
      {M::kViewFile, [](Model& w) { w.ShowFileDetails(DetailsMode::kWindow); }},
      {M::kViewProcedure, [](Model& w) { w.ShowProcedureDetails(DetailsMode::kWindow); }},
      {M::kViewIdents, [](Model& w) { w.OpenWindow(W::kVariableBrowser); }},
      {M::kViewSep2, nullptr},
      {M::kViewComplexity, [](Model& w) { w.OpenWindow(W::kComplexityList); }},
      {M::kViewLoops, [](Model& w) { w.OpenWindow(W::kLoopList); }},
      {M::kViewSep4, nullptr},
      {M::kViewFileTree, [](Model& w) { w.OpenWindow(W::kFileCallTree); }},
      {M::kViewCallTree, nullptr},
      {M::kViewProcTree0, [](Model& w) { w.OpenWindow(kCallTreeWindows[0]); }},
      {M::kViewProcTree1, [](Model& w) { w.OpenWindow(kCallTreeWindows[1]); }},
      {M::kViewProcTree2, [](Model& w) { w.OpenWindow(kCallTreeWindows[2]); }},
      {M::kViewSep3, nullptr},
      {M::kProjectHypertext, [](Model& w) { w.ShowHypertext(); }},
      {M::kReport, nullptr},
      {M::kReportFile, [](Model& w) { w.ShowFileDetails(DetailsMode::kReport); }},
      {M::kReportProcedure, [](Model& w) { w.ShowProcedureDetails(DetailsMode::kReport); }},
      {M::kProjectSep3, nullptr},
      {M::kReportProcTree, nullptr},
      {M::kProjectTreeType0, [](Model& w) { w.CallTreeReport(kCallTreeReports[0]); }},
      {M::kProjectTreeType1, [](Model& w) { w.CallTreeReport(kCallTreeReports[1]); }},
      {M::kProjectTreeType2, [](Model& w) { w.CallTreeReport(kCallTreeReports[2]); }},
      {M::kReportSep2, nullptr},
      {M::kProjectListFiles, [](Model& w) { w.Report(R::kFileList); }},
      {M::kProjectListProcedures, [](Model& w) { w.Report(R::kProcedureList); }},
      {M::kProjectListVars, [](Model& w) { w.Report(R::kVariableList); }},
      {M::kNeedlessGlobals, [](Model& w) { w.Report(R::kNeedlessGlobals); }},
      {M::kReportDLLs, [](Model& w) { w.Report(R::kDllReport); }},
      {M::kReportSep3, nullptr},
      {M::kProjectProblems, [](Model& w) { w.Report(R::kProblemReport); }},
      {M::kReportProject, [](Model& w) { w.Report(R::kProjectSummary); }},
      {M::kOptions, nullptr},
      {M::kOptionsDblClick0, [](Model& w) { w.ChooseDblClick(0); }},
      {M::kOptionsDblClick1, [](Model& w) { w.ChooseDblClick(1); }},
      {M::kOptionsSep0, nullptr},
      {M::kOutput, nullptr},
      {M::kOutputSwitch0, [](Model& w) { w.OutputTypeClicked(0); }},
      {M::kOutputSwitch1, [](Model& w) { w.OutputTypeClicked(1); }},
      {M::kOutputSwitch2, [](Model& w) { w.OutputTypeClicked(2); }},
      {M::kOutputSwitch3, [](Model& w) { w.OutputTypeClicked(3); }},
      {M::kOutputSwitch4, [](Model& w) { w.OutputTypeClicked(4); }},
      {M::kPrinterSetup, [](Model& w) { w.actions_.PrinterSetup(); }},
      {M::kOptionsPrinterFont, [](Model& w) { w.ChoosePrinterFont(); }},
      {M::kOptionsSep1, nullptr},
      {M::kEnhancedDisplay,
       [](Model& w) {
         // The option is switched before the marks are synced and the view is told, since both
         // read the new value from the output object.
         w.output_.ToggleEnhancedDisplay();
         w.SyncOptionChecks();
         if (w.listener_) w.listener_->OutputTypeChanged();
       }},
      {M::kGray,
       [](Model& w) {
         // ApplyLook syncs the option marks itself, so no separate call is needed here.
         w.output_.ToggleGray();
         w.ApplyLook();
       }},
      {M::kOutputUseWord,
       [](Model& w) {
         w.output_.ToggleUseWord();
         w.SyncOptionChecks();
       }},
      {M::kOptionsSep2, nullptr},
      {M::kOptionsHypertext, [](Model& w) { w.OpenWindow(W::kHypertextOptions); }},
      {M::kHelp, nullptr},
      {M::kHelpContents, [](Model& w) { w.ShowHelp(0); }},
      {M::kHelpSep2, nullptr},
      {M::kHelpAbout, [](Model& w) { w.OpenWindow(W::kAbout); }},
  };
  // The lookup below uses the command as index. A command added to the enum without its row here
  // fails to compile instead of running its neighbour's action.
  static_assert(RowsInEnumOrder(kActions, kCommandCount));
  if (auto run = kActions[static_cast<size_t>(item)].run) run(*this);
}

// 0 stands for the report and 1 for the window. Only this path stores the choice; SetMenuChecked
// alone changes just the marks.
void MainWindowModel::ChooseDblClick(int i) {
  SetMenuChecked(DblClickCommand(i), true);
  settings_.Write(kOptionsDblClick, i);
}

void MainWindowModel::ChoosePrinterFont() {
  if (std::optional<PrinterFontAnswer> answer = actions_.ChoosePrinterFont(output_.printer_font())) {
    output_.PrinterFontDialogAccepted(answer->shown, answer->chosen);
  }
}

// Three outcomes: no value means there is no such dialog and the user is told, 0 or an index out
// of range ends quietly, and a valid index selects the procedure.
void MainWindowModel::FindProcedure() {
  std::optional<int32_t> found = actions_.FindProcedure();
  if (!found) return Tell(kWindowNotAvailable);
  if (*found < 1 || *found > session_.tables.ProcCount) return;
  // Both lists move, so that SelectedFile and SelectedProcedure agree afterwards. A procedure or
  // file that is not listed gives row -1, which clears that selection.
  Select(ListId::kGrid, RowOf(ListId::kGrid, *found));
  Select(ListId::kFileList, RowOf(ListId::kFileList, session_.tables.Procs[*found].FileIndex));
  if (listener_) listener_->FocusRequested(ListId::kGrid);
}

// The help page opens in the desktop's browser at the topic's anchor, else
// in the program's own help window, which says why it stands in.
void MainWindowModel::ShowHelp(int topic) {
  const Platform& platform = session_.platform;
  HelpRoute route = OpenHelp(platform.env, topic, *platform.fs, platform.starter);
  switch (route.road) {
    case HelpRoad::kBrowser:
      return;
    case HelpRoad::kHelpWindow:
      // When the help window is refused, control falls through to the message below, so the user
      // still learns what is missing.
      if (actions_.ShowHelpWindow(route.url, route.what_is_missing)) return;
      break;
    case HelpRoad::kNoPage:
      break;
  }
  platform.ui->Message(route.what_is_missing, "", Icon::kExclamation, Buttons::kOk);
}

// ---- commands on the selection

void MainWindowModel::OpenWindow(WindowKind kind) {
  OpenWindow(kind, SelectedFile(), SelectedProcedure());
}

// The one place that turns a refusal by the actions into a message, so callers need not look at a
// result.
void MainWindowModel::OpenWindow(WindowKind kind, int32_t file, int32_t proc) {
  if (!actions_.OpenWindow(kind, file, proc)) Tell(kWindowNotAvailable);
}

// Passes 0 for a missing selection and does not refuse. Reports that need a selection are checked
// before they get here or go through their own methods.
void MainWindowModel::Report(ReportKind kind) {
  actions_.RunReport(kind, SelectedFile(), SelectedProcedure());
}

// The double-click option: "Show &report on double click" or the window.
DetailsMode MainWindowModel::DoubleClickMode() const {
  return Menu(CommandId::kOptionsDblClick0)->checked ? DetailsMode::kReport
                                                     : DetailsMode::kWindow;
}

void MainWindowModel::ShowFileDetails(DetailsMode mode) {
  // Resolved first, so that the code below only has to tell report from window.
  if (mode == DetailsMode::kAsDoubleClick) mode = DoubleClickMode();
  int32_t f = SelectedFile();
  if (f == 0) return;
  // The kind of file can overrule the mode: a message or the picture list comes up even when a
  // report was asked for.
  FileDetailsDispatch dispatch = DispatchFileDetails(session_, f);
  switch (dispatch.route) {
    case FileDetailsRoute::kMessage:
      return Tell(dispatch.message);
    case FileDetailsRoute::kPictureList:
      return OpenWindow(WindowKind::kPictureList, f, 0);
    case FileDetailsRoute::kDetails:
      break;
  }
  if (mode == DetailsMode::kReport) {
    actions_.RunReport(ReportKind::kFileDetails, f, 0);
  } else {
    OpenWindow(WindowKind::kFileDetails, f, 0);
  }
}

void MainWindowModel::ShowProcedureDetails(DetailsMode mode) {
  if (mode == DetailsMode::kAsDoubleClick) mode = DoubleClickMode();
  int32_t p = SelectedProcedure();
  // The window opens even without a selected procedure and then gets 0. Only the report below
  // needs one and beeps when it is missing.
  if (mode == DetailsMode::kWindow) {
    OpenWindow(WindowKind::kProcedureDetails, SelectedFile(), p);
    return;
  }
  if (p == 0) {
    session_.platform.ui->Beep();
    return;
  }
  actions_.RunReport(ReportKind::kProcedureDetails, SelectedFile(), p);
}

// The selected procedure, else the file's declarations section, of a
// Basic file saved as text.
void MainWindowModel::ShowHypertext() {
  Ui& ui = *session_.platform.ui;
  // In phase 0 there is nothing analysed to show, whatever is selected.
  if (session_.run.AnalysisPhase == 0) return ui.Beep();
  const int32_t p = SelectedProcedure();
  // A procedure selected while no file is brings its own file along. If that file is not listed,
  // the selection stays empty and the message below appears.
  if (p != 0 && SelectedFile() == 0) {
    const int row = RowOf(ListId::kFileList, session_.tables.Procs[p].FileIndex);
    if (row >= 0) Select(ListId::kFileList, row);
  }
  // Read only now, because the step above may just have selected the file.
  const int32_t f = SelectedFile();
  if (f == 0) {
    return Tell("Select a file or a procedure to see and press the Hypertext button again.");
  }
  const FileRecord& file = session_.files[f];
  const std::string name = FileNamePart(Trim(file.Name));
  // Tested before IsBinary, so a file that is not Basic gets that message, however it was saved.
  if (!file.IsBasic) {
    ui.Message("Cannot show hypertext, file " + name + " is not a Basic file.", "",
               Icon::kExclamation, Buttons::kOk);
    return;
  }
  if (file.IsBinary) {
    ui.Message("Cannot show hypertext, file " + name + " was not saved in text format.", "",
               Icon::kExclamation, Buttons::kOk);
    return;
  }
  // Without a selected procedure the viewer starts at the file's FirstProc: with p = 0 and
  // FirstProc = 12 it opens at 12.
  OpenHypertext(session_, actions_, f, p != 0 ? p : file.FirstProc);
}

void MainWindowModel::CallTreeReport(ReportKind kind) {
  Ui& ui = *session_.platform.ui;
  int32_t f = SelectedFile();
  int32_t p = SelectedProcedure();
  // Only the trees of a file or a procedure need a selection; the tree of everything runs with
  // both indices 0.
  if ((kind == ReportKind::kCallTreeFile && f == 0) ||
      (kind == ReportKind::kCallTreeProcedure && p == 0)) {
    ui.Beep();
    return;
  }
  // Needs its name: the object then lives until the function returns and spans the report, while
  // an unnamed temporary would be gone at the end of this line.
  Hourglass hourglass(ui);
  actions_.RunReport(kind, f, p);
}

void MainWindowModel::ButtonClicked(ControlId button) {
  // A disabled or hidden button does nothing, which also swallows a second click on Stop. Controls
  // without a branch below are ignored.
  if (!Control(button).enabled || !Control(button).visible) return;
  if (button == ControlId::kStopButton) {
    Stop();
  } else if (button == ControlId::kShowIdentDet) {
    OpenWindow(WindowKind::kVariableBrowser);
  } else if (button == ControlId::kShowProcDet) {
    ShowProcedureDetails(DetailsMode::kWindow);
  } else if (button == ControlId::kShowFileDet) {
    ShowFileDetails(DetailsMode::kWindow);
  } else if (button == ControlId::kShowHypertext) {
    ShowHypertext();
  }
}

// Stop makes itself unavailable and leaves the rest to the running loop,
// which reads UserBreak at its next step.
void MainWindowModel::Stop() {
  // Set before the stop is requested, so the button is already closed when the loop reacts.
  // AnalysisStarted opens it again.
  Mutable(ControlId::kStopButton).enabled = false;
  Notify(ControlId::kStopButton);
  session_.run.RequestStop();
}

void MainWindowModel::StatisticClicked(ControlId label) {
  StatisticHelp help = StatisticHelpFor(label, session_.project.VBVersion);
  // An empty text means that this label has no help, and the click passes without a message.
  if (help.text.empty()) return;
  session_.platform.ui->Message(help.text, "", help.icon, Buttons::kOk);
}

// ---- destination

void MainWindowModel::OutputChosen() {
  if (listener_) listener_->OutputTypeChanged();
  SyncOutputChecks();
  if (listener_ && Control(ControlId::kFileList).enabled) {
    listener_->FocusRequested(ListId::kFileList);
  }
}

// Indices outside 0..kDestinationOptionCount - 1 are dropped before the output object sees them.
void MainWindowModel::OutputTypeClicked(int i) {
  if (i < 0 || i >= kDestinationOptionCount) return;
  output_.ChooseOutputType(i);
  OutputChosen();
}

// Counts from 1, unlike the destination options, so 0 and 4 are both refused. Besides the change
// of number, the click is treated as a choice of output and ends in OutputChosen.
void MainWindowModel::DisplayNrClicked(int n) {
  if (n < 1 || n > 3) return;
  output_.ChooseDisplayNr(n);
  if (listener_) listener_->DisplayNrChanged();
  OutputChosen();
}

// For a destination set by the program: unlike OutputTypeClicked it neither moves the focus nor
// updates the menu marks, which wait for MenuOpened.
void MainWindowModel::SelectDestinationOption(int i) {
  if (i < 0 || i >= kDestinationOptionCount) return;
  output_.SelectDestination(static_cast<Destination>(i));
  DestinationChanged();
}

void MainWindowModel::DestinationChanged() {
  if (listener_) listener_->OutputTypeChanged();
}

// A failure comes as a message to confirm. Success only replaces the gauge text, so printing does
// not interrupt the user.
void MainWindowModel::ReportPrinted(const PrintedDocument& document) {
  if (document.failed) {
    session_.platform.ui->Message("The report could not be printed " +
                                      std::string(document.to_file ? "to " : "on ") +
                                      document.place + ".",
                                  "", Icon::kExclamation, Buttons::kOk);
    return;
  }
  GaugeText(PrintedText(document));
}

// The option button and its menu item are shown and hidden together, so that the destination
// cannot be reached by one and not by the other.
void MainWindowModel::ShowDebugDestination(bool visible) {
  Mutable(ControlId::kOutputType4).visible = visible;
  Notify(ControlId::kOutputType4);
  SetMenuVisible(CommandId::kOutputSwitch4, visible);
}

void MainWindowModel::SetGray(bool gray) {
  output_.SetGray(gray);
  ApplyLook();
}

// The dull gray look: its check mark, no decorative band, gray backgrounds.
void MainWindowModel::ApplyLook() {
  Mutable(ControlId::kW95Picture).visible = !Gray();
  Notify(ControlId::kW95Picture);
  SyncOptionChecks();
  if (listener_) listener_->ColorsChanged();
}

void MainWindowModel::SetTabStops(ListId list, std::vector<int> stops) {
  (list == ListId::kFileList ? file_stops_ : grid_stops_) = std::move(stops);
  if (listener_) listener_->TabStopsChanged(list);
}

void MainWindowModel::RebuildCaption() {
  const std::string& path = session_.project.FileName;
  caption_ = kProgramTitle;
  // The file name is added only once ProjectFileRead has set project_loaded_, so a path that is
  // merely known does not show yet.
  if (project_loaded_ && !path.empty()) caption_ += " - " + FileNamePart(path);
  if (listener_) listener_->CaptionChanged();
}

// ---- lists

void MainWindowModel::MoveGridToFirstProcedure(int32_t file) {
  const int32_t target = FirstProcedureOf(session_, file);
  if (target < 1) return;
  int row = RowOf(ListId::kGrid, target);
  if (row >= 0) Select(ListId::kGrid, row);
}

void MainWindowModel::ListClicked(ListId list, int row) {
  // The row is selected first, since SelectedFile and SelectedProcedure below read the new
  // selection.
  Select(list, row);
  if (list == ListId::kFileList) {
    int32_t f = SelectedFile();
    if (session_.run.AnalysisPhase < 1 || f == 0) return;
    int32_t p = SelectedProcedure();
    // The grid moves only if its procedure belongs to another file or none is selected. Clicking
    // the file of the procedure at hand therefore keeps that procedure.
    if (p == 0 || session_.tables.Procs[p].FileIndex != f) MoveGridToFirstProcedure(f);
  } else {
    int32_t p = SelectedProcedure();
    if (p == 0) return;
    int file_row = RowOf(ListId::kFileList, session_.tables.Procs[p].FileIndex);
    // Uses Select and not ListClicked, which would go on to move the grid in turn.
    if (file_row >= 0) Select(ListId::kFileList, file_row);
  }
}

// Takes no row and works on the current selection, so the click that selects the line has to be
// reported first.
void MainWindowModel::ListDoubleClicked(ListId list) {
  if (list == ListId::kFileList) {
    ShowFileDetails(DetailsMode::kAsDoubleClick);
  } else {
    ShowProcedureDetails(DetailsMode::kAsDoubleClick);
  }
}

// Returns true when the key has been used up. Enter in the grid always opens the window, whatever
// the double-click option says; in the file list it follows that option.
bool MainWindowModel::ListKeyPressed(ListId list, ListKey key) {
  if (key == ListKey::kEnter) {
    if (list == ListId::kGrid) {
      ShowProcedureDetails(DetailsMode::kWindow);
      return true;
    }
    if (SelectedFile() == 0) return false;
    ShowFileDetails(DetailsMode::kAsDoubleClick);
    return true;
  }
  // Ctrl+H: hypertext of the selected Basic file.
  if (list != ListId::kFileList) return false;
  int32_t f = SelectedFile();
  // A file that is not Basic leaves the key unused, without the message ShowHypertext would give.
  if (f == 0 || !session_.files[f].IsBasic) return false;
  if (SelectedProcedure() == 0) MoveGridToFirstProcedure(f);
  ShowHypertext();
  return true;
}

// The right button asks for hypertext from either list, the middle one for the call tree that
// suits the list. The left button does nothing here.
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
  // Both must hold: AnalysisEnded sets the interval to 0, and a late tick must not alter the final
  // time.
  if (timer_interval_ == 0 || !session_.run.AnalysisRunning) return;
  Mutable(ControlId::kTimeLabel).caption = ElapsedText(now - session_.run.StartTime);
  Notify(ControlId::kTimeLabel);
}

// Remembers only the windows visible now, so hidden ones are not brought up by Restored. The
// pointers are kept until then, so these windows must still exist when it runs.
void MainWindowModel::Minimized(const std::vector<ProgramWindow*>& others) {
  saved_states_.clear();
  for (ProgramWindow* w : others) {
    if (!w || !w->IsVisible()) continue;
    // The state is read before the window is minimised; afterwards the old one would be lost.
    saved_states_.emplace_back(w, w->ShowState());
    w->SetShowState(WindowState::kMinimized);
  }
}

void MainWindowModel::Restored() {
  for (auto& [window, state] : saved_states_) window->SetShowState(state);
  // Emptied so that a second call without a new Minimized changes nothing.
  saved_states_.clear();
}

// Leaving while the analysis runs would tear the session down under the
// running loop, which is further up this same stack; stop it first instead.
bool MainWindowModel::RequestExit() {
  // Noted even when the window may close at once. If the analysis still runs, the result is false
  // and the wish stays on record until the loop has ended; AnalysisStarted clears it.
  exit_pending_ = true;
  if (!session_.run.AnalysisRunning) return true;
  Stop();
  return false;
}

// ---- what the analysis shows

void MainWindowModel::PhaseText(const std::string& text) {
  Mutable(ControlId::kPhaseNr).caption = text;
  Notify(ControlId::kPhaseNr);
  // The text itself is the signal: exactly "1/2" marks the project file as read, so rewording it
  // at the caller would leave the caption and the menus unchanged.
  if (text == "1/2") ProjectFileRead();
}

// The project file has been read and the first pass begins.
void MainWindowModel::ProjectFileRead() {
  // Must come before RebuildCaption, which leaves the file name out while this is false.
  project_loaded_ = true;
  RebuildCaption();
  SetMenuVisible(CommandId::kView, true);
  SetMenuVisible(CommandId::kReport, true);
  // Starts on the first line only if nothing is selected, so a choice made earlier stands.
  if (file_row_ < 0 && !files_.empty()) Select(ListId::kFileList, 0);
}

// Progress and text exclude each other: a new value removes the text, and GaugeText sets the value
// back to 0. The maximum survives a text.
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

// The counter's table row names the control that shows its number.
void MainWindowModel::Counter(CounterId counter, int64_t value) {
  const ControlId label = Info(counter).value;
  Mutable(label).caption = std::to_string(value);
  Notify(label);
}

void MainWindowModel::BinaryFilesRed(bool red) {
  for (ControlId label : {ControlId::kBinaryFilesLabel, ControlId::kBinaryFiles}) {
    Mutable(label).color = red ? kColorRed : kColorWindowText;
    Notify(label);
  }
}

// The line carries the file's table index as its data. Commands find the file by it, so the row
// number need not match the index.
void MainWindowModel::FileListLine(int32_t file_index, const std::string& line) {
  files_.push_back({line, file_index});
  if (listener_) listener_->ListAppended(ListId::kFileList);
}

// Replaces the text alone, so selection and item data stay valid. A file without a line is
// ignored.
void MainWindowModel::FileListLineChanged(int32_t file_index, const std::string& line) {
  int row = RowOf(ListId::kFileList, file_index);
  if (row < 0) return;
  files_[row].text = line;
  if (listener_) listener_->ListRowChanged(ListId::kFileList, row);
}

void MainWindowModel::ProcedureListLine(int32_t proc_index, const std::string& line) {
  // Taken before the line is added. Only the step from empty to one line can change the rule for a
  // filled grid, so the menu tree is not walked again for each further procedure.
  bool was_empty = procs_.empty();
  procs_.push_back({line, proc_index});
  if (listener_) listener_->ListAppended(ListId::kGrid);
  if (was_empty) ApplyEnablingRules();
}

void MainWindowModel::ProcedureListCleared() {
  procs_.clear();
  // Reset before the listener is told, so a view that asks for the selection never gets a row of
  // the old list.
  proc_row_ = -1;
  if (listener_) listener_->ListCleared(ListId::kGrid);
  ApplyEnablingRules();
}

// No rules are applied here, as none of them depends on the file list.
void MainWindowModel::FileListCleared() {
  files_.clear();
  file_row_ = -1;
  if (listener_) listener_->ListCleared(ListId::kFileList);
}

void MainWindowModel::ProjectIcon(int32_t file_index) {
  project_icon_file_ = file_index;
  Notify(ControlId::kProjectIcon);
}

void MainWindowModel::AnalysisStarted() {
  exit_pending_ = false;
  // 0 of 1 shows an empty gauge until GaugeChanged brings the real figures. The orange stays
  // during the run, because GaugeChanged leaves the colour alone.
  gauge_ = GaugeState{0, 1, "", kColorOrange};
  if (listener_) listener_->GaugeChanged();
  // TimerTick only asks whether this is nonzero.
  timer_interval_ = 1000;
  // The time of the previous project must not stand until the first tick.
  Mutable(ControlId::kTimeLabel).caption = ElapsedText(std::chrono::seconds(0));
  Notify(ControlId::kTimeLabel);
  ControlState& stop = Mutable(ControlId::kStopButton);
  stop.enabled = true;
  stop.visible = true;
  Notify(ControlId::kStopButton);
  // The rules read session_.run, so AnalysisRunning must already be set for the commands barred
  // during a run to close here.
  ApplyEnablingRules();
}

// The argument is not needed: RuleAllows reads the phase from session_.run, which has to be
// updated before this call.
void MainWindowModel::PhaseReached(int /*phase*/) { ApplyEnablingRules(); }

void MainWindowModel::AnalysisEnded(bool processed_ok) {
  timer_interval_ = 0;
  // The button is disabled but stays visible.
  Mutable(ControlId::kStopButton).enabled = false;
  Notify(ControlId::kStopButton);
  // The new state is complete before it is assigned, so gauge_.maximum is still the old value and
  // carries over.
  gauge_ = GaugeState{0, gauge_.maximum, processed_ok ? "Ready!" : "User Break", kColorBlack};
  if (listener_) listener_->GaugeChanged();
  ApplyEnablingRules();
}

void MainWindowModel::SetEnabled(ControlId control, bool enabled) {
  Mutable(control).enabled = enabled;
  Notify(control);
  // The hypertext menu item takes its state from this button and would otherwise lag behind until
  // the next pass.
  if (control == ControlId::kShowHypertext) ApplyEnablingRules();
}

void MainWindowModel::SetVisible(ControlId control, bool visible) {
  Mutable(control).visible = visible;
  Notify(control);
}

void MainWindowModel::Caption(ControlId control, const std::string& text) {
  Mutable(control).caption = text;
  Notify(control);
}

}  // namespace quillon

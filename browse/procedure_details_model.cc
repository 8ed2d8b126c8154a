// What the procedure details window shows and does. Every value is read
// from the tables when the window is filled, and the declaration line from
// the source file; every command reads the item data of the lines.
#include "browse/procedure_details_model.h"

#include <algorithm>
#include <memory>

#include "analysis/liveness.h"
#include "analysis/session.h"
#include "browse/window_links.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "project/form_reader.h"
#include "project/line_reader.h"
#include "report/report_names.h"
#include "shell/window_place.h"

namespace quillon {

namespace {

using C = ProcDataControl;
using M = ProcDataCommand;

constexpr ControlRow<C> kControls[] = {
    {C::kFileNameLabel, "FileNameLabel", "Procedure:"},
    {C::kProcName, "ProcName", ""},
    {C::kLabel10, "Label10", "File:"},
    {C::kFilename, "Filename", ""},
    {C::kDeclarationLabel, "DeclarationLabel", "Declaration:"},
    {C::kDeclaration, "Declaration", ""},
    {C::kLabel7, "Label7", "Code lines:"},
    {C::kCodeLines, "CodeLines", ""},
    {C::kLabel2, "Label2", "Cyclomatic complexity:"},
    {C::kComplexity, "Complexity", ""},
    {C::kLabel6, "Label6", "Dead:"},
    {C::kDead, "Dead", ""},
    {C::kLabel1, "Label1", "Called by procedures:"},
    {C::kNameLabel, "NameLabel", "Name"},
    {C::kTypeLabel, "TypeLabel", "Type"},
    {C::kFileLabel, "FileLabel", "File"},
    {C::kCalledByList, "CalledByList", ""},
    {C::kLabel12, "Label12", "Calls procedures:"},
    {C::kLabel11, "Label11", "Name"},
    {C::kLabel9, "Label9", "Type"},
    {C::kLabel8, "Label8", "File"},
    {C::kCallsList, "CallsList", ""},
    {C::kLabel13, "Label13", "&History list:"},
    {C::kLabel14, "Label14", "Name"},
    {C::kLabel16, "Label16", "File"},
    {C::kHistoryList, "HistoryList", ""},
    {C::kBack, "Back", "&Back"},
    {C::kShowHypertext, "ShowHypertext", "&Hypertext"},
    {C::kReport, "Report", "&Report"},
    {C::kCancel, "Cancel", "&Close"},
    {C::kUpdateIt, "UpdateIt", "Update", false},
};
// The Info overload and Control index by the enum's value, so the order of the rows is part of
// their meaning; a swapped pair would mix up two captions.
static_assert(RowsInEnumOrder(kControls, kProcDataControlCount));

constexpr CommandRow<M> kCommands[] = {
    {M::kView, "mView", "&View"},
    {M::kFindProcedure, "mFindProcedure", "&Find procedure...", "Ctrl+F"},
    {M::kViewSep1, "mViewSep1", "-"},
    {M::kViewHypertext, "mViewHypertext", "&Hypertext"},
    {M::kViewReport, "mViewReport", "&Report"},
    {M::kViewSep3, "mViewSep3", "-"},
    {M::kViewRefresh, "mViewRefresh", "R&efresh", "Ctrl+R"},
    {M::kViewSep2, "mViewSep2", "-"},
    {M::kClose, "mClose", "&Close"},
};
static_assert(RowsInEnumOrder(kCommands, kProcDataCommandCount));

int ListSlot(C list) { return ListSlotOf(kProcDataLists, list); }

// Line `line` of the file's code, counted from 1 after the description
// block and the attribute lines, as the first pass counted it.
bool ReadCodeLine(Session& session, const FileRecord& file, int32_t line, std::string* text,
                  std::string* error) {
  // The file system may be null, in which case the caller gets an error text to show like that of
  // a failed read.
  if (session.platform.fs == nullptr) {
    *error = "No file system";
    return false;
  }
  std::unique_ptr<InputFile> input =
      session.platform.fs->OpenRead(std::string(Trim(file.Name)), error);
  if (!input) return false;
  LineReader reader(*input);
  SkipHeader(file, reader);
  std::string_view read;
  for (int32_t i = 1; i <= line; ++i) {
    // A read that stops short is either a device failure or a file with fewer lines than when it
    // was analyzed, and the text tells the two apart.
    if (!reader.Next(&read)) {
      *error = reader.Failed() ? "Device I/O error" : "Input past end of file";
      return false;
    }
  }
  *text = std::string(read);
  return true;
}

}  // namespace

const ControlRow<ProcDataControl>& Info(ProcDataControl control) {
  return kControls[static_cast<size_t>(control)];
}

const CommandRow<ProcDataCommand>& Info(ProcDataCommand command) {
  return kCommands[static_cast<size_t>(command)];
}

ProcedureDetailsModel::ProcedureDetailsModel(Session& session, MainWindowActions& actions,
                                             const Settings& settings)
    : session_(session),
      actions_(actions),
      settings_(settings),
      controls_(InitialStates(kControls)),
      menus_(InitialStates(kCommands)) {}

const PartState& ProcedureDetailsModel::Control(ProcDataControl control) const {
  return controls_[static_cast<size_t>(control)];
}

const PartState& ProcedureDetailsModel::Menu(ProcDataCommand command) const {
  return menus_[static_cast<size_t>(command)];
}

const ListBox& ProcedureDetailsModel::List(ProcDataControl list) const {
  return ListOf(lists_, kProcDataLists, list);
}

ListBox& ProcedureDetailsModel::MutableList(ProcDataControl list) { return MutableListOf(lists_, kProcDataLists, list); }

void ProcedureDetailsModel::Set(ProcDataControl control, std::string caption) {
  controls_[static_cast<size_t>(control)].caption = std::move(caption);
}

// Gives 0 when the procedure's file index lies outside the file table, so callers have one value
// to test. proc_ itself is not checked here and must be a valid index.
int32_t ProcedureDetailsModel::FileOfProcedure() const {
  const int32_t f = session_.tables.Procs[proc_].FileIndex;
  return f >= 1 && f <= session_.files.FileCount ? f : 0;
}

// ---- showing and closing

void ProcedureDetailsModel::Show(int32_t proc) {
  // A bad index is turned away before anything changes, so the procedure shown so far stays.
  if (proc < 1 || proc > session_.tables.ProcCount) return session_.platform.ui->Beep();
  Hourglass hourglass(*session_.platform.ui);
  // Placing happens once per load; going from one procedure to another must not move the window.
  if (!loaded_) {
    loaded_ = true;
    if (place_) {
      // The default place, at least kMinimumWidth wide, is set first so that a saved one can
      // replace it.
      PlaceWindow(*place_, kLoadLeft, kLoadTop, std::max(place_->Width(), kMinimumWidth), -1);
      RestoreWindowPosition(*place_, settings_);
    }
    if (listener_) listener_->Loaded();
  }
  // Must be set before Refill, since the fill methods take the procedure from proc_ and not from
  // an argument.
  proc_ = proc;
  Refill();
  visible_ = true;
  if (listener_) listener_->Shown();
}

void ProcedureDetailsModel::Unload() {
  if (!loaded_) return;
  if (place_) SaveWindowPosition(*place_, settings_);
  loaded_ = false;
  visible_ = false;
  // The history is one of these lists, so a window opened again starts with an empty one.
  for (ListBox& list : lists_) list.Clear();
  if (listener_) listener_->Unloaded();
}

void ProcedureDetailsModel::Refill() {
  // The Refresh command comes here without passing through Show, so the index is checked again.
  if (proc_ < 1 || proc_ > session_.tables.ProcCount) return;
  FillCaption();
  FillFigures();
  FillRelations();
  AddToHistory();
  ApplyMenuRules();
  // Last: a source file that cannot be read says so over a filled window.
  FillDeclaration();
  if (listener_) listener_->Refilled();
}

void ProcedureDetailsModel::FillCaption() {
  const ProcedureRecord& p = session_.tables.Procs[proc_];
  const std::string name(Trim(p.Name));
  Set(C::kProcName, name);
  // The order of the cases decides the caption. An event procedure is also a Sub and would be
  // called one if it were not tested first. A DLL function named Foo becomes "DLL Function: Foo",
  // an ordinary sub "Sub: Foo".
  if (p.IsDeclarations) {
    caption_ = name;
  } else if (IsEventProcedure(session_, proc_)) {
    caption_ = "Event: " + name;
  } else {
    caption_ = std::string(p.IsDll ? "DLL " : "") + (p.IsFunction ? "Function: " : "Sub: ") + name;
  }
  Set(C::kFilename, FileNameOf(session_, p.FileIndex));
}

void ProcedureDetailsModel::FillDeclaration() {
  const ProcedureRecord& p = session_.tables.Procs[proc_];
  const int32_t file = FileOfProcedure();
  PartState& label = controls_[static_cast<size_t>(C::kDeclarationLabel)];
  // Emptied first, so that neither an early return nor a failed read leaves the last procedure's
  // declaration standing.
  Set(C::kDeclaration, "");
  // With no start line, no source in the project or no valid file there is nothing to read; the
  // label is hidden, and this is not reported as an error.
  if (p.StartLine == 0 || p.IsDll || file == 0) {
    label.visible = false;
    return;
  }
  // Shown again in case the procedure before this one had hidden it.
  label.visible = true;
  std::string line, error;
  if (ReadCodeLine(session_, session_.files[file], p.StartLine, &line, &error)) {
    Set(C::kDeclaration, std::move(line));
    return;
  }
  // The view is told before the message comes up, so that the new values are drawn behind it.
  // Refill tells it once more afterwards.
  if (listener_) listener_->Refilled();
  session_.platform.ui->Message(error, "Cannot read file " + FileNameOf(session_, file),
                                Icon::kExclamation, Buttons::kOk);
}

void ProcedureDetailsModel::FillFigures() {
  const ProcedureRecord& p = session_.tables.Procs[proc_];
  // Both figures depend on the second analysis phase, so until then they read "Wait...". The line
  // count below does not wait for it.
  if (session_.run.AnalysisPhase < 2) {
    Set(C::kDead, "Wait...");
    Set(C::kComplexity, "Wait...");
  } else if (p.IsDeclarations) {
    Set(C::kDead, "N/A (declarations)");
    Set(C::kComplexity, "0");
  } else {
    Set(C::kDead, IsDeadProcedure(session_, proc_) ? "Yes" : "No");
    // A DLL procedure has no body to measure, yet whether it is dead is still answered above.
    Set(C::kComplexity, p.IsDll ? std::string("N/A") : std::to_string(p.Complexity));
  }
  Set(C::kCodeLines, p.IsDll ? std::string("N/A") : std::to_string(p.LineCount));
}

// Name, kind and the file when it is not the shown procedure's own.
std::string ProcedureDetailsModel::RelatedLine(int32_t other) const {
  const ProcedureRecord& o = session_.tables.Procs[other];
  std::string line = ProcDisplayName(o) + "\t";
  // A declarations section has no kind, but the tab after this block is written all the same, so
  // the file stays in the third column.
  if (!o.IsDeclarations) {
    // Tested before the file table is indexed; the && keeps a bad index from reaching it.
    const bool has_file = o.FileIndex >= 1 && o.FileIndex <= session_.files.FileCount;
    const bool form_or_library = has_file && (session_.files[o.FileIndex].IsForm ||
                                              session_.files[o.FileIndex].IsDeclaredLibrary);
    // "Private" is left out for procedures of forms and declared libraries, even when they are not
    // public.
    if (!o.IsPublic && !form_or_library) line += "Private ";
    line += o.IsFunction ? "Function" : "Sub";
  }
  line += '\t';
  if (o.FileIndex != session_.tables.Procs[proc_].FileIndex) {
    line += FileNameOf(session_, o.FileIndex);
  }
  return line;
}

void ProcedureDetailsModel::FillRelations() {
  const AnalysisTables& t = session_.tables;
  const ProcedureRecord& p = t.Procs[proc_];
  ListBox& called_by = MutableList(C::kCalledByList);
  ListBox& calls = MutableList(C::kCallsList);
  const bool phase2 = session_.run.AnalysisPhase >= 2;
  called_by.Clear();
  calls.Clear();
  // Set on every fill, because a DLL procedure or an unfinished analysis may have made a list
  // unavailable earlier.
  SetAvailable(called_by, phase2);
  SetAvailable(calls, phase2);
  if (!phase2) {
    // The data 0 is no procedure's index, so activating such a notice line opens nothing.
    called_by.Add("Not analyzed yet", 0);
    calls.Add("Not analyzed yet", 0);
    return;
  }
  // The callers, in table order, gathered from every procedure's callees.
  for (int32_t caller = 1; caller <= t.ProcCount; ++caller) {
    const std::vector<int32_t>& callees = t.Procs[caller].Callees;
    if (std::find(callees.begin(), callees.end(), proc_) != callees.end()) {
      called_by.Add(RelatedLine(caller), caller);
    }
  }
  // Comes after the callers are listed, since those are known for a DLL procedure too; only its
  // own calls are not.
  if (p.IsDll) {
    SetAvailable(calls, false);
    calls.Add("DLL procedures cannot be analyzed", 0);
    return;
  }
  for (int32_t callee : p.Callees) {
    // Indexes outside the procedure table are skipped, as RelatedLine would use them unchecked.
    if (callee >= 1 && callee <= t.ProcCount) calls.Add(RelatedLine(callee), callee);
  }
}

// Newest first, never the same procedure twice at the top; Back moves
// through the entries without adding one.
void ProcedureDetailsModel::AddToHistory() {
  if (going_back_) return;
  ListBox& history = MutableList(C::kHistoryList);
  // Only the newest entry is compared, so showing A, B and A again gives three entries, while
  // refreshing the newest one adds none.
  if (!history.items.empty() && history.items[0].data == proc_) return;
  const ProcedureRecord& p = session_.tables.Procs[proc_];
  history.items.insert(history.items.begin(),
                       ListItem{ProcDisplayName(p) + "\t" + FileNameOf(session_, p.FileIndex),
                                proc_});
  // The insertion moved the older rows down by one, so the selection is set to the new entry at
  // row 0.
  history.Select(0);
}

// Steps one row towards the older entries. With C, B, A in the list and C selected, the first call
// shows B and the second A; a third finds no older row and shows nothing new.
void ProcedureDetailsModel::Back() {
  ListBox& history = MutableList(C::kHistoryList);
  if (history.items.empty()) return;
  if (history.selection < 0) history.Select(0);
  if (history.selection < history.Count() - 1) {
    // Show leads to AddToHistory, which would put the older procedure on top and undo the step.
    // The flag holds it off for this one call and must be cleared afterwards, or no later
    // procedure would be recorded.
    going_back_ = true;
    history.Select(history.selection + 1);
    Show(history.SelectedData());
    going_back_ = false;
  }
  if (listener_) listener_->SelectionChanged(C::kHistoryList);
}

void ProcedureDetailsModel::FindProcedure() {
  const std::optional<int32_t> found = actions_.FindProcedure();
  // An empty result means that there is no find window, and the user is told so. A number outside
  // the table, such as 0, is passed over in silence.
  if (!found) {
    session_.platform.ui->Message(kWindowNotAvailable, "", Icon::kInformation, Buttons::kOk);
    return;
  }
  if (*found >= 1 && *found <= session_.tables.ProcCount) Show(*found);
}

// ---- commands

void ProcedureDetailsModel::SetHeaderPositions(const std::vector<int>& header_lefts,
                                               int average_char_width) {
  const std::vector<int> stops = TabStopsFromHeaders(header_lefts, average_char_width);
  // The lists share one set of stops, reckoned from the header labels.
  for (ListBox& list : lists_) list.tab_stops = stops;
}

void ProcedureDetailsModel::ListClicked(ProcDataControl list, int row) {
  // A negative slot means the control is not a list; MutableList must not be asked for it.
  if (ListSlot(list) < 0) return;
  MutableList(list).Select(row);
  if (listener_) listener_->SelectionChanged(list);
}

void ProcedureDetailsModel::ListActivated(ProcDataControl list, int row) {
  if (!loaded_ || ListSlot(list) < 0) return;
  ListClicked(list, row);
  // Taken into a local before Show is called, because Show refills the relation lists and may push
  // a new row onto the history, so the activated row need not hold the same procedure afterwards.
  const int32_t proc = List(list).SelectedData();
  if (proc >= 1 && proc <= session_.tables.ProcCount) Show(proc);
}

void ProcedureDetailsModel::ButtonClicked(ProcDataControl button) {
  // Nothing is done for a closed window: its lists are empty, though proc_ still holds the last
  // procedure.
  if (!loaded_) return;
  switch (button) {
    case C::kFilename:
      return OpenFileDetails(session_, actions_, FileOfProcedure());
    case C::kBack:
      return Back();
    case C::kShowHypertext:
      return OpenHypertext(session_, actions_, FileOfProcedure(), proc_);
    case C::kReport:
      return actions_.RunReport(ReportKind::kProcedureDetails, FileOfProcedure(), proc_);
    case C::kCancel:
      return Unload();
    default:
      return;
  }
}

// The hypertext of a DLL procedure has no source to show. Applied at every
// refill too, so that no key reaches a closed command.
void ProcedureDetailsModel::ApplyMenuRules() {
  // The range is tested first because this also runs when the menu opens, without the check that
  // Refill makes.
  const bool dll = proc_ >= 1 && proc_ <= session_.tables.ProcCount &&
                   session_.tables.Procs[proc_].IsDll;
  menus_[static_cast<size_t>(M::kViewHypertext)].enabled = !dll;
}

void ProcedureDetailsModel::MenuOpened() {
  ApplyMenuRules();
  if (listener_) listener_->MenusChanged();
}

void ProcedureDetailsModel::MenuChosen(ProcDataCommand command) {
  // The enabled state is checked here and not left to the view, so that a shortcut key obeys it
  // like a click.
  if (!loaded_ || !Menu(command).enabled) return;
  switch (command) {
    case M::kFindProcedure:
      return FindProcedure();
    case M::kViewHypertext:
      return OpenHypertext(session_, actions_, FileOfProcedure(), proc_);
    case M::kViewReport:
      return actions_.RunReport(ReportKind::kProcedureDetails, FileOfProcedure(), proc_);
    case M::kViewRefresh:
      // Reads the tables and the source line again for the same procedure; the window is neither
      // placed anew nor reported as shown.
      return Refill();
    case M::kClose:
      return Unload();
    // The menu's title and its separators do nothing. They are named instead of caught by a
    // default, so a compiler can warn when a new command has no case.
    case M::kView:
    case M::kViewSep1:
    case M::kViewSep3:
    case M::kViewSep2:
      return;
  }
}

}  // namespace quillon

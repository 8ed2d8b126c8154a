// What the variable and constant browser lists and does. The list is
// rebuilt from the identifier table at every refill; every command reads
// the item data of the selected line, the identifier's table index.
#include "browse/variable_browser_model.h"

#include <algorithm>

#include "analysis/findings.h"
#include "analysis/session.h"
#include "browse/list_select_model.h"
#include "browse/window_links.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "report/report_names.h"
#include "report/variable_list_report.h"
#include "shell/settings.h"
#include "shell/window_place.h"

namespace quillon {

namespace {

using C = IdentDataControl;
using M = IdentDataCommand;

// Info finds a row by using the enum value as an index, so the rows must stand in enum order. The
// caption of ListCount is empty here because Refill writes it.
constexpr ControlRow<C> kControls[] = {
    {C::kLabel15, "Label15", "N&ame"},
    {C::kTypeLabel, "TypeLabel", "Type"},
    {C::kDataLabel, "DataLabel", "Data"},
    {C::kFileLabel, "FileLabel", "File"},
    {C::kIdentList, "IdentList", ""},
    {C::kListCount, "ListCount", ""},
    {C::kShowVariables, "ShowVariables", "&Variables"},
    {C::kShowConstants, "ShowConstants", "&Constants"},
    {C::kShowGlobal, "ShowGlobal", "&Global definitions"},
    {C::kShowModuleLevel, "ShowModuleLevel", "&Module-level definitions"},
    {C::kShowLive, "ShowLive", "&Live definitions"},
    {C::kShowDead, "ShowDead", "&Dead definitions"},
    {C::kFrame1, "Frame1", "Sort by:"},
    {C::kSortByName, "SortBy(0)", "&Name"},
    {C::kSortByFile, "SortBy(1)", "&File"},
    {C::kShowDecl, "ShowDecl", "Vie&w declaration"},
    {C::kShowCalledBy, "ShowCalledBy", "View r&eferences"},
    {C::kReport, "Report", "&Report"},
    {C::kCancel, "Cancel", "Close"},
    {C::kUpdateIt, "UpdateIt", "Update", false},
};
// Without this check, a control added to the enum but not to the table would shift the rows after
// it, and Info would return the wrong ones.
static_assert(RowsInEnumOrder(kControls, kIdentDataControlCount));

// Indexed by enum value like the controls. The rows for the menu title and the separator are there
// to keep the positions right.
constexpr CommandRow<M> kCommands[] = {
    {M::kView, "mView", "&View"},
    {M::kViewDecl, "mViewDecl", "&Declaration"},
    {M::kViewReferences, "mViewReferences", "R&eferences"},
    {M::kReport, "mReport", "&Report"},
    {M::kViewSep1, "mViewSep1", "-"},
    {M::kClose, "mClose", "&Close"},
};
static_assert(RowsInEnumOrder(kCommands, kIdentDataCommandCount));

// Each filter box's setting, in the order of kIdentDataFilters.
constexpr const BoolSetting* kFilterSettings[] = {
    &kVariablesShowVars, &kVariablesShowConsts,     &kVariablesShowGlobal,
    &kVariablesShowModuleLevel, &kVariablesShowLive, &kVariablesShowDead};
// This checks the length and not the order. Slot i of the filters is read from and written to
// setting i, so a swapped pair of rows would compile and mix up the kept choices.
static_assert(std::size(kFilterSettings) == std::size(kIdentDataFilters));

// Gives -1 for a control that is no filter box, so a caller must rule that out before using the
// result as an index.
int FilterSlot(C box) {
  for (size_t i = 0; i < std::size(kIdentDataFilters); ++i) {
    if (kIdentDataFilters[i] == box) return static_cast<int>(i);
  }
  return -1;
}

// The other box of a filter's pair: the pairs stand side by side.
C PartnerOf(C box) { return kIdentDataFilters[static_cast<size_t>(FilterSlot(box) ^ 1)]; }

// These two boxes depend on how far the analysis has come. Their settings are therefore read in
// FollowAnalysis and written in CheckClicked, apart from the other four.
bool IsUseFilter(C box) { return box == C::kShowLive || box == C::kShowDead; }

}  // namespace

const ControlRow<IdentDataControl>& Info(IdentDataControl control) {
  return kControls[static_cast<size_t>(control)];
}

const CommandRow<IdentDataCommand>& Info(IdentDataCommand command) {
  return kCommands[static_cast<size_t>(command)];
}

uint32_t IdentDataBackColor(bool dull_gray) { return dull_gray ? kColorLightGray : kIdentDataYellow; }

VariableBrowserModel::VariableBrowserModel(Session& session, MainWindowActions& actions,
                                           const Settings& settings)
    : session_(session),
      actions_(actions),
      settings_(settings),
      controls_(InitialStates(kControls)),
      menus_(InitialStates(kCommands)) {
  // With all boxes checked, no pair stands empty before Show reads the kept choices.
  filters_.fill(true);
}

const PartState& VariableBrowserModel::Control(IdentDataControl control) const {
  return controls_[static_cast<size_t>(control)];
}

PartState& VariableBrowserModel::Part(IdentDataControl control) {
  return controls_[static_cast<size_t>(control)];
}

const PartState& VariableBrowserModel::Menu(IdentDataCommand command) const {
  return menus_[static_cast<size_t>(command)];
}

// The sort buttons have no stored flag of their own; they are worked out from the one sort number,
// so they cannot both be checked. Controls that are neither sort button nor filter read as
// unchecked.
bool VariableBrowserModel::Checked(IdentDataControl control) const {
  if (control == C::kSortByName) return sort_by_ == 0;
  if (control == C::kSortByFile) return sort_by_ == 1;
  const int slot = FilterSlot(control);
  return slot >= 0 && filters_[static_cast<size_t>(slot)];
}

// The box must be a filter box, because the slot is used as an index without a check. CheckClicked
// tests this before it calls here.
bool& VariableBrowserModel::Value(IdentDataControl box) {
  return filters_[static_cast<size_t>(FilterSlot(box))];
}

// Returns 0 for no usable selection. The range check also drops an index beyond the present end of
// the table, so callers can index with any other result.
int32_t VariableBrowserModel::Selected() const {
  const int32_t ident = list_.SelectedData();
  return ident >= 1 && ident <= session_.tables.IdentCount ? ident : 0;
}

// ---- the kept choices

// The live and dead boxes are read at activation, not here.
void VariableBrowserModel::ReadChoices() {
  sort_by_ = settings_.Read(kVariablesSortBy);
  for (size_t i = 0; i < std::size(kIdentDataFilters); ++i) {
    if (!IsUseFilter(kIdentDataFilters[i])) filters_[i] = settings_.Read(*kFilterSettings[i]);
  }
  KeepPairsOpen();
}

// A settings file written by hand may clear both boxes of a pair, which no
// click can do: such a pair is read as both checked.
void VariableBrowserModel::KeepPairsOpen() {
  // The step of two relies on the partners standing at slots 0 and 1, 2 and 3, 4 and 5. A pair
  // read as false and false becomes true and true, while false and true stays as it is.
  for (size_t i = 0; i < filters_.size(); i += 2) {
    if (!filters_[i] && !filters_[i + 1]) filters_[i] = filters_[i + 1] = true;
  }
}

void VariableBrowserModel::WriteChoices() const {
  settings_.Write(kVariablesSortBy, sort_by_);
  for (size_t i = 0; i < std::size(kIdentDataFilters); ++i) {
    // While the analysis is unfinished the live and dead boxes are forced to checked. Writing them
    // here would overwrite the user's kept choices with those forced values.
    if (!IsUseFilter(kIdentDataFilters[i])) settings_.Write(*kFilterSettings[i], filters_[i]);
  }
}

// ---- showing and closing

void VariableBrowserModel::Show() {
  // Choices and place are read just once per load. Calling Show on a loaded window updates the
  // list and leaves the position and the unsaved choices alone.
  if (!loaded_) {
    loaded_ = true;
    ReadChoices();
    if (place_) {
      // The default place comes first and the remembered one after it, so that the remembered one
      // wins.
      PlaceWindow(*place_, kLoadLeft, kLoadTop, std::max(place_->Width(), kMinimumWidth), -1);
      RestoreWindowPosition(*place_, settings_);
    }
    if (listener_) listener_->Loaded();
  }
  // This must run before Refill, which filters by the live and dead boxes set here. The result can
  // be ignored because the list is refilled in any case.
  FollowAnalysis();
  Refill();
  visible_ = true;
  if (listener_) listener_->Shown();
}

void VariableBrowserModel::Unload() {
  if (!loaded_) return;
  if (place_) SaveWindowPosition(*place_, settings_);
  WriteChoices();
  // The flag is cleared before the listener is told, so a listener that calls Unload again from
  // its handler returns at once.
  loaded_ = false;
  visible_ = false;
  list_.Clear();
  if (listener_) listener_->Unloaded();
}

void VariableBrowserModel::Activated() {
  if (!loaded_) return;
  // The list is rebuilt when the live or dead box changed. Otherwise the view just redraws the
  // controls, since they may have been enabled meanwhile although both boxes kept their values.
  if (FollowAnalysis()) return Refill();
  if (listener_) listener_->ControlsChanged();
}

// Before the analysis is complete nobody knows what is dead: both boxes
// are checked and closed, and the kept choices stay as they are.
bool VariableBrowserModel::FollowAnalysis() {
  const bool phase2 = session_.run.AnalysisPhase >= 2;
  const bool live = phase2 ? settings_.Read(kVariablesShowLive) : true;
  const bool dead = phase2 ? settings_.Read(kVariablesShowDead) : true;
  Part(C::kShowLive).enabled = phase2;
  Part(C::kShowDead).enabled = phase2;
  Part(C::kShowCalledBy).enabled = phase2;
  // The old values must be taken before they are overwritten. For example, both boxes are checked
  // in phase 1; if the kept choice is live without dead, phase 2 clears the dead box and the
  // result is true.
  const bool was_live = Value(C::kShowLive), was_dead = Value(C::kShowDead);
  Value(C::kShowLive) = live;
  Value(C::kShowDead) = dead;
  // The pair is repaired before the comparison, so two cleared settings count as both checked and
  // do not cause a refill at each activation.
  KeepPairsOpen();
  ApplyMenuRules();
  return Value(C::kShowLive) != was_live || Value(C::kShowDead) != was_dead;
}

// ---- the list

bool VariableBrowserModel::Listed(int32_t ident) const {
  const IdentifierRecord& x = session_.tables.IdentTable[ident];
  // The one judgement of the program: what it calls dead elsewhere is dead
  // here, so an interface member or a set WithEvents variable is live.
  const bool live = !IsDeadIdentifier(x);
  // One box out of each pair has to allow the identifier. A dead global constant, for instance, is
  // listed when Constants, Global and Dead are all checked.
  return (x.IsConst ? Checked(C::kShowConstants) : Checked(C::kShowVariables)) &&
         (x.IsGlobal ? Checked(C::kShowGlobal) : Checked(C::kShowModuleLevel)) &&
         (live ? Checked(C::kShowLive) : Checked(C::kShowDead));
}

// Name (with a variable's bounds), scope, value or type, file.
std::string VariableBrowserModel::Line(int32_t ident) const {
  const IdentifierRecord& x = session_.tables.IdentTable[ident];
  std::string line(Trim(x.Name));
  // The same field holds a variable's bounds or a constant's value. Bounds belong to the name, so
  // Items with the bounds (5) reads Items(5); a constant's value goes to the third column.
  if (!x.IsConst) line += Trim(x.ValueOrBounds);
  line += '\t';
  // Before version 4 a definition at module level gets no scope word, so for a variable the second
  // column stays empty. The tab after it is still written and keeps the later columns in place.
  if (session_.project.VBVersion >= 4) {
    line += x.IsGlobal ? "Public " : "Private ";
  } else if (x.IsGlobal) {
    line += "Global ";
  }
  if (x.IsConst) line += "Const ";
  line += '\t';
  const std::string_view type = Trim(x.TypeName);
  if (x.IsConst) {
    line += Trim(x.ValueOrBounds);
    // A typed constant or an Enum member: value and type apart.
    if (!type.empty() && !Trim(x.ValueOrBounds).empty()) line += ' ';
  }
  line += type;
  line += '\t';
  line += FileNameOf(session_, x.FileIndex);
  return line;
}

void VariableBrowserModel::Refill() {
  Hourglass hourglass(*session_.platform.ui);
  const AnalysisTables& t = session_.tables;
  std::vector<int32_t> order;
  // The table counts from 1, and the list carries these indices as item data.
  for (int32_t i = 1; i <= t.IdentCount; ++i) order.push_back(i);
  if (sort_by_ == 0) {
    SortIdentifiersByName(t, &order);
  } else {
    // The table holds each file's identifiers together, in file order; the
    // sort keeps it so should a file's range ever be split.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      return t.IdentTable[a].FileIndex < t.IdentTable[b].FileIndex;
    });
  }
  // The selection has to be read before Clear wipes it. It is remembered by identifier and not by
  // row, as sorting and filtering move the rows.
  const int32_t selected = Selected();
  list_.Clear();
  for (int32_t i : order) {
    if (!Listed(i)) continue;
    // The count before the line is added equals the row the line will get: with three lines
    // listed, it becomes row 3. An identifier that is now filtered out is not selected again.
    if (i == selected) list_.selection = list_.Count();
    list_.Add(Line(i), i);
  }
  Part(C::kListCount).caption = std::to_string(list_.Count()) + " listed";
  // The selected line may have dropped out of the list, so the declaration command has to be
  // judged again.
  ApplyMenuRules();
  if (listener_) listener_->Refilled();
}

// ---- what the user does

void VariableBrowserModel::SetHeaderPositions(const std::vector<int>& header_lefts,
                                              int average_char_width) {
  list_.tab_stops = TabStopsFromHeaders(header_lefts, average_char_width);
}

// A pair is never cleared whole: clearing the second box checks the first
// again. A use box that is open keeps its choice in the settings at once.
void VariableBrowserModel::CheckClicked(IdentDataControl box, bool checked) {
  // A disabled live or dead box stops here, which keeps a click made before the analysis is
  // complete from reaching the settings.
  if (!loaded_ || FilterSlot(box) < 0 || !Control(box).enabled) return;
  Value(box) = checked;
  if (IsUseFilter(box)) settings_.Write(*kFilterSettings[FilterSlot(box)], checked);
  // If Live is already clear and Dead is cleared now, the call for Live checks it, stores that and
  // refills. It goes one level deep, because that call passes true, and returning here avoids a
  // second refill.
  if (!checked && !Checked(PartnerOf(box))) return CheckClicked(PartnerOf(box), true);
  Refill();
}

void VariableBrowserModel::SortClicked(int sort_by) {
  // Just 0 (by name) and 1 (by file) are accepted, the two values that Checked can show.
  if (!loaded_ || sort_by < 0 || sort_by > 1) return;
  sort_by_ = sort_by;
  Refill();
}

void VariableBrowserModel::ListClicked(int row) {
  list_.Select(row);
  ApplyMenuRules();
  if (listener_) listener_->SelectionChanged();
}

void VariableBrowserModel::ListActivated(int row) {
  if (!loaded_) return;
  // The row is selected first because ViewDeclaration takes no row and works on the selection.
  ListClicked(row);
  ViewDeclaration();
}

void VariableBrowserModel::ButtonClicked(IdentDataControl button) {
  // The enabled state is tested here too, so a click on the references button does nothing before
  // the second phase, whatever the view sends.
  if (!loaded_ || !Control(button).enabled) return;
  switch (button) {
    case C::kShowDecl:
      return ViewDeclaration();
    case C::kShowCalledBy:
      return ViewReferences();
    case C::kReport:
      return Report();
    case C::kCancel:
      return Unload();
    default:
      return;
  }
}

void VariableBrowserModel::ApplyMenuRules() {
  const bool selected = Selected() != 0;
  menus_[static_cast<size_t>(M::kViewDecl)].enabled = selected;
  // This follows the button and not the selection. With no line selected the command can be
  // chosen, and ViewReferences then returns without opening anything.
  menus_[static_cast<size_t>(M::kViewReferences)].enabled = Control(C::kShowCalledBy).enabled;
}

void VariableBrowserModel::MenuOpened() {
  ApplyMenuRules();
  if (listener_) listener_->MenusChanged();
}

void VariableBrowserModel::MenuChosen(IdentDataCommand command) {
  if (!loaded_ || !Menu(command).enabled) return;
  switch (command) {
    case M::kViewDecl:
      return ViewDeclaration();
    case M::kViewReferences:
      return ViewReferences();
    case M::kReport:
      return Report();
    case M::kClose:
      return Unload();
    // The menu title and the separator do nothing, but naming them lets the switch cover each
    // command without a default.
    case M::kView:
    case M::kViewSep1:
      return;
  }
}

// ---- commands

// The declarations stand before the file's first procedure.
void VariableBrowserModel::ViewDeclaration() {
  const int32_t ident = Selected();
  if (ident == 0) return;
  const IdentifierRecord& x = session_.tables.IdentTable[ident];
  const int32_t file = x.FileIndex;
  // An identifier whose file number lies outside the file table gets procedure 0 instead of an
  // index past the end.
  const int32_t first =
      file >= 1 && file <= session_.files.FileCount ? session_.files[file].FirstProc : 0;
  OpenHypertext(session_, actions_, file, first, std::string(Trim(x.Name)));
}

void VariableBrowserModel::ViewReferences() {
  const int32_t ident = Selected();
  // The references command needs the second phase, and ViewReferences checks that itself instead
  // of relying on the disabled button.
  if (ident == 0 || session_.run.AnalysisPhase < 2) return;
  const AnalysisTables& t = session_.tables;
  ListSelectModel dialog;
  for (int32_t r = 1; r <= t.RefCount; ++r) {
    const ReferenceRecord& ref = t.RefTable[r];
    // A record marked as local is passed over even when its number equals this identifier's.
    if (ref.IsLocal != 0 || ref.Identifier != ident) continue;
    if (ref.Procedure < 1 || ref.Procedure > t.ProcCount) continue;
    const ProcedureRecord& p = t.Procs[ref.Procedure];
    // Each matching record adds a line, so a procedure that assigns a variable once and reads it
    // twice appears three times. The item data is the procedure, which is all that the choice
    // needs.
    dialog.Add(std::string(Trim(p.Name)) + " [" + FileDisplayName(session_, p.FileIndex) + "]" +
                   (ref.IsReference ? " (Reference)" : " (Assignment)"),
               ref.Procedure);
  }
  // The first line is selected in advance so that accepting at once has a result; an empty list is
  // left without a selection.
  if (dialog.List().Count() > 0) dialog.ListClicked(0);
  // The view runs the dialog, so without a listener nothing opens. A dialog that was closed
  // without accepting ends the command here as well.
  if (!listener_ || !listener_->RunListSelect(dialog) || !dialog.Accepted()) return;
  const int32_t proc = dialog.SelectedData();
  // The choice is checked against the table before it is used as an index, which also covers a
  // dialog accepted with no line selected.
  if (proc < 1 || proc > t.ProcCount) return;
  OpenHypertext(session_, actions_, t.Procs[proc].FileIndex, proc,
                std::string(Trim(t.IdentTable[ident].Name)));
}

ReportOptions VariableBrowserModel::ListedReport() const {
  ReportOptions options;
  VariableWindowView& view = options.variable_window;
  view.show_variables = Checked(C::kShowVariables);
  view.show_constants = Checked(C::kShowConstants);
  view.show_global = Checked(C::kShowGlobal);
  view.show_module_level = Checked(C::kShowModuleLevel);
  view.show_live = Checked(C::kShowLive);
  view.show_dead = Checked(C::kShowDead);
  view.sort_by = sort_by_;
  // The identifiers are taken from the list as it stands, so the report gets the same selection in
  // the same order as the window, without filtering or sorting again.
  for (const ListItem& item : list_.items) view.identifiers.push_back(item.data);
  view.count_caption = Control(C::kListCount).caption;
  return options;
}

void VariableBrowserModel::Report() { actions_.RunWindowReport(ReportKind::kVariableWindow, ListedReport()); }

}  // namespace quillon

// What the file details window shows and does. Every value is read from the
// tables when the window is filled; every command reads the item data of
// the lines, never their text.
#include "browse/file_details_model.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "analysis/findings.h"
#include "analysis/liveness.h"
#include "analysis/session.h"
#include "browse/file_details_dispatch.h"
#include "browse/picture_list_model.h"
#include "browse/window_links.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "report/file_details_report.h"
#include "report/report_names.h"
#include "shell/paths.h"
#include "shell/window_place.h"

namespace quillon {

namespace {

using C = FileDataControl;
using M = FileDataCommand;

// Info and the controls_ array are both indexed with the enum value, so a new control needs its
// row at the same position here as in FileDataControl.
constexpr ControlRow<C> kControls[] = {
    {C::kFileNameLabel, "FileNameLabel", "File:"},
    {C::kFormName, "FormName", ""},
    {C::kFormNameLabel, "FormNameLabel", "File name:"},
    {C::kFilename, "Filename", ""},
    {C::kFileIcon, "FileIcon", ""},
    {C::kLabel7, "Label7", "Code lines:"},
    {C::kCodeLines, "CodeLines", ""},
    {C::kLabel8, "Label8", "Size:"},
    {C::kSize, "Size", ""},
    {C::kLabel10, "Label10", "File version:"},
    {C::kVersion, "Version", ""},
    {C::kLabel1, "Label1", "&Subs and functions:"},
    {C::kNameLabel, "NameLabel", "Name"},
    {C::kTypeLabel, "TypeLabel", "Type"},
    {C::kLinesLabel, "LinesLabel", "Lines"},
    {C::kComplexityLabel, "ComplexityLabel", "Complexity"},
    {C::kDeadLabel, "DeadLabel", "Dead"},
    {C::kProcList, "ProcList", ""},
    {C::kLabel17, "Label17", " f(x)"},
    {C::kLabel2, "Label2", "&Variables, constants:"},
    {C::kLabel15, "Label15", "Name"},
    {C::kIDeclLabel, "iDeclLabel", "Declaration"},
    {C::kIDeadLabel, "iDeadLabel", "Dead"},
    {C::kIdentList, "IdentList", ""},
    {C::kLabel16, "Label16", "x = c"},
    {C::kCtrlLabel, "CtrlLabel", "C&ontrols:"},
    {C::kLabel9, "Label9", "Name"},
    {C::kCClassLabel, "cClassLabel", "Class"},
    {C::kCEventsLabel, "cEventsLabel", "Events"},
    {C::kCtrlList, "CtrlList", ""},
    {C::kLabel19, "Label19", "&Needs files:"},
    {C::kCallsList, "CallsList", ""},
    {C::kLabel18, "Label18", "Needed &by files:"},
    {C::kCalledByList, "CalledByList", ""},
    {C::kHyperTextButton, "HyperTextButton", "&Hypertext"},
    {C::kProcDetails, "ProcDetails", "&Procedure"},
    {C::kReport, "Report", "&Report"},
    {C::kCancel, "Cancel", "&Close"},
    {C::kUpdateIt, "UpdateIt", "Update", false},
};
// A row out of place would give one control the name and caption of another without any error at
// run time; this makes it fail the build.
static_assert(RowsInEnumOrder(kControls, kFileDataControlCount));

constexpr CommandRow<M> kCommands[] = {
    {M::kView, "mView", "&View"},
    {M::kViewReport, "mViewReport", "&Report"},
    {M::kViewHypertext, "mViewHypertext", "&Hypertext", "Ctrl+H"},
    {M::kViewSep2, "mViewSep2", "-"},
    {M::kViewRefresh, "mViewRefresh", "R&efresh", "Ctrl+R"},
    {M::kViewSep1, "mViewSep1", "-"},
    {M::kClose, "mClose", "&Close"},
};
// MenuChosen and ApplyMenuRules reach menus_ by enum value, so a shifted row would enable or
// refuse the wrong command.
static_assert(RowsInEnumOrder(kCommands, kFileDataCommandCount));

constexpr FileKindIconInfo kIcons[] = {
    {FileKindIcon::kForm, "Icon_Form", "icons/form.png"},
    {FileKindIcon::kMDIParent, "Icon_MDIParent", "icons/mdi_form.png"},
    {FileKindIcon::kMDIChild, "Icon_MDIChild", "icons/mdi_child.png"},
    {FileKindIcon::kModule, "Icon_Module", "icons/module.png"},
    {FileKindIcon::kClass, "Icon_Class", "icons/class.png"},
};
static_assert(RowsInEnumOrder(kIcons, 5));

// Negative for a control that is not one of the lists. The public list methods test for that
// before they ask MutableList for the box.
int ListSlot(C list) { return ListSlotOf(kFileDataLists, list); }

// Two blanks for each digit short of four, so that the numbers line up.
std::string LinesColumn(int64_t lines) {
  // 42 is two digits short and gets four blanks in front; 1234 gets none. The size is compared
  // before subtracting because the unsigned difference would wrap round for five digits or more.
  std::string digits = std::to_string(lines);
  const size_t short_by = digits.size() < 4 ? 4 - digits.size() : 0;
  return std::string(2 * short_by, ' ') + digits;
}

// "0 kB": the length in kilobytes, rounded to a whole number.
std::string KilobyteText(int64_t length) {
  // Halves round up: 1536 bytes are 1.5 and show as "2 kB", while 500 bytes show as "0 kB".
  return std::to_string(std::llround(static_cast<double>(length) / 1024.0)) + " kB";
}

}  // namespace

const ControlRow<FileDataControl>& Info(FileDataControl control) {
  return kControls[static_cast<size_t>(control)];
}

const CommandRow<FileDataCommand>& Info(FileDataCommand command) {
  return kCommands[static_cast<size_t>(command)];
}

const FileKindIconInfo& Info(FileKindIcon icon) { return kIcons[static_cast<size_t>(icon)]; }

// One label for each tab in a line of that list, in column order. The Name label over the first
// column is left out because no tab leads to it. A column added to a Fill method needs its label
// here too.
std::vector<FileDataControl> HeaderLabels(FileDataControl list) {
  switch (list) {
    case C::kProcList:
      return {C::kTypeLabel, C::kLinesLabel, C::kComplexityLabel, C::kDeadLabel};
    case C::kIdentList:
      return {C::kIDeclLabel, C::kIDeadLabel};
    case C::kCtrlList:
      return {C::kCClassLabel, C::kCEventsLabel};
    default:
      return {};
  }
}

std::string VersionText(double version) {
  // Rounding to whole hundredths first keeps binary fractions out of the text: 4.25 becomes 425
  // and then "4.25", 2.0 becomes 200 and then "2.0". Anything that rounds to 0, such as 0.004,
  // counts as no version.
  const int64_t hundredths = std::llround(std::fabs(version) * 100.0);
  if (hundredths == 0) return "N/A";
  // The sign comes from version itself, since hundredths holds the absolute value. For -0.5 the
  // whole part is 0 and could not carry it.
  std::string text = version < 0 ? "-" : "";
  text += std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10);
  // The first decimal is shown even when it is 0, the second only when it is not: 505 gives
  // "5.05", 510 gives "5.1".
  if (hundredths % 10 != 0) text += std::to_string(hundredths % 10);
  return text;
}

// Captions and menu states start from the table rows, so Control and Menu have answers before the
// first Show.
FileDetailsModel::FileDetailsModel(Session& session, MainWindowActions& actions)
    : session_(session),
      actions_(actions),
      controls_(InitialStates(kControls)),
      menus_(InitialStates(kCommands)) {}

const PartState& FileDetailsModel::Control(FileDataControl control) const {
  return controls_[static_cast<size_t>(control)];
}

const PartState& FileDetailsModel::Menu(FileDataCommand command) const {
  return menus_[static_cast<size_t>(command)];
}

const ListBox& FileDetailsModel::List(FileDataControl list) const {
  return ListOf(lists_, kFileDataLists, list);
}

ListBox& FileDetailsModel::MutableList(FileDataControl list) { return MutableListOf(lists_, kFileDataLists, list); }

void FileDetailsModel::Set(FileDataControl control, std::string caption) {
  controls_[static_cast<size_t>(control)].caption = std::move(caption);
}

// ---- showing and closing

void FileDetailsModel::Show(int32_t file) {
  // A bad index leaves the window as it was, with its former file still shown.
  if (file < 1 || file > session_.files.FileCount) return;
  Hourglass hourglass(*session_.platform.ui);
  // Placement happens only on loading. A loaded window that is given another file stays where the
  // user has moved it.
  if (!loaded_) {
    loaded_ = true;
    if (place_) PlaceWindow(*place_, kLoadLeft, kLoadTop, -1, -1);
    if (listener_) listener_->Loaded();
  }
  // Every Fill method works on file_, so it has to be set before Refill. Listeners hear Loaded
  // before the contents exist, then Refilled, then Shown.
  file_ = file;
  Refill();
  visible_ = true;
  if (listener_) listener_->Shown();
}

void FileDetailsModel::Unload(bool focus_main_window) {
  // A second call does nothing, so the listener hears Unloaded once for each load.
  if (!loaded_) return;
  loaded_ = false;
  visible_ = false;
  if (listener_) listener_->Unloaded(focus_main_window);
}

void FileDetailsModel::Refill() {
  // Show has checked the index already, but the refresh command comes here directly with the file_
  // kept from before.
  if (file_ < 1 || file_ > session_.files.FileCount) return;
  // The Fill methods only append, so without this a refresh would list every line twice.
  for (ListBox& list : lists_) list.Clear();
  FillKindRow();
  FillSizeAndVersion();
  const FileRecord& f = session_.files[file_];
  const bool phase2 = session_.run.AnalysisPhase >= 2;
  // Availability has to be settled before the filling: FillIdentifiers and FillControls return at
  // once when their list is not available. FillDependencies may still close the needs list
  // afterwards.
  SetAvailable(MutableList(C::kProcList), true);
  SetAvailable(MutableList(C::kCtrlList), f.IsForm);
  SetAvailable(MutableList(C::kIdentList), IsAnalysedFile(f));
  SetAvailable(MutableList(C::kCallsList), phase2);
  SetAvailable(MutableList(C::kCalledByList), phase2);
  FillProcedures();
  FillIdentifiers();
  FillControls();
  FillDependencies();
  ApplyMenuRules();
  if (listener_) listener_->Refilled();
}

// The kind caption, names and picture of the first row.
void FileDetailsModel::FillKindRow() {
  const FileRecord& f = session_.files[file_];
  const std::string name_part = FileNamePart(f.Name);
  Set(C::kFilename, ToLower1252(f.Name));
  std::string kind;
  // Only the form branch sets this again. Without the clearing, a module shown after a form would
  // keep the form's own picture.
  own_icon_.clear();
  if (f.IsForm) {
    caption_ = "Form: " + std::string(Trim(f.FormName));
    // The parent flag is tested first, so a form with both flags set is shown as an MDI form.
    if (f.IsMDIForm) {
      kind = "MDI Form:";
      icon_ = FileKindIcon::kMDIParent;
    } else if (f.IsMDIChild) {
      kind = "MDI Child:";
      icon_ = FileKindIcon::kMDIChild;
    } else {
      kind = "Form:";
      icon_ = FileKindIcon::kForm;
    }
    own_icon_ = FormIconBytes(session_, file_);
  } else if (f.IsClass) {
    kind = "Class:";
    caption_ = "Class: " + FileDisplayName(session_, file_);
    icon_ = FileKindIcon::kClass;
  } else if (f.IsDeclaredLibrary) {
    kind = "Library:";
    caption_ = "Library: " + name_part;
    icon_ = FileKindIcon::kModule;
  } else {
    // Whatever is neither form, class nor declared library ends here, so Module is also the kind
    // of an unrecognised file.
    kind = "Module:";
    caption_ = "Module: " + name_part;
    icon_ = FileKindIcon::kModule;
  }
  Set(C::kFileNameLabel, kind);
  Set(C::kFormName, FileDisplayName(session_, file_));
  Set(C::kCodeLines, f.IsDeclaredLibrary
                         ? std::string("(DLL file)")
                         : std::to_string(f.LineCount) + " (max " + std::to_string(65534) + ")");
}

// A file the disk no longer has keeps the size shown for it before; another
// file's size is never shown for it.
void FileDetailsModel::FillSizeAndVersion() {
  const FileRecord& f = session_.files[file_];
  Set(C::kVersion, VersionText(f.FormatVersion));
  FileFacts facts;
  if (session_.platform.fs) facts = session_.platform.fs->Stat(f.Name);
  if (facts.exists && !facts.is_directory) {
    Set(C::kSize, KilobyteText(facts.length));
  } else if (sized_file_ != file_) {
    Set(C::kSize, "");
  }
  // Set after the comparison above, which needs the file of the previous fill, and set for a
  // missing file too, so that its blank text counts as its own.
  sized_file_ = file_;
}

// The half-open range of the file's procedures in the table: if 4, 5 and 6 belong to the file, the
// result is {4, 7}. It relies on a file's procedures standing together, as the scan ends at the
// first one of another file.
std::pair<int32_t, int32_t> FileDetailsModel::ProcedureRange() const {
  const AnalysisTables& t = session_.tables;
  const int32_t first = FirstProcedureOf(session_, file_);
  // With {0, 0} the loops of the callers run no turn, so they need no test of their own for a file
  // without procedures.
  if (first < 1 || first > t.ProcCount) return {0, 0};
  int32_t end = first;
  while (end <= t.ProcCount && t.Procs[end].FileIndex == file_) ++end;
  return {first, end};
}

void FileDetailsModel::FillProcedures() {
  const AnalysisTables& t = session_.tables;
  const bool library = session_.files[file_].IsDeclaredLibrary;
  const bool phase2 = session_.run.AnalysisPhase >= 2;
  ListBox& list = MutableList(C::kProcList);
  const auto [first, end] = ProcedureRange();
  for (int32_t i = first; i < end; ++i) {
    const ProcedureRecord& p = t.Procs[i];
    std::string line(Trim(p.Name));
    line += '\t';
    // A declarations section leaves its kind and complexity empty, but the tabs are written all
    // the same; dropping one would move the later values under the wrong headers.
    if (!p.IsDeclarations) line += ProcKindLabel(p);
    line += '\t';
    line += library ? std::string("N/A") : LinesColumn(p.LineCount);
    line += '\t';
    // Complexity and dead code are shown only from phase 2 on. Before that both columns say so, as
    // an empty Dead column would read as "in use".
    if (!phase2) {
      line += "Wait";
    } else if (p.IsDll) {
      line += "N/A";
    } else if (!p.IsDeclarations) {
      line += std::to_string(p.Complexity);
    }
    line += '\t';
    if (!phase2) {
      line += "Wait";
    } else if (IsDeadProcedure(session_, i)) {
      line += "Dead";
    }
    // The item data is the table index, which is at least 1. That leaves 0 free to mean no
    // procedure in the commands below.
    list.Add(std::move(line), i);
  }
}

void FileDetailsModel::FillIdentifiers() {
  ListBox& list = MutableList(C::kIdentList);
  if (!list.available) return;
  const AnalysisTables& t = session_.tables;
  const bool phase2 = session_.run.AnalysisPhase >= 2;
  // The whole table is searched and filtered by file; unlike for procedures, no contiguous range
  // is relied on.
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    const IdentifierRecord& ident = t.IdentTable[i];
    if (ident.FileIndex != file_) continue;
    std::string line(Trim(ident.Name));
    line += '\t';
    line += DeclarationText(ident);
    line += '\t';
    if (!phase2) {
      line += "Wait...";
    } else if (IsDeadIdentifier(ident)) {
      // A dead identifier that still has assignments is named apart, because removing it means
      // removing those statements too.
      line += ident.Assignments > 0 ? "Assigned to" : "Dead";
    }
    list.Add(std::move(line), i);
  }
}

// One line per control, one per control array at its first member; the
// event count is the number of the file's procedures named after the
// control and "_", counted once for all controls from every prefix that
// ends before an underscore.
void FileDetailsModel::FillControls() {
  ListBox& list = MutableList(C::kCtrlList);
  if (!list.available) return;
  const FileRecord& f = session_.files[file_];
  const ControlTable& controls = session_.controls;
  // The record at FirstControl itself is never listed, so a range of one record has nothing to
  // show. With first 10 and last 13, the lines are for 11 to 13.
  if (f.FirstControl < 1 || f.LastControl > controls.ControlCount ||
      f.LastControl <= f.FirstControl) {
    return;
  }
  std::unordered_map<std::string, int32_t> events;
  const auto [first, end] = ProcedureRange();
  for (int32_t i = first; i < end; ++i) {
    const std::string name = ToLower1252(TrimRight(session_.tables.Procs[i].Name));
    // "cmd_ok_click" counts once under "cmd" and once under "cmd_ok", because a control's name may
    // itself contain an underscore and the name alone does not tell where it ends.
    for (size_t k = name.find('_'); k != std::string::npos; k = name.find('_', k + 1)) {
      ++events[name.substr(0, k)];
    }
  }
  // The members are counted in a pass of their own because the line is written at the first
  // member, before the others have been met.
  std::unordered_map<std::string, int32_t> members;
  for (int32_t c = f.FirstControl + 1; c <= f.LastControl; ++c) {
    if (controls[c].IsArray) ++members[ToLower1252(Trim(controls[c].Name))];
  }
  std::unordered_map<std::string, bool> listed;
  for (int32_t c = f.FirstControl + 1; c <= f.LastControl; ++c) {
    const ControlRecord& control = controls[c];
    const std::string key = ToLower1252(Trim(control.Name));
    std::string name(Trim(control.Name));
    if (control.IsArray) {
      // Three members named Opt give the single line "Opt(3)", whose item data is the index of the
      // first of them. Controls that are no array members are not checked, so each gets its line.
      if (listed[key]) continue;
      listed[key] = true;
      name += "(" + std::to_string(members[key]) + ")";
    }
    // Level 3 gives six blanks, levels 0 and 1 none; deeper levels stop at the cap. The test for
    // more than 1 also keeps a negative level from turning into a huge unsigned length.
    const int32_t level = std::min(control.Level, kDeepestIndentedLevel);
    std::string line(level > 1 ? static_cast<size_t>(2 * level) : 0, ' ');
    line += name;
    line += '\t';
    line += Trim(control.TypeName);
    line += '\t';
    const auto found = events.find(key);
    line += std::to_string(found == events.end() ? 0 : found->second);
    list.Add(std::move(line), c);
  }
}

void FileDetailsModel::FillDependencies() {
  ListBox& calls = MutableList(C::kCallsList);
  ListBox& called_by = MutableList(C::kCalledByList);
  // The item data 0 marks the line as a placeholder, which ListActivated then ignores instead of
  // opening a file.
  if (session_.run.AnalysisPhase < 2) {
    calls.Add("Not analyzed yet", 0);
    called_by.Add("Not analyzed yet", 0);
    return;
  }
  const FileRecord& f = session_.files[file_];
  if (IsAnalysedFile(f)) {
    // The file's index goes along as item data, and activating the line opens the details of that
    // file.
    for (int32_t used : f.Uses) calls.Add(FileNameOf(session_, used), used);
  } else {
    // Overrides what Refill set for phase 2. Only the needs list is closed; the files that use a
    // library are still listed below.
    SetAvailable(calls, false);
    calls.Add("Can't analyze DLL", 0);
  }
  for (int32_t user : f.UsedBy) called_by.Add(FileNameOf(session_, user), user);
}

// ---- commands

void FileDetailsModel::SetHeaderPositions(FileDataControl list,
                                          const std::vector<int>& header_lefts,
                                          int average_char_width) {
  // Other controls are ignored here, since they have no box for MutableList to return.
  if (ListSlot(list) < 0) return;
  MutableList(list).tab_stops = TabStopsFromHeaders(header_lefts, average_char_width);
}

void FileDetailsModel::ListClicked(FileDataControl list, int row) {
  if (ListSlot(list) < 0) return;
  MutableList(list).Select(row);
  if (listener_) listener_->SelectionChanged(list);
}

void FileDetailsModel::ListActivated(FileDataControl list, int row) {
  if (!loaded_ || ListSlot(list) < 0) return;
  // Selecting comes first because SelectedData below reads the row just chosen, not the one
  // selected before.
  ListClicked(list, row);
  const int32_t data = List(list).SelectedData();
  if (data == 0) return;  // no line, or a placeholder
  switch (list) {
    case C::kProcList:
      // The meaning of data depends on the list: an index into the procedures, identifiers,
      // controls or files. A new list needs its own case here and the matching index in its Fill
      // method.
      return OpenOrTell(session_, actions_, WindowKind::kProcedureDetails, file_, data);
    case C::kIdentList:
      return ShowIdentifier(data);
    case C::kCtrlList:
      return ShowControlEvents(data);
    case C::kCallsList:
    case C::kCalledByList:
      return OpenFileDetails(session_, actions_, data);
    default:
      return;
  }
}

// The hypertext at the control's first event procedure.
void FileDetailsModel::ShowControlEvents(int32_t control) {
  if (control < 1 || control > session_.controls.ControlCount) return;
  const std::string name(Trim(session_.controls[control].Name));
  // The underscore belongs to the prefix, so that Text1 does not match Text10_Click. The
  // comparison ignores case.
  const std::string prefix = name + "_";
  const auto [first, end] = ProcedureRange();
  for (int32_t i = first; i < end; ++i) {
    std::string_view proc = Trim(session_.tables.Procs[i].Name);
    if (proc.size() < prefix.size() || !EqualsNoCase(proc.substr(0, prefix.size()), prefix)) {
      continue;
    }
    // A matching name is not enough, as an ordinary procedure may be called that too. FillControls
    // counts by name alone, so its number can include procedures passed over here.
    if (!IsEventProcedure(session_, i)) continue;
    return OpenHypertext(session_, actions_, file_, i);
  }
  session_.platform.ui->Message(name + " doesn't have any events", "Cannot show events",
                                Icon::kExclamation, Buttons::kOk);
}

// At the selected procedure, else at the first of the list.
void FileDetailsModel::Hypertext() {
  const ListBox& procs = List(C::kProcList);
  int32_t proc = procs.SelectedData();
  // Row 0 stands in when nothing is selected; the beep is left for when that gives no procedure
  // either.
  if (proc == 0) proc = procs.Data(0);
  if (proc == 0) return session_.platform.ui->Beep();
  OpenHypertext(session_, actions_, file_, proc);
}

// The declarations section with the identifier highlighted.
void FileDetailsModel::ShowIdentifier(int32_t ident) {
  if (ident < 1 || ident > session_.tables.IdentCount) return;
  OpenHypertext(session_, actions_, file_, session_.files[file_].FirstProc,
                std::string(Trim(session_.tables.IdentTable[ident].Name)));
}

void FileDetailsModel::ButtonClicked(FileDataControl button) {
  if (!loaded_) return;
  switch (button) {
    case C::kProcDetails: {
      // Unlike Hypertext, this does not fall back on the first line: without a selection it only
      // beeps.
      const int32_t proc = List(C::kProcList).SelectedData();
      if (proc == 0) return session_.platform.ui->Beep();
      return OpenOrTell(session_, actions_, WindowKind::kProcedureDetails, file_, proc);
    }
    case C::kHyperTextButton:
      return Hypertext();
    case C::kReport:
      return actions_.RunReport(ReportKind::kFileDetails, file_, 0);
    case C::kCancel:
      // The button asks for the focus to go to the main window, while the Close command of the
      // menu passes false. The listener receives the flag.
      return Unload(true);
    default:
      return;
  }
}

// Hypertext needs a text file the first pass read. The rule holds from
// every refill on as well, so that Ctrl+H never reaches a closed command.
void FileDetailsModel::ApplyMenuRules() {
  bool open = false;
  if (file_ >= 1 && file_ <= session_.files.FileCount) {
    const FileRecord& f = session_.files[file_];
    // A binary file passes IsAnalysedFile, so it has to be excluded separately. A library that is
    // not a Basic file fails the first test.
    open = IsAnalysedFile(f) && !f.IsBinary;
  }
  menus_[static_cast<size_t>(M::kViewHypertext)].enabled = open;
}

void FileDetailsModel::MenuOpened() {
  ApplyMenuRules();
  if (listener_) listener_->MenusChanged();
}

void FileDetailsModel::MenuChosen(FileDataCommand command) {
  // The enabled state is the one left by the last refill or menu opening, so a shortcut is judged
  // by the file now shown.
  if (!loaded_ || !Menu(command).enabled) return;
  switch (command) {
    case M::kViewReport:
      return actions_.RunReport(ReportKind::kFileDetails, file_, 0);
    case M::kViewHypertext:
      return Hypertext();
    case M::kViewRefresh:
      return Refill();
    case M::kClose:
      return Unload(false);
    // The entries that do nothing are named instead of using a default, so a compiler that warns
    // about unhandled enum values can point out a new command here.
    case M::kView:
    case M::kViewSep2:
    case M::kViewSep1:
      return;
  }
}

}  // namespace quillon

// The hypertext viewer's model.
#include "browse/hypertext_model.h"

#include "analysis/session.h"
#include "analysis/tables.h"
#include "browse/window_links.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "report/report_names.h"

namespace quillon {

namespace {

// Keeps the state of the hypertext viewer and tells a listener when to redraw, show or close.
// Navigation sets the current file and procedure, and where wanted a word to highlight, and then
// calls Display, which records history, selects the list rows and rebuilds the links. Display uses
// the highlight up, so it has to be set before each call that needs it. Pointer moves, clicks and
// popups find their link by index in the current build, which the next Display replaces.
// Ampersands in the pointer texts are doubled because a Windows label would otherwise take one as
// an access key mark.
std::string DoubleAmpersands(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

std::string Trimmed(std::string_view text) { return std::string(Trim(text)); }

}  // namespace

HypertextModel::HypertextModel(Session& session, MainWindowActions& actions,
                               const HypertextOptions& options)
    : session_(session), actions_(actions), options_(options) {}

void HypertextModel::Tell(const std::string& text, Icon icon) {
  session_.platform.ui->Message(text, "", icon, Buttons::kOk);
}

bool HypertextModel::Open(int32_t file, int32_t proc, const std::string& identifier) {
  // A refused file leaves the current file, procedure and display as they were.
  if (file < 1 || file > session_.files.FileCount || !session_.files[file].IsBasic ||
      session_.files[file].IsBinary) {
    Tell(kOnlyBasicTextHypertext, Icon::kExclamation);
    return false;
  }
  if (proc < 1 || proc > session_.tables.ProcCount ||
      session_.tables.Procs[proc].FileIndex != file) {
    // A procedure that is out of range or belongs to another file is replaced by the file's first
    // one, so passing 0 opens the file at its start.
    proc = session_.files[file].FirstProc;
  }
  current_file_ = file;
  current_proc_ = proc;
  highlight_ = identifier;
  Display();
  // Comes after Display so that the window appears with its content already built.
  if (listener_) listener_->ShowWindow();
  return true;
}

void HypertextModel::Load(const std::vector<int32_t>& order) {
  file_list_.Clear();
  for (int32_t f : order) {
    if (f < 1 || f > session_.files.FileCount) continue;
    if (!session_.files[f].IsBasic || session_.files[f].IsBinary) continue;
    file_list_.Add(FileNameOf(session_, f), f);
  }
  link_descr_.clear();
  link_file_.clear();
  // Forces the next Display to refill the procedure list even if the file index is the same as
  // before.
  proc_list_file_ = 0;
  if (!loaded_ && place_ && settings_) {
    // The default place is set first so that a saved position, restored after it, wins. Both steps
    // are skipped while the viewer is already loaded, which leaves the window where it stands.
    PlaceWindow(*place_, kLoadLeft, kLoadTop, -1, -1);
    RestoreWindowPosition(*place_, *settings_);
  }
  loaded_ = true;
}

void HypertextModel::Close() {
  // The position is saved only while loaded, so a second Close does not save again. History and
  // the current procedure outlive a Close; Clear is what drops them.
  if (loaded_ && place_ && settings_) SaveWindowPosition(*place_, *settings_);
  build_ = LinkBuild{};
  loaded_ = false;
  if (listener_) listener_->CloseWindow();
}

void HypertextModel::Clear() {
  // The entries are indexes into the procedure table, and 0 marks an empty slot, which is where
  // Back stops.
  history_.fill(0);
  history_pos_ = 1;
  current_file_ = current_proc_ = 0;
  Close();
}

void HypertextModel::FillProcList(int32_t file) {
  proc_list_.Clear();
  proc_list_file_ = file;
  const AnalysisTables& t = session_.tables;
  // Walks on from the file's first record until the file changes, so it relies on a file's records
  // standing together. A FirstProc of 0 gives an empty list.
  for (int32_t p = session_.files[file].FirstProc; p >= 1 && p <= t.ProcCount; ++p) {
    if (t.Procs[p].FileIndex != file) break;
    proc_list_.Add(ProcDisplayName(t.Procs[p]), p);
  }
}

void HypertextModel::Display() {
  Hourglass hourglass(*session_.platform.ui);
  // Showing the same procedure again, for a highlight or changed options, adds no history entry.
  if (history_[static_cast<size_t>(history_pos_)] != current_proc_) {
    // The history is a ring over slots 1 to kHypertextHistorySize: slot 1 is followed by 2, the
    // last slot by 1, and the oldest entry is overwritten.
    history_pos_ = history_pos_ % kHypertextHistorySize + 1;
    history_[static_cast<size_t>(history_pos_)] = current_proc_;
  }
  for (int row = 0; row < file_list_.Count(); ++row) {
    if (file_list_.Data(row) == current_file_) file_list_.Select(row);
  }
  if (proc_list_file_ != current_file_) FillProcList(current_file_);
  for (int row = 0; row < proc_list_.Count(); ++row) {
    if (proc_list_.Data(row) == current_proc_) proc_list_.Select(row);
  }
  const std::string file_text = file_list_.Has(file_list_.selection)
                                    ? file_list_.items[file_list_.selection].text
                                    : FileNameOf(session_, current_file_);
  const std::string proc_text = proc_list_.Has(proc_list_.selection)
                                    ? proc_list_.items[proc_list_.selection].text
                                    : std::string();
  caption_ = file_text + " - " + Trimmed(proc_text);
  build_ = BuildLinks(session_, current_proc_, highlight_, options_);
  // Used up by this build, so the next display is unmarked unless its caller sets a word again.
  highlight_.clear();
  pending_top_line_ = build_.top_line;
  v_scroll_ = h_scroll_ = 0;
  // The texts described a link of the build just replaced.
  link_descr_.clear();
  link_file_.clear();
  if (listener_) listener_->Displayed();
  // Told last, so the view has already been given whatever was read before the error.
  if (!build_.error.empty()) Tell(build_.error, Icon::kExclamation);
}

// Hands the scroll position out once; a second call gives 0, so a later repaint does not scroll
// back to the highlight.
int32_t HypertextModel::TakePendingTopLine() {
  const int32_t top = pending_top_line_;
  pending_top_line_ = 0;
  return top;
}

std::string HypertextModel::ReadLines(
    const std::function<bool(int32_t, std::string_view)>& visit) const {
  return ReadProcedureText(session_, current_proc_, [&](int32_t n, std::string_view line) {
    // Expanded as in BuildLinks, so that the links' columns fit the line. The visitor gets a view
    // of a temporary string and must copy what it wants to keep.
    return visit(n, ExpandTabs(line));
  });
}

// ---- the pointer

std::string HypertextModel::Describe(const HyperLink& link) const {
  return LinkDescription(session_, link);
}

std::string HypertextModel::Where(const HyperLink& link) const {
  return LinkPlace(session_, link, current_file_);
}

bool HypertextModel::PointerAt(int32_t line, int32_t column) {
  const int hit = HitTest(build_.links, line, column);
  if (hit < 0) {
    PointerLeft();
    return false;
  }
  const HyperLink& link = build_.links[static_cast<size_t>(hit)];
  link_descr_ = DoubleAmpersands(Describe(link));
  link_file_ = DoubleAmpersands(Where(link));
  if (listener_) listener_->DescriptionChanged();
  return true;
}

void HypertextModel::PointerLeft() {
  // Without a text to clear there is no notice, so moving over plain text does not make the view
  // redraw its status lines.
  if (link_descr_.empty() && link_file_.empty()) return;
  link_descr_.clear();
  link_file_.clear();
  if (listener_) listener_->DescriptionChanged();
}

// ---- following links

void HypertextModel::ShowProc(int32_t proc) {
  if (proc < 1 || proc > session_.tables.ProcCount) return;
  // The file is taken from the record, so file and procedure cannot disagree.
  current_file_ = session_.tables.Procs[proc].FileIndex;
  current_proc_ = proc;
  Display();
}

void HypertextModel::FollowLink(const HyperLink& link) {
  const AnalysisTables& t = session_.tables;
  switch (link.kind) {
    case LinkKind::kDeclaredHere:
      // The declaration is already on screen, so the section is shown again with the word marked.
      // A declared procedure goes on to the cases below, its target being a procedure index as
      // theirs are.
      if (link.declared_kind == 0) {
        highlight_ = link.token;
        return Display();
      }
      [[fallthrough]];
    case LinkKind::kModuleCall:
    case LinkKind::kCrossFileCall:
    case LinkKind::kDllCall: {
      const ProcedureRecord& p = t.Procs[link.target];
      // A library procedure has no text of its own. The viewer goes to the first record of the
      // file that declares it and highlights the name; when no declaration is found, the display
      // stays.
      if (p.IsDll) {
        const int32_t d = FindDllDeclaration(t, p);
        if (d < 1) return;
        const int32_t file = t.DllTable[d].DeclaringFile;
        if (file < 1 || file > session_.files.FileCount) return;
        current_file_ = file;
        current_proc_ = session_.files[file].FirstProc;
        highlight_ = Trimmed(p.Name);
        return Display();
      }
      return ShowProc(link.target);
    }
    case LinkKind::kLocalIdent:
      // A local is not left for another place: the same procedure is shown again with the name
      // marked.
      highlight_ = Trimmed(t.LocalTable[link.target].Name);
      return Display();
    case LinkKind::kPublicIdent:
    case LinkKind::kModuleIdent: {
      const IdentifierRecord& ident = t.IdentTable[link.target];
      if (ident.FileIndex < 1 || ident.FileIndex > session_.files.FileCount) return;
      current_file_ = ident.FileIndex;
      current_proc_ = session_.files[ident.FileIndex].FirstProc;
      highlight_ = Trimmed(ident.Name);
      return Display();
    }
    case LinkKind::kNone:
    case LinkKind::kHighlighted:
    case LinkKind::kModuleName:
      return;
  }
}

void HypertextModel::LeftClick(int32_t line, int32_t column) {
  const int hit = HitTest(build_.links, line, column);
  if (hit < 0) return;
  // A copy, because Display replaces build_ and a reference into its links would dangle while
  // FollowLink is still running.
  const HyperLink link = build_.links[static_cast<size_t>(hit)];
  FollowLink(link);
}

// ---- popups

void HypertextModel::IdentifierItems(const HyperLink& link, HypertextPopup& popup) const {
  const AnalysisTables& t = session_.tables;
  if (link.kind == LinkKind::kLocalIdent) {
    popup.items.push_back(
        {DeclarationText(t.LocalTable[link.target]) + "\t[local]", PopupAction::kHighlightLocal});
    return;
  }
  // RightClick has already dealt with procedure links and HitTest has held back module names and
  // plain highlights, so the target is an index into IdentTable.
  const IdentifierRecord& ident = t.IdentTable[link.target];
  popup.items.push_back({DeclarationText(ident) + "\t[declared in " +
                             FileDisplayName(session_, ident.FileIndex) + "] ",
                         PopupAction::kFollow});
  std::vector<PopupItem> refs;
  for (size_t r = 1; r < t.RefTable.size(); ++r) {
    const ReferenceRecord& ref = t.RefTable[r];
    // References to locals are left out even when their number equals the target.
    if (ref.IsLocal || ref.Identifier != link.target) continue;
    if (ref.Procedure < 1 || ref.Procedure > t.ProcCount) continue;
    // Tested only when one more reference turns up, so exactly kPopupReferenceLimit references are
    // listed without the closing row, and one more adds it.
    if (static_cast<int>(refs.size()) == kPopupReferenceLimit) {
      refs.push_back({kFurtherReferences, PopupAction::kNone});
      break;
    }
    const ProcedureRecord& p = t.Procs[ref.Procedure];
    // The procedure index travels with the item, because choosing it opens that procedure and not
    // the link's target.
    refs.push_back({std::string(ref.IsReference ? "Reference: " : "Assignment: ") +
                        ProcDisplayName(p) + "\t[" + FileDisplayName(session_, p.FileIndex) + "]",
                    PopupAction::kReference, false, ref.Procedure});
  }
  if (refs.empty()) return;
  popup.items.push_back({"-", PopupAction::kNone});
  popup.items.insert(popup.items.end(), refs.begin(), refs.end());
}

std::optional<HypertextPopup> HypertextModel::RightClick(int32_t line, int32_t column) {
  const int hit = HitTest(build_.links, line, column);
  if (hit < 0) return std::nullopt;
  const HyperLink& link = build_.links[static_cast<size_t>(hit)];
  HypertextPopup popup;
  // The popup holds an index into the current links, so it belongs to this display and is stale
  // after the next one.
  popup.link = hit;
  const bool procedure = link.kind == LinkKind::kModuleCall ||
                         link.kind == LinkKind::kCrossFileCall ||
                         link.kind == LinkKind::kDllCall ||
                         (link.kind == LinkKind::kDeclaredHere && link.declared_kind == 1);
  if (procedure) {
    popup.procedure_menu = true;
    const std::string name = ProcDisplayName(session_.tables.Procs[link.target]);
    // Inside a declarations section the item that leads to the declaration is left out.
    if (!session_.tables.Procs[current_proc_].IsDeclarations) {
      popup.items.push_back({"&Declaration of " + name, PopupAction::kFollow, true});
    }
    popup.items.push_back({"&References to " + name + "...", PopupAction::kCallers});
    return popup;
  }
  IdentifierItems(link, popup);
  if (popup.items.empty()) return std::nullopt;
  return popup;
}

void HypertextModel::ChoosePopupItem(const HypertextPopup& popup, int item) {
  if (popup.link < 0 || static_cast<size_t>(popup.link) >= build_.links.size()) return;
  if (item < 0 || static_cast<size_t>(item) >= popup.items.size()) return;
  // Copied for the same reason as in LeftClick: the actions below can end in Display.
  const HyperLink link = build_.links[static_cast<size_t>(popup.link)];
  const PopupItem& chosen = popup.items[static_cast<size_t>(item)];
  switch (chosen.action) {
    case PopupAction::kNone:
      return;
    case PopupAction::kFollow:
    case PopupAction::kHighlightLocal:
      return FollowLink(link);
    case PopupAction::kCallers:
      return CalledBy(link.target);
    case PopupAction::kReference: {
      const std::string name = Trimmed(session_.tables.IdentTable[link.target].Name);
      const int32_t file = session_.tables.Procs[chosen.proc].FileIndex;
      // Open takes the name along as the highlight, which ShowProc has no parameter for.
      Open(file, chosen.proc, name);
      return;
    }
  }
}

// ---- commands

void HypertextModel::CalledBy(int32_t proc) {
  // Callers are refused until the second analysis phase is reached.
  if (session_.run.AnalysisPhase < 2) return Tell(kNotAvailableBeforeComplete, Icon::kInformation);
  const AnalysisTables& t = session_.tables;
  if (proc < 1 || proc > t.ProcCount) return;
  ListSelectModel dialog;
  dialog.SetCaption("Procedures that call " + ProcDisplayName(t.Procs[proc]));
  dialog.SetOkCaption("&Show");
  dialog.SetTabStops({100});
  // Calls are stored with the caller, so finding the callers takes a pass over all procedures. The
  // break lists a procedure once even if its callees name proc repeatedly.
  for (int32_t c = 1; c <= t.ProcCount; ++c) {
    for (int32_t callee : t.Procs[c].Callees) {
      if (callee != proc) continue;
      dialog.Add(ProcDisplayName(t.Procs[c]) + "\t" +
                     FileDisplayName(session_, t.Procs[c].FileIndex),
                 c);
      break;
    }
  }
  if (dialog.List().Count() > 0) dialog.ListClicked(0);
  // The dialog runs in the listener; without one nothing is shown or followed.
  if (!listener_ || !listener_->RunListSelect(dialog)) return;
  if (dialog.Accepted() && dialog.SelectedData() != 0) ShowProc(dialog.SelectedData());
}

void HypertextModel::Back() {
  const int previous = history_pos_ - 1 < 1 ? kHypertextHistorySize : history_pos_ - 1;
  const int32_t proc = history_[static_cast<size_t>(previous)];
  if (proc == 0) return;
  // The slot being left is emptied, so there is no way forward again and repeated steps cannot
  // circle the ring. With 5 in slot 2 and 8 in slot 3, Back empties slot 3 and shows 5; the next
  // one finds slot 1 empty and stays.
  history_[static_cast<size_t>(history_pos_)] = 0;
  history_pos_ = previous;
  // history_pos_ already points at this procedure, so Display records nothing new.
  ShowProc(proc);
}

void HypertextModel::Find() {
  const std::optional<int32_t> found = actions_.FindProcedure();
  if (found && *found != 0) ShowProc(*found);
}

void HypertextModel::Options() {
  if (listener_ && listener_->RunOptions()) Display();
}

void HypertextModel::OptionsChanged() {
  // The redisplay starts from the top and without the earlier highlight, since both were used up.
  if (loaded_ && current_proc_ != 0) Display();
}

void HypertextModel::ShowDetails() {
  OpenOrTell(session_, actions_, WindowKind::kProcedureDetails, current_file_, current_proc_);
}

void HypertextModel::FileChosen(int row) {
  if (!file_list_.Has(row)) return;
  file_list_.Select(row);
  current_file_ = file_list_.Data(row);
  // Filled here because the first procedure is needed at once; Display then sees the matching
  // proc_list_file_ and does not fill it again.
  FillProcList(current_file_);
  if (proc_list_.Count() == 0) return;
  current_proc_ = proc_list_.Data(0);
  Display();
}

void HypertextModel::ProcChosen(int row) {
  if (!proc_list_.Has(row)) return;
  // The list holds procedures of the current file only, so current_file_ needs no change.
  current_proc_ = proc_list_.Data(row);
  Display();
}

bool HypertextModel::Key(HypertextKey key) {
  switch (key) {
    case HypertextKey::kAltDown:
      if (proc_list_.selection + 1 < proc_list_.Count()) ProcChosen(proc_list_.selection + 1);
      return true;
    case HypertextKey::kAltUp:
      if (proc_list_.selection > 0) ProcChosen(proc_list_.selection - 1);
      return true;
    case HypertextKey::kLeft:
      if (h_scroll_ > 0) --h_scroll_;
      return true;
    case HypertextKey::kRight:
      if (h_scroll_ < kHScrollMax) ++h_scroll_;
      return true;
    case HypertextKey::kCtrlPageDown:
      // A large step is taken only if it fits whole; nearer to the limit the position stays as it
      // is.
      if (h_scroll_ + kHScrollLargeStep <= kHScrollMax) h_scroll_ += kHScrollLargeStep;
      return true;
    case HypertextKey::kCtrlPageUp:
      if (h_scroll_ - kHScrollLargeStep >= 0) h_scroll_ -= kHScrollLargeStep;
      return true;
    case HypertextKey::kEscape:
      Close();
      return true;
    case HypertextKey::kCopy:
      Copy();
      return true;
    case HypertextKey::kFind:
      Find();
      return true;
  }
  return false;
}

void HypertextModel::Copy() {
  std::string text;
  // Reads the source again instead of using the display, so TABs are copied as TABs. Each line
  // gets CR LF, the last one too.
  const std::string error = ReadProcedureText(session_, current_proc_,
                                              [&](int32_t, std::string_view line) {
                                                text += line;
                                                text += "\r\n";
                                                return true;
                                              });
  // Leaves before SetClipboard, so a failed read does not replace the clipboard with partial text.
  if (!error.empty()) return Tell(error, Icon::kNone);
  if (listener_) listener_->SetClipboard(text);
}

}  // namespace quillon

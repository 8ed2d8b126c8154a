// The Find procedure dialog: the search text in lower case followed by "*"
// is matched with the rules of Like against every procedure name.
#include "browse/find_procedure_model.h"

#include <cstdint>

#include "analysis/session.h"
#include "browse/dialog_place.h"
#include "browse/like_pattern.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "report/report_names.h"
#include "shell/colors.h"

namespace quillon {

namespace {

using C = FindControl;

constexpr ControlRow<C> kControls[] = {
    {C::kLSearch, "lSearch", "S&earch for:"},
    {C::kText, "Text", ""},
    {C::kLWildcards, "lWildcards", "(wildcards allowed)"},
    {C::kBFind, "bFind", "&Find"},
    {C::kLFound, "lFound", "F&ound:"},
    {C::kList, "List", ""},
    {C::kShowIt, "ShowIt", "&Show"},
    {C::kClose, "Close", "&Close"},
};
// Info and Control use the enum value as an index, so a row out of order would give one control
// the name and caption of another. This stops the build instead.
static_assert(RowsInEnumOrder(kControls, kFindControlCount));

constexpr uint32_t kDarkGreen = 0x204020;
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

const ControlRow<FindControl>& Info(FindControl control) {
  return kControls[static_cast<size_t>(control)];
}

FindProcedureModel::FindProcedureModel(Session& session)
    : session_(session), controls_(InitialStates(kControls)) {
  Activate(false);
}

const PartState& FindProcedureModel::Control(FindControl control) const {
  return controls_[static_cast<size_t>(control)];
}

// Only the first call after construction or Unload has an effect; later ones leave the dialog
// where the user moved it.
void FindProcedureModel::Load(PlacedWindow* dialog, const PlacedWindow* active) {
  if (loaded_) return;
  loaded_ = true;
  list_.tab_stops = {kListTabStop};
  if (dialog) PlaceDialog(*dialog, active);
}

void FindProcedureModel::Activate(bool dull_gray) {
  back_color_ = dull_gray ? kColorLightGray : kDarkGreen;
  label_color_ = dull_gray ? kColorBlack : kWhite;
  // Without this, closing the dialog with no choice would return the procedure accepted the time
  // before.
  tag_.clear();
  visible_ = true;
}

void FindProcedureModel::Unload() {
  loaded_ = false;
  visible_ = false;
  text_.clear();
  // A new ListBox has lost its tab stop as well; Load sets it again because loaded_ is now false.
  list_ = ListBox{};
  tag_.clear();
  default_button_ = C::kBFind;
  if (listener_) listener_->ListChanged();
}

int32_t FindProcedureModel::Result() const {
  if (tag_.empty()) return 0;
  int64_t n = 0;
  for (char c : tag_) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    // Checking after each digit keeps n far below the limit of int64_t, however long the tag is.
    // Procedures count from 1, so 0 is free to mean none.
    if (n > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(n);
}

void FindProcedureModel::TextChanged(std::string text) {
  text_ = std::move(text);
  // The old matches no longer belong to the new text, so nothing can be shown until the next Find.
  list_.Clear();
  if (listener_) listener_->ListChanged();
}

void FindProcedureModel::Focused(FindControl control) {
  if (control != C::kText && control != C::kList) return;
  default_button_ = control == C::kText ? C::kBFind : C::kShowIt;
  if (listener_) listener_->DefaultButtonChanged();
}

void FindProcedureModel::ListClicked(int row) {
  list_.Select(row);
  if (listener_) listener_->ListChanged();
}

void FindProcedureModel::ListDoubleClicked(int row) {
  ListClicked(row);
  ShowIt();
}

void FindProcedureModel::ButtonClicked(FindControl button) {
  switch (button) {
    case C::kBFind:
      return Find();
    case C::kShowIt:
      return ShowIt();
    case C::kClose:
      if (listener_) listener_->FocusRequested(C::kText);
      // The tag is emptied before Hide, so a listener that reads Result in Hidden already gets 0.
      tag_.clear();
      return Hide();
    default:
      return;
  }
}

void FindProcedureModel::Find() {
  // "Cal" becomes "cal*" and finds names that begin with it in any letter case. An empty text
  // becomes "*" and lists every procedure.
  const std::string pattern = ToLower1252(text_) + "*";
  const AnalysisTables& t = session_.tables;
  list_.Clear();
  for (int32_t i = 1; i <= t.ProcCount; ++i) {
    const ProcedureRecord& p = t.Procs[i];
    if (!MatchesLike(ToLower1252(TrimRight(p.Name)), pattern)) continue;
    // The index goes along as the row's data; ShowIt later turns it into the tag.
    list_.Add(ProcDisplayName(p) + "\t" + FileNameOf(session_, p.FileIndex), i);
  }
  if (list_.items.empty()) {
    if (listener_) listener_->ListChanged();
    return session_.platform.ui->Beep();
  }
  list_.Select(0);
  if (listener_) listener_->ListChanged();
  if (listener_) listener_->FocusRequested(C::kList);
  // Called directly so that Show becomes the default button even if the view does not report the
  // focus change; a second report changes nothing.
  Focused(C::kList);
}

void FindProcedureModel::ShowIt() {
  if (list_.selection < 0) return;
  if (listener_) listener_->FocusRequested(C::kText);
  // The tag must be set before Hide, which tells the listener that the dialog is done.
  tag_ = std::to_string(list_.SelectedData());
  Hide();
}

void FindProcedureModel::Hide() {
  visible_ = false;
  if (listener_) listener_->Hidden();
}

}  // namespace quillon

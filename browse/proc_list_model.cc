// The complexity and nested-loop lists: one line per procedure over the
// threshold, in table order; View closes the window and opens the procedure
// as hypertext.
#include "browse/proc_list_model.h"

#include "analysis/session.h"
#include "browse/dialog_place.h"
#include "browse/window_links.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "report/report_names.h"

namespace quillon {

namespace {

using C = ProcListControl;

constexpr ControlRow<C> kControls[] = {
    {C::kComplexLabel, "ComplexLabel", "&Procedures with complexity >= 10:"},
    {C::kComplexList, "ComplexList", ""},
    {C::kNr, "Nr", "n procedures"},
    {C::kView, "View", "&View"},
    {C::kClose, "Close", "&Close"},
};
static_assert(RowsInEnumOrder(kControls, kProcListControlCount));

}  // namespace

const ControlRow<ProcListControl>& Info(ProcListControl control) {
  return kControls[static_cast<size_t>(control)];
}

std::string ProcListNumber(int32_t n) {
  std::string digits = std::to_string(n);
  // The length is tested first because the subtraction is unsigned: for 1234 it would be 3 - 4,
  // which wraps to a huge count of blanks. The number 10 gets one blank.
  return digits.size() >= 3 ? digits : std::string(3 - digits.size(), ' ') + digits;
}

ProcListModel::ProcListModel(Session& session, MainWindowActions& actions)
    : session_(session), actions_(actions), controls_(InitialStates(kControls)) {}

const PartState& ProcListModel::Control(ProcListControl control) const {
  return controls_[static_cast<size_t>(control)];
}

void ProcListModel::Fill(ProcListKind kind) {
  Hourglass hourglass(*session_.platform.ui);
  kind_ = kind;
  // Starts again from the design texts, as an earlier fill for loops may have replaced the label's
  // caption.
  controls_ = InitialStates(kControls);
  caption_ = kCaption;
  if (kind == ProcListKind::kNestedLoops) {
    caption_ = kLoopCaption;
    controls_[static_cast<size_t>(C::kComplexLabel)].caption = kLoopLabel;
  }
  list_.Clear();
  const AnalysisTables& t = session_.tables;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    const ProcedureRecord& r = t.Procs[p];
    if (r.IsDeclarations || r.IsDll) continue;
    const int32_t n = kind == ProcListKind::kComplexity ? r.Complexity : r.MaxLoopDepth;
    // The threshold itself is included: a complexity of 10 is listed and 9 is not, a loop depth of
    // 2 is and 1 is not.
    if (n < (kind == ProcListKind::kComplexity ? kTooComplex : kNested)) continue;
    // The item data carries the procedure's index, so View never has to take the line's text
    // apart.
    list_.Add(ProcListNumber(n) + "\t" + std::string(Trim(r.Name)) + " (" +
                  FileDisplayName(session_, r.FileIndex) + ")",
              p);
  }
  controls_[static_cast<size_t>(C::kNr)].caption = std::to_string(list_.Count()) + " procedures";
}

void ProcListModel::Load(PlacedWindow* dialog, const PlacedWindow* active) {
  visible_ = true;
  // Without a dialog the model is just marked visible, which lets it run with no window.
  if (dialog) PlaceDialog(*dialog, active);
}

void ProcListModel::ListActivated(int row) {
  list_.Select(row);
  View();
}

void ProcListModel::ButtonClicked(ProcListControl button) {
  switch (button) {
    case C::kView:
      return View();
    case C::kClose:
      return Hide();
    case C::kComplexLabel:
    case C::kComplexList:
    case C::kNr:
      return;
  }
}

void ProcListModel::View() {
  const int32_t proc = list_.SelectedData();
  // With no line selected the method ends here and the window stays open.
  if (proc < 1 || proc > session_.tables.ProcCount) return;
  const int32_t file = session_.tables.Procs[proc].FileIndex;
  // The dialog is modal, so it is hidden, and its listener told, before the hypertext window is
  // asked for.
  Hide();
  OpenOrTell(session_, actions_, WindowKind::kHypertext, file, proc);
}

void ProcListModel::Hide() {
  visible_ = false;
  if (listener_) listener_->Hidden();
}

}  // namespace quillon

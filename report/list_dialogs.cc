// Option dialog models of the list reports.
#include "report/list_dialogs.h"

#include "analysis/session.h"

namespace quillon {

// Keeps the state behind the list dialogs. Activate resets the result tag and picks the colours,
// while the accessors read and write the check boxes held in the session's list_options, so
// dialogs on the same session share them. Setters for boxes that can be disabled drop the change
// while the enabling flag is off.
void ListDialogBase::Activate(bool dull_gray) {
  tag_.clear();
  back_color_ = dull_gray ? kColorLightGray : own_back_color_;
  control_color_ = dull_gray ? kColorLightGray : kColorLightYellow;
}

bool AskListFilesDialog::Details() const { return session_.list_options.Details; }
bool AskListFilesDialog::DetailsEnabled() const { return session_.list_options.DetailsEnabled; }
void AskListFilesDialog::SetDetails(bool on) {
  if (DetailsEnabled()) session_.list_options.Details = on;
}

bool ListPrcsDialog::Alive() const { return session_.list_options.Alive; }
bool ListPrcsDialog::Dead() const { return session_.list_options.Dead; }
bool ListPrcsDialog::CalledProcs() const { return session_.list_options.CalledProcs; }
bool ListPrcsDialog::CallingProcs() const { return session_.list_options.CallingProcs; }
// One flag governs all four boxes, so they are enabled and disabled together.
bool ListPrcsDialog::ForcedBoxesEnabled() const {
  return session_.list_options.ProcOptionsEnabled;
}
void ListPrcsDialog::SetAlive(bool on) {
  if (ForcedBoxesEnabled()) session_.list_options.Alive = on;
}
void ListPrcsDialog::SetDead(bool on) {
  if (ForcedBoxesEnabled()) session_.list_options.Dead = on;
}
void ListPrcsDialog::SetCalledProcs(bool on) {
  if (ForcedBoxesEnabled()) session_.list_options.CalledProcs = on;
}
void ListPrcsDialog::SetCallingProcs(bool on) {
  if (ForcedBoxesEnabled()) session_.list_options.CallingProcs = on;
}

// Gathers a copy of the choices; later changes to the boxes do not reach it.
ProcedureListOptions ListPrcsDialog::Options() const {
  ProcedureListOptions o;
  o.used = Alive();
  o.unused = Dead();
  o.callees = CalledProcs();
  o.callers = CallingProcs();
  // This choice lives in the dialog itself and can be changed even while the other four are
  // disabled.
  o.comments = comments_;
  return o;
}

}  // namespace quillon

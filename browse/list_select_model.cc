// The selection dialog: OK and a double click on the list accept, Cancel
// declines; either hides the dialog and leaves the list to the caller.
#include "browse/list_select_model.h"

#include "browse/dialog_place.h"

namespace quillon {

namespace {

using C = ListSelectControl;

// Info and Control index by the enum value, so a row out of place would give a control another
// one's name and caption.
constexpr ControlRow<C> kControls[] = {
    {C::kList, "List", ""},
    {C::kOK, "OK", "OK"},
    {C::kCancel, "Cancel", "Cancel"},
};
static_assert(RowsInEnumOrder(kControls, kListSelectControlCount));

}  // namespace

const ControlRow<ListSelectControl>& Info(ListSelectControl control) {
  return kControls[static_cast<size_t>(control)];
}

ListSelectModel::ListSelectModel() : controls_(InitialStates(kControls)) {}

const PartState& ListSelectModel::Control(ListSelectControl control) const {
  return controls_[static_cast<size_t>(control)];
}

// Changes this dialog's state only; the constant table keeps "OK" for the next model.
void ListSelectModel::SetOkCaption(std::string caption) {
  controls_[static_cast<size_t>(C::kOK)].caption = std::move(caption);
}

// Empty without a selection, where SelectedData gives 0.
std::string ListSelectModel::SelectedText() const {
  return list_.Has(list_.selection) ? list_.items[list_.selection].text : std::string();
}

// Clearing the tag keeps an earlier OK from counting as the answer to this showing. Lines and
// selection stay as the caller left them.
void ListSelectModel::Load(PlacedWindow* dialog, const PlacedWindow* active) {
  tag_.clear();
  visible_ = true;
  if (dialog) PlaceDialog(*dialog, active);
}

// The row is selected first, so the caller reads back the line that was double-clicked.
void ListSelectModel::ListDoubleClicked(int row) {
  list_.Select(row);
  ButtonClicked(C::kOK);
}

void ListSelectModel::ButtonClicked(ListSelectControl button) {
  switch (button) {
    case C::kOK:
      tag_ = "OK";
      visible_ = false;
      return;
    case C::kCancel:
      tag_.clear();
      visible_ = false;
      return;
    case C::kList:
      return;
  }
}

}  // namespace quillon

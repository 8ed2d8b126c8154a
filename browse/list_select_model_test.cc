// Tests of the selection dialog model and of the dialog placement rule.
#include "browse/list_select_model.h"

#include <gtest/gtest.h>

#include "browse/dialog_place.h"
#include "shell/window_place.h"

namespace quillon {
namespace {

using C = ListSelectControl;

TEST(ListSelectModelTest, OkAndDoubleClickAcceptCancelDeclines) {
  ListSelectModel model;
  EXPECT_EQ(model.Caption(), "Select");
  model.SetOkCaption("&Show");
  EXPECT_EQ(model.Control(C::kOK).caption, "&Show");
  EXPECT_EQ(model.Control(C::kCancel).caption, "Cancel");
  model.SetTabStops({90});
  model.Add("Alpha\tA.BAS", 7);
  model.Add("Beta\tB.BAS", 9);
  EXPECT_EQ(model.List().tab_stops, (std::vector<int>{90}));

  model.Load(nullptr, nullptr);
  EXPECT_TRUE(model.Visible());
  model.ListClicked(1);
  model.ButtonClicked(C::kOK);
  EXPECT_TRUE(model.Accepted());
  EXPECT_FALSE(model.Visible());
  EXPECT_EQ(model.SelectedData(), 9);
  EXPECT_EQ(model.SelectedText(), "Beta\tB.BAS");

  model.Load(nullptr, nullptr);
  EXPECT_EQ(model.Tag(), "");
  model.ListDoubleClicked(0);
  EXPECT_EQ(model.Tag(), "OK");
  EXPECT_EQ(model.SelectedData(), 7);

  model.Load(nullptr, nullptr);
  model.ButtonClicked(C::kCancel);
  EXPECT_EQ(model.Tag(), "");
  EXPECT_FALSE(model.Visible());
}

TEST(DialogPlaceTest, CentredOverTheActiveWindowOrTheScreen) {
  struct Case {
    bool has_active;
    int32_t active_left, active_top;
    int32_t left, top;  // where the dialog lands
  } cases[] = {
      {true, 1000, 1000, 2000, 2500},   // over the active window
      {false, 0, 0, 4000, 3000},        // no active window: the screen's middle
      {true, 9000, 7000, 8000, 6000},   // near the corner: pulled inside the screen
      {true, -3000, -2000, 0, 0},       // partly off the screen
  };
  for (const Case& c : cases) {
    WindowGeometry dialog, active;
    dialog.width = 4000;
    dialog.height = 3000;
    active.left = c.active_left;
    active.top = c.active_top;
    active.width = 6000;
    active.height = 6000;
    PlaceDialog(dialog, c.has_active ? &active : nullptr);
    EXPECT_EQ(dialog.left, c.left) << c.active_left;
    EXPECT_EQ(dialog.top, c.top) << c.active_left;
    EXPECT_EQ(dialog.width, 4000);
  }
  // The dialog itself active: the screen's middle.
  WindowGeometry dialog;
  dialog.width = 4000;
  dialog.height = 3000;
  PlaceDialog(dialog, &dialog);
  EXPECT_EQ(dialog.left, 4000);
  EXPECT_EQ(dialog.top, 3000);
}

}  // namespace
}  // namespace quillon

// Tests of the Find procedure dialog model on testdata/browse_windows:
// search patterns, the result, colours, default buttons, and what the
// dialog keeps between uses.
#include "browse/find_procedure_model.h"

#include <gtest/gtest.h>

#include "browse/browse_windows_test.h"
#include "shell/colors.h"
#include "shell/window_place.h"

namespace quillon {
namespace {

using C = FindControl;

// Drives the model directly, without a window, and checks what it holds after each call. Find
// types a pattern, presses the Find button and returns the texts of the rows, so a test states a
// whole search in one line. The expected rows are literal and depend on the names and files of the
// test project. The model keeps its state between calls, so the steps inside a test build on one
// another and cannot be reordered freely.
class FindProcedureModelTest : public ::testing::Test {
 protected:
  std::vector<std::string> Find(const std::string& text) {
    model_.TextChanged(text);
    model_.ButtonClicked(C::kBFind);
    std::vector<std::string> out;
    for (const ListItem& item : model_.List().items) out.push_back(item.text);
    return out;
  }

  // p_ stands before model_ because members are built in declaration order and model_ is given
  // p_.session.
  BrowseProject p_;
  FindProcedureModel model_{p_.session};
};

TEST_F(FindProcedureModelTest, PatternsMatchTheStartOfNamesInAnyCase) {
  EXPECT_EQ(Find("ad"), (std::vector<std::string>{"Add\tCALC.BAS"}));
  EXPECT_EQ(Find("AD"), (std::vector<std::string>{"Add\tCALC.BAS"}));
  // A pattern is held to the start of the name, so text further in needs a leading star.
  EXPECT_EQ(Find("*click"), (std::vector<std::string>{"CMDGO_Click\tPANEL.FRM"}));
  EXPECT_EQ(Find("c?u"), (std::vector<std::string>{"Count [Property Get]\tCOUNTER.CLS",
                                                   "Count [Property Let]\tCOUNTER.CLS"}));
  EXPECT_EQ(Find("[st]"), (std::vector<std::string>{"txtValue_Change\tPANEL.FRM",
                                                    "Twice\tCALC.BAS", "Sleep\tKERNEL"}));
  // Declarations sections are procedure records too.
  EXPECT_EQ(Find("(declarations)").size(), 2u);
  EXPECT_EQ(Find("(declarations of form").size(), 2u);
  // Empty text matches every procedure record, so the rows number ProcCount.
  EXPECT_EQ(static_cast<int32_t>(Find("").size()), p_.T().ProcCount);
  EXPECT_EQ(p_.ui.beeps, 0);
  EXPECT_EQ(model_.List().items[0].data, 1);
}

TEST_F(FindProcedureModelTest, NoMatchBeepsAndABadPatternMatchesNothing) {
  EXPECT_TRUE(Find("zz").empty());
  // "[a" lacks its closing bracket; it counts as no match and beeps once, as "zz" does, which
  // makes two.
  EXPECT_TRUE(Find("[a").empty());
  EXPECT_EQ(p_.ui.beeps, 2);
}

TEST_F(FindProcedureModelTest, FoundSelectsTheFirstLineAndShowItAcceptsIt) {
  model_.Load(nullptr, nullptr);
  model_.Activate(false);
  EXPECT_EQ(model_.DefaultButton(), C::kBFind);
  model_.ButtonClicked(C::kShowIt);  // nothing found yet: nothing happens
  EXPECT_TRUE(model_.Visible());
  Find("t");
  EXPECT_EQ(model_.List().selection, 0);
  EXPECT_EQ(model_.DefaultButton(), C::kShowIt);
  // Row 1 is Twice and row 0 is txtValue_Change, the order in which the search for "t" left them.
  model_.ListClicked(1);
  model_.ButtonClicked(C::kShowIt);
  EXPECT_FALSE(model_.Visible());
  EXPECT_EQ(model_.Result(), p_.Proc("Twice"));
  EXPECT_EQ(model_.Tag(), std::to_string(p_.Proc("Twice")));

  // The next opening keeps text and list but not the result.
  model_.Activate(false);
  // A result kept from the last use would make the later Close look like a choice.
  EXPECT_EQ(model_.Result(), 0);
  EXPECT_EQ(model_.Text(), "t");
  EXPECT_EQ(model_.List().Count(), 2);
  model_.ListDoubleClicked(0);
  EXPECT_EQ(model_.Result(), p_.Proc("txtValue_Change"));
  model_.Activate(false);
  model_.ButtonClicked(C::kClose);
  EXPECT_FALSE(model_.Visible());
  EXPECT_EQ(model_.Result(), 0);

  // Typing empties the list; the text box brings back Find as default.
  model_.TextChanged("tw");
  EXPECT_TRUE(model_.List().items.empty());
  model_.Focused(C::kText);
  EXPECT_EQ(model_.DefaultButton(), C::kBFind);
  // A new project unloads it.
  model_.Unload();
  EXPECT_EQ(model_.Text(), "");
  EXPECT_FALSE(model_.Loaded());
}

TEST_F(FindProcedureModelTest, ColoursFollowTheDullGrayFlag) {
  model_.Activate(true);
  EXPECT_EQ(model_.BackColor(), kColorLightGray);
  EXPECT_EQ(model_.LabelColor(), kColorBlack);
  model_.Activate(false);
  EXPECT_EQ(model_.BackColor(), 0x204020u);
  EXPECT_EQ(model_.LabelColor(), 0xFFFFFFu);
}

TEST_F(FindProcedureModelTest, LoadsOnceWithItsTabStopOverTheActiveWindow) {
  WindowGeometry dialog, active;
  dialog.width = 4000;
  dialog.height = 3000;
  active.left = 1000;
  active.top = 500;
  active.width = 8000;
  active.height = 6000;
  model_.Load(&dialog, &active);
  // Centred over the active window: 1000 + (8000 - 4000) / 2 = 3000 across and 500 + (6000 - 3000)
  // / 2 = 2000 down.
  EXPECT_EQ(dialog.left, 3000);
  EXPECT_EQ(dialog.top, 2000);
  EXPECT_EQ(model_.List().tab_stops, (std::vector<int>{100}));
  dialog.left = 0;
  model_.Load(&dialog, &active);
  // The second Load does not place the dialog again, so the changed position stays.
  EXPECT_EQ(dialog.left, 0);
}

}  // namespace
}  // namespace quillon

// The tables of the main window's parts: their names are object names and
// settings keys, so each must be unique; the menu table must form a tree.
#include "shell/main_window_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillon {
namespace {

template <typename Id>
std::set<std::string> Names(int count) {
  std::set<std::string> names;
  for (int i = 0; i < count; ++i) names.insert(Info(static_cast<Id>(i)).name);
  return names;
}

TEST(MainWindowIds, NamesAreUnique) {
  EXPECT_EQ(Names<ControlId>(kControlCount).size(), static_cast<size_t>(kControlCount));
  EXPECT_EQ(Names<CommandId>(kCommandCount).size(), static_cast<size_t>(kCommandCount));
  EXPECT_EQ(Names<WindowId>(kWindowCount).size(), static_cast<size_t>(kWindowCount));
}

TEST(MainWindowIds, EveryItemFollowsTheMenuHoldingIt) {
  for (int i = 0; i < kCommandCount; ++i) {
    const CommandInfo& item = Info(static_cast<CommandId>(i));
    const CommandInfo& menu = Info(item.parent);
    EXPECT_LE(static_cast<int>(item.parent), i) << item.name;
    EXPECT_STRNE(menu.caption, "-") << item.name;
    // Separators and menus do not take the check mark.
    if (std::string(item.caption) == "-" || item.parent == item.id) {
      EXPECT_FALSE(item.checkable) << item.name;
    }
  }
}

TEST(MainWindowIds, ArraysByIndex) {
  EXPECT_STREQ(Info(OutputTypeControl(3)).name, "OutputType(3)");
  EXPECT_STREQ(Info(DisplayNrControl(2)).name, "DisplayNr(2)");
  EXPECT_STREQ(Info(OutputSwitchCommand(4)).name, "mOutputSwitch(4)");
  EXPECT_STREQ(Info(DblClickCommand(1)).name, "mOptionsDblClick(1)");
  // Out of range: the first of the array, never a neighbour's entry.
  EXPECT_EQ(OutputTypeControl(5), ControlId::kOutputType0);
  EXPECT_EQ(DisplayNrControl(0), ControlId::kDisplayNr1);
  EXPECT_EQ(OutputSwitchCommand(-1), CommandId::kOutputSwitch0);
  EXPECT_EQ(DblClickCommand(2), CommandId::kOptionsDblClick0);
}

TEST(MainWindowIds, EachCounterHasItsLabels) {
  for (int i = 0; i < kCounterCount; ++i) {
    const CounterInfo& c = Info(static_cast<CounterId>(i));
    EXPECT_STREQ(Info(c.value).caption, "0") << Info(c.value).name;
    EXPECT_NE(std::string(Info(c.caption).caption).back(), '0') << Info(c.caption).name;
  }
  EXPECT_EQ(Info(CounterId::kSourceSize).unit, ControlId::kKbSourceSize);
}

}  // namespace
}  // namespace quillon

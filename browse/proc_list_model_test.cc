// Tests of the procedure list window model on testdata/frx_pictures: the
// thresholds of both lists, their lines and captions, and View.
#include "browse/proc_list_model.h"

#include <gtest/gtest.h>

#include "browse/browse_windows_test.h"

namespace quillon {
namespace {

using C = ProcListControl;

struct PicturesProject : RefsProject {
  PicturesProject() { Load(*this, "frx_pictures", "PICTS.VBP"); }
};

std::vector<std::string> Lines(const ListBox& list) {
  std::vector<std::string> out;
  for (const ListItem& item : list.items) out.push_back(item.text);
  return out;
}

TEST(ProcListModel, ComplexityOfTenListedNineNot) {
  PicturesProject p;
  RecordingWindowActions actions;
  ProcListModel model(p.session, actions);
  model.Fill(ProcListKind::kComplexity);
  EXPECT_EQ(Lines(model.List()), (std::vector<std::string>{" 10\tGrade (Picts)"}));
  EXPECT_EQ(model.List().Data(0), p.Proc("Grade"));
  EXPECT_EQ(model.Control(C::kNr).caption, "1 procedures");
  EXPECT_EQ(model.Caption(), "Cyclomatic Complexity");
  EXPECT_EQ(model.Control(C::kComplexLabel).caption, "&Procedures with complexity >= 10:");
  EXPECT_EQ(model.HelpTopic(), 260);
  EXPECT_GE(p.ui.hourglass_on, 1);
  EXPECT_FALSE(p.ui.hourglass);
}

TEST(ProcListModel, LoopsNestedTwoDeep) {
  PicturesProject p;
  RecordingWindowActions actions;
  ProcListModel model(p.session, actions);
  model.Fill(ProcListKind::kNestedLoops);
  EXPECT_EQ(Lines(model.List()), (std::vector<std::string>{"  2\tGrid (Picts)"}));
  EXPECT_EQ(model.Caption(), "Nested loops");
  EXPECT_EQ(model.Control(C::kComplexLabel).caption, "&Procedures with at least 2 nested loops:");
  EXPECT_EQ(model.HelpTopic(), 390);
  // The window is made again for the other list: its design texts return.
  model.Fill(ProcListKind::kComplexity);
  EXPECT_EQ(model.Caption(), "Cyclomatic Complexity");
}

TEST(ProcListModel, NumbersRightAlignedAndNeverCut) {
  EXPECT_EQ(ProcListNumber(2), "  2");
  EXPECT_EQ(ProcListNumber(10), " 10");
  EXPECT_EQ(ProcListNumber(999), "999");
  EXPECT_EQ(ProcListNumber(1234), "1234");  // not "234"
}

TEST(ProcListModel, ViewClosesAndOpensTheProcedureAsHypertext) {
  PicturesProject p;
  RecordingWindowActions actions;
  ProcListModel model(p.session, actions);
  model.Fill(ProcListKind::kComplexity);
  model.Load(nullptr, nullptr);
  model.ButtonClicked(C::kView);  // nothing selected: nothing happens
  EXPECT_TRUE(model.Visible());
  EXPECT_TRUE(actions.calls.empty());
  model.ListActivated(0);
  EXPECT_FALSE(model.Visible());
  const int32_t grade = p.Proc("Grade");
  EXPECT_EQ(actions.calls, (std::vector<WindowCall>{WindowOpened(
                               WindowKind::kHypertext, p.T().Procs[grade].FileIndex, grade)}));
  // Until the viewer exists the program says it has none.
  EXPECT_EQ(p.ui.Texts(), (std::vector<std::string>{kWindowNotAvailable}));
}

}  // namespace
}  // namespace quillon

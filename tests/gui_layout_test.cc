// How the main window's widgets bind their models' shapes: what grows with
// the window and what keeps its place, the list columns at their tab stops,
// the exclusive options as radio items, the read-only display, the beep.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

QRect Place(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Only the two lists grow with the window; Stop keeps its place when it
// hides, so the gauge stays where it is; the display numbers stay beside
// "Display:" whichever option is wider.
TEST(GuiLayoutTest, OnlyTheListsGrowAndNothingJumps) {
  RunningProgram p({SamplePath(), "/DEBUGWIN"});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  QTest::qWait(300);  // the window has been kept inside the screen once it showed
  w.resize(700, 520);
  QApplication::processEvents();
  auto panel = Place(w.findChild<QWidget*>("StatisticsPanel"));
  auto options = Place(w.Widget(ControlId::kFrame1));
  auto files = Place(w.List(ListId::kFileList));
  auto gauge = Place(w.Widget(ControlId::kGauge));
  w.resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(Place(w.findChild<QWidget*>("StatisticsPanel")).size(), panel.size());
  EXPECT_EQ(Place(w.Widget(ControlId::kFrame1)).size(), options.size());
  EXPECT_GT(Place(w.List(ListId::kFileList)).height(), files.height());
  EXPECT_GT(Place(w.List(ListId::kFileList)).width(), files.width());

  w.resize(700, 520);
  QApplication::processEvents();
  ASSERT_TRUE(w.Widget(ControlId::kStopButton)->isHidden());
  w.Widget(ControlId::kStopButton)->show();
  QApplication::processEvents();
  EXPECT_EQ(Place(w.Widget(ControlId::kGauge)), gauge);

  ASSERT_TRUE(w.Widget(ControlId::kOutputType4)->isVisible());
  const QRect display = Place(w.Widget(ControlId::kOutputType0));
  const QRect numbers = Place(w.Widget(ControlId::kPicture1));
  EXPECT_LT(numbers.left() - display.right(), 30);
  EXPECT_LT(numbers.left(), Place(w.Widget(ControlId::kOutputType4)).right());
}

// Each TAB field starts at its stop however long the field before it is,
// and stays left of the next one.
TEST(GuiLayoutTest, TabFieldsKeepToTheirColumns) {
  const std::vector<int> stops = {200, 300, 360};
  std::vector<ColumnSpan> spans = TabColumnSpans(stops, 4, 500, 64);
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(spans[0].left, 0);
  EXPECT_LT(spans[0].right, 200);
  EXPECT_EQ(spans[1].left, 200);
  EXPECT_EQ(spans[2].left, 300);
  EXPECT_LT(spans[2].right, 360);
  EXPECT_EQ(spans[3].left, 360);
  EXPECT_EQ(spans[3].right, 500);
  // Past the last stop the stops go on at the list's step.
  spans = TabColumnSpans({100}, 3, 400, 64);
  EXPECT_EQ(spans[2].left, 164);
  // A row narrower than the stops: nothing is drawn out of it.
  spans = TabColumnSpans(stops, 4, 250, 64);
  EXPECT_LE(spans[1].right, 250);
  EXPECT_EQ(spans[3].right, spans[3].left);
}

TEST(GuiLayoutTest, ExclusiveOptionsReadOnlyDisplayAndBeeps) {
  RunningProgram p({SamplePath()}, "[Options]\nEnhancedDisplay=False\n");
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  for (CommandId item : {CommandId::kOptionsDblClick0, CommandId::kOptionsDblClick1,
                         CommandId::kOutputSwitch0, CommandId::kOutputSwitch3}) {
    QActionGroup* group = w.Action(item)->actionGroup();
    ASSERT_NE(group, nullptr) << Info(item).name;
    EXPECT_TRUE(group->isExclusive());
  }
  EXPECT_NE(w.Action(CommandId::kOptionsDblClick0)->actionGroup(),
            w.Action(CommandId::kOutputSwitch0)->actionGroup());
  EXPECT_EQ(w.Action(CommandId::kEnhancedDisplay)->actionGroup(), nullptr);

  // The call tree of the selected procedure, with none selected, beeps.
  ASSERT_EQ(p.app->model().SelectedProcedure(), 0);
  w.Action(CommandId::kProjectTreeType2)->trigger();
  EXPECT_EQ(p.ui.beeps, 1);
  EXPECT_FALSE(p.app->display(1).isVisible());

  w.Action(CommandId::kProjectProblems)->trigger();
  EXPECT_TRUE(p.app->display(1).text()->isReadOnly());
}

}  // namespace
}  // namespace quillon::gui

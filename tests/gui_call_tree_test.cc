// The call tree windows of the desktop program, driven through their
// widgets: only what the binding does — a new window per command, rows
// fetched when the view expands them, the keys handed to the model, the
// buttons redrawing the view. The outline's rules are the model's tests.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

// Whether the view shows each item of the model as the model has it.
void ExpectViewFollowsModel(CallTreeView& view) {
  CallTreeModel& model = view.model();
  auto* items = view.tree()->model();
  for (int32_t i = 0; i < model.ItemCount(); ++i) {
    const CallTreeItem& item = model.Item(i);
    const QModelIndex index = static_cast<CallTreeItems*>(items)->IndexOf(i);
    ASSERT_TRUE(index.isValid()) << item.text;
    EXPECT_EQ(index.data().toString().toStdString(), item.text);
    EXPECT_EQ(items->rowCount(index), static_cast<int>(item.children.size())) << item.text;
    if (!item.children.empty()) {
      EXPECT_EQ(view.tree()->isExpanded(index), item.expanded) << item.text;
    }
  }
}

TEST(GuiCallTreeTest, EveryCommandOpensANewWindow) {
  RunningProgram p({SamplePath()});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  w.Action(CommandId::kViewProcTree0)->trigger();
  w.Action(CommandId::kViewFileTree)->trigger();
  ASSERT_EQ(p.app->call_trees().size(), 2u);
  CallTreeView& procs = *p.app->call_trees()[0];
  CallTreeView& files = *p.app->call_trees()[1];
  EXPECT_TRUE(procs.isVisible());
  EXPECT_TRUE(files.isVisible());
  EXPECT_EQ(procs.windowTitle(), "Procedure Call Tree");
  EXPECT_EQ(files.windowTitle(), "File Call Tree");
  EXPECT_EQ(procs.objectName(), "OLTree");
  for (auto name : {"bReport", "Expand", "Collapse"}) {
    EXPECT_NE(procs.findChild<QPushButton*>(name), nullptr) << name;
  }

  // Only the project item exists until the view expands it.
  EXPECT_EQ(procs.model().ItemCount(), 1);
  const QModelIndex root = procs.tree()->model()->index(0, 0);
  EXPECT_TRUE(procs.tree()->model()->hasChildren(root));
  procs.tree()->expand(root);
  EXPECT_TRUE(procs.model().Item(0).expanded);
  EXPECT_EQ(procs.model().Item(0).picture, OutlinePicture::kOpen);
  // The files with procedures: five Basic files and two libraries.
  EXPECT_EQ(procs.tree()->model()->rowCount(root), 7);
  ExpectViewFollowsModel(procs);

  // Keys go to the model: "*" on the project item opens everything.
  procs.tree()->setCurrentIndex(root);
  QTest::keyClick(procs.tree(), Qt::Key_Asterisk);
  EXPECT_GT(procs.model().ItemCount(), 40);
  ExpectViewFollowsModel(procs);
  QTest::mouseClick(procs.Button(OLTreeControl::kCollapse), Qt::LeftButton);
  EXPECT_TRUE(procs.tree()->isExpanded(root));
  ExpectViewFollowsModel(procs);
  QTest::mouseClick(procs.Button(OLTreeControl::kExpand), Qt::LeftButton);
  ExpectViewFollowsModel(procs);

  QTest::keyClick(files.tree(), Qt::Key_Escape);
  EXPECT_FALSE(files.isVisible());
  w.Action(CommandId::kViewProcTree0)->trigger();
  EXPECT_EQ(p.app->call_trees().size(), 2u);  // the closed one is gone
}

TEST(GuiCallTreeTest, SelectedProcedureOpensItsFirstTwoItems) {
  RunningProgram p({SamplePath()});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  int row = -1;
  const auto& grid = p.app->model().Items(ListId::kGrid);
  for (size_t i = 0; i < grid.size(); ++i) {
    if (grid[i].text.find("\tRefreshList") != std::string::npos) row = static_cast<int>(i);
  }
  ASSERT_GE(row, 0);
  p.app->model().ListClicked(ListId::kGrid, row);
  w.Action(CommandId::kViewProcTree2)->trigger();
  ASSERT_EQ(p.app->call_trees().size(), 1u);
  CallTreeView& view = *p.app->call_trees()[0];
  EXPECT_EQ(view.windowTitle(), "Procedure Call Tree: RefreshList");
  ExpectViewFollowsModel(view);
  const QModelIndex proc = view.tree()->model()->index(0, 0, view.tree()->model()->index(0, 0));
  EXPECT_EQ(proc.data().toString(), "RefreshList (MAIN.FRM)");
  EXPECT_TRUE(view.tree()->isExpanded(proc));

  // A double click toggles; Enter on the first item does nothing.
  view.tree()->setCurrentIndex(proc);
  emit view.tree()->doubleClicked(proc);
  EXPECT_FALSE(view.tree()->isExpanded(proc));
  const QModelIndex first = view.tree()->model()->index(0, 0);
  view.tree()->setCurrentIndex(first);
  QTest::keyClick(view.tree(), Qt::Key_Return);
  EXPECT_TRUE(view.tree()->isExpanded(first));
  EXPECT_TRUE(p.ui.Texts().empty());
}

}  // namespace
}  // namespace quillon::gui

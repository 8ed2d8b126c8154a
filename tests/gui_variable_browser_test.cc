// The variable and constant browser of the desktop program, driven through
// its widgets: the road from the main window, tab stops from its headers,
// check boxes and sort options reaching the model, a line and a reference
// opened as hypertext, the report of the listed lines, and the choices kept
// when the window closes. The window's rules are the model's tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest/QTest>

#include "gui/line_list.h"
#include "gui/tab_list.h"
#include "platform/codepage.h"
#include "report/report_names.h"
#include "shell/settings.h"
#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

using C = IdentDataControl;

int RowOf(LineList* list, const QString& name) {
  for (int i = 0; i < list->Count(); ++i) {
    if (list->model()->index(i, 0).data().toString().startsWith(name + "\t")) return i;
  }
  return -1;
}

TEST(GuiVariableBrowserTest, FiltersSortsAndOpensHypertext) {
  RunningProgram p({SamplePath()}, "[Options]\nEnhancedDisplay=False\n");
  p.WaitForAnalysis();
  QTest::mouseClick(p.app->window().Widget(ControlId::kShowIdentDet), Qt::LeftButton);
  QApplication::processEvents();
  VariableBrowserView& view = p.app->variables_view();
  ASSERT_TRUE(view.isVisible());
  LineList* list = view.List();
  const VariableBrowserModel& model = p.app->variables();
  ASSERT_EQ(list->Count(), model.List().Count());
  EXPECT_EQ(qobject_cast<QLabel*>(view.Widget(C::kListCount))->text(),
            QString::number(list->Count()) + " listed");

  // Tab stops from the three headers after the name: each column is drawn
  // where its header stands.
  const int origin = list->mapTo(&view, QPoint(list->TextLeft(), 0)).x();
  ASSERT_EQ(list->TabStops().size(), std::size(kIdentDataTabHeaders));
  for (size_t i = 0; i < std::size(kIdentDataTabHeaders); ++i) {
    const int left = view.Widget(kIdentDataTabHeaders[i])->mapTo(&view, QPoint(0, 0)).x() - origin;
    EXPECT_EQ(DialogUnitsToPixels(list->TabStops()[i], QFontMetrics(list->font())), left)
        << Info(kIdentDataTabHeaders[i]).name;
  }

  // Only the dead globals, sorted by file.
  QTest::mouseClick(view.Widget(C::kShowLive), Qt::LeftButton);
  QTest::mouseClick(view.Widget(C::kShowModuleLevel), Qt::LeftButton);
  QTest::mouseClick(view.Widget(C::kSortByFile), Qt::LeftButton);
  EXPECT_FALSE(qobject_cast<QCheckBox*>(view.Widget(C::kShowLive))->isChecked());
  EXPECT_TRUE(qobject_cast<QRadioButton*>(view.Widget(C::kSortByFile))->isChecked());
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(RowOf(list, "RESERVE_ITEMS"), 0);
  EXPECT_EQ(RowOf(list, "gReadOnly"), 1);
  // The other box of a pair is checked again when both would be cleared.
  QTest::mouseClick(view.Widget(C::kShowDead), Qt::LeftButton);
  EXPECT_TRUE(qobject_cast<QCheckBox*>(view.Widget(C::kShowLive))->isChecked());
  QTest::mouseClick(view.Widget(C::kShowDead), Qt::LeftButton);
  QTest::mouseClick(view.Widget(C::kShowLive), Qt::LeftButton);
  ASSERT_EQ(list->Count(), 2);
  // The report of the listed lines.
  QTest::mouseClick(view.Widget(C::kReport), Qt::LeftButton);
  const std::string& report = p.app->writer().display_window(1).text;
  EXPECT_NE(report.find("Dead definitions only"), std::string::npos) << report;
  EXPECT_NE(report.find("Public gReadOnly As Boolean"), std::string::npos) << report;
  EXPECT_NE(report.find("2 listed"), std::string::npos) << report;

  // A double click shows the declaration.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->RowRect(1).center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->RowRect(1).center());
  EXPECT_TRUE(p.app->hypertext_view().isVisible());
  const int32_t globals = p.app->hypertext().CurrentFile();
  EXPECT_EQ(FileNameOf(p.app->session(), globals), "GLOBALS.BAS");

  // A reference of a live global, chosen in the selection dialog.
  QTest::mouseClick(view.Widget(C::kShowLive), Qt::LeftButton);
  const int row = RowOf(list, "gItemCount");
  ASSERT_GE(row, 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->RowRect(row).center());
  WhenDialogOpens("ListSelect", [](QWidget* d) {
    auto* choices = d->findChild<LineList*>("List");
    ASSERT_NE(choices, nullptr);
    EXPECT_TRUE(
        choices->model()->index(0, 0).data().toString().startsWith("RefreshList [frmMain]"));
    QTest::mouseClick(choices->viewport(), Qt::LeftButton, {}, choices->RowRect(0).center());
    ClickChild(d, "OK");
  });
  QTest::mouseClick(view.Widget(C::kShowCalledBy), Qt::LeftButton);
  const int32_t shown = p.app->hypertext().CurrentProc();
  ASSERT_GT(shown, 0);
  EXPECT_EQ(TrimRight(p.app->session().tables.Procs[shown].Name), "RefreshList");
  EXPECT_EQ(FileNameOf(p.app->session(), p.app->hypertext().CurrentFile()), "MAIN.FRM");

  // Close keeps the choices.
  QTest::mouseClick(view.Widget(C::kCancel), Qt::LeftButton);
  EXPECT_FALSE(view.isVisible());
  Settings settings(p.ini_path);
  EXPECT_EQ(settings.Read(kVariablesSortBy), 1);
  EXPECT_FALSE(settings.Read(kVariablesShowModuleLevel));
  EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages[0].text;
}

}  // namespace
}  // namespace quillon::gui

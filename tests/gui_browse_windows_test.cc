// The browsing windows of the desktop program, driven through their
// widgets: only what the binding does — item data read back, Enter consumed
// in the lists, tab stops taken from the headers, the Find dialog's keys and
// the roads from the main window. The windows' rules are the models' tests.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "gui/line_list.h"
#include "gui/tab_list.h"
#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

QPoint RowCenter(TabList* list, int row) { return list->visualItemRect(list->item(row)).center(); }
QPoint RowCenter(LineList* list, int row) { return list->RowRect(row).center(); }

int RowOfFile(MainWindow& w, const std::string& name) {
  TabList* files = w.List(ListId::kFileList);
  for (int i = 0; i < files->count(); ++i) {
    if (files->item(i)->text().startsWith(QString::fromStdString(name))) return i;
  }
  return -1;
}

// Counts the Return keys that reach a widget from its children.
class ReturnCounter : public QObject {
 public:
  int returns = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
      ++returns;
    }
    return false;
  }
};

// The header labels' left edges, measured where the list's text starts.
std::vector<int> HeaderLefts(QWidget* window, LineList* list, std::vector<const char*> names) {
  std::vector<int> lefts;
  const int origin = list->mapTo(window, QPoint(list->TextLeft(), 0)).x();
  for (const char* name : names) {
    QLabel* label = window->findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    if (label) lefts.push_back(label->mapTo(window, QPoint(0, 0)).x() - origin);
  }
  return lefts;
}

TEST(GuiBrowseWindowsTest, FileDetailsFromTheMainWindow) {
  RunningProgram p({SamplePath()});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  TabList* files = w.List(ListId::kFileList);
  const int row = RowOfFile(w, "INVUTIL.BAS");
  ASSERT_GE(row, 0);
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, RowCenter(files, row));
  QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, RowCenter(files, row));
  QApplication::processEvents();  // the lists lay their lines out
  FileDetailsView& view = p.app->file_details_view();
  ASSERT_TRUE(view.isVisible());
  EXPECT_EQ(view.windowTitle(), "Module: INVUTIL.BAS");
  EXPECT_EQ(qobject_cast<QLabel*>(view.Widget(FileDataControl::kFileNameLabel))->text(),
            "Module:");

  // Item data read back from the lines, as the model keeps them.
  const FileDetailsModel& model = p.app->file_details();
  LineList* procs = view.List(FileDataControl::kProcList);
  ASSERT_EQ(procs->Count(), model.List(FileDataControl::kProcList).Count());
  for (int i = 0; i < procs->Count(); ++i) {
    EXPECT_EQ(procs->Data(i), model.List(FileDataControl::kProcList).items[i].data);
  }
  // Tab stops from the header labels.
  EXPECT_EQ(procs->TabStops(),
            TabStopsFromHeaders(HeaderLefts(&view, procs, {"TypeLabel", "LinesLabel",
                                                           "ComplexityLabel", "DeadLabel"}),
                                AverageLetterWidth(QFontMetrics(procs->font()))));
  EXPECT_EQ(procs->TabStops().size(), 4u);
  LineList* idents = view.List(FileDataControl::kIdentList);
  EXPECT_EQ(idents->TabStops(),
            TabStopsFromHeaders(HeaderLefts(&view, idents, {"iDeclLabel", "iDeadLabel"}),
                                AverageLetterWidth(QFontMetrics(idents->font()))));

  // Enter in a list opens the line's procedure and goes no further.
  ReturnCounter counter;
  view.installEventFilter(&counter);
  procs->setFocus();
  procs->setCurrentIndex(procs->model()->index(2, 0));
  QTest::keyClick(procs, Qt::Key_Return);
  EXPECT_EQ(counter.returns, 0);
  EXPECT_TRUE(p.app->procedure_details_view().isVisible());
  EXPECT_EQ(p.app->procedure_details().Procedure(), procs->Data(2));

  // A file of the dependency lists by double click; Close hides the window.
  LineList* needs = view.List(FileDataControl::kCallsList);
  ASSERT_GT(needs->Count(), 0);
  const int32_t needed = needs->Data(0);
  QTest::mouseClick(needs->viewport(), Qt::LeftButton, {}, RowCenter(needs, 0));
  QTest::mouseDClick(needs->viewport(), Qt::LeftButton, {}, RowCenter(needs, 0));
  EXPECT_EQ(p.app->file_details().File(), needed);
  QTest::mouseClick(view.Widget(FileDataControl::kCancel), Qt::LeftButton);
  EXPECT_FALSE(view.isVisible());
  EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages[0].text;
}

TEST(GuiBrowseWindowsTest, ProcedureDetailsWalksAndGoesBack) {
  RunningProgram p({SamplePath()});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  // SortItems: the Find dialog's road from the main window selects it.
  WhenDialogOpens("Find", [](QWidget* d) {
    auto* text = d->findChild<QLineEdit*>("Text");
    QTest::keyClicks(text, "sortit");
    QTest::keyClick(text, Qt::Key_Return);  // Find is the default button
    auto* list = d->findChild<LineList*>("List");
    ASSERT_EQ(list->Count(), 1);
    QTest::keyClick(list, Qt::Key_Return);  // Show is the default now
  });
  w.Action(CommandId::kProjectFind)->trigger();
  ASSERT_GT(p.app->model().SelectedProcedure(), 0);
  const int32_t sort = p.app->model().SelectedProcedure();
  EXPECT_EQ(p.app->session().tables.Procs[sort].Name, "SortItems");

  QTest::keyClick(w.List(ListId::kGrid), Qt::Key_Return);
  QApplication::processEvents();
  ProcedureDetailsView& view = p.app->procedure_details_view();
  ASSERT_TRUE(view.isVisible());
  EXPECT_EQ(view.windowTitle(), "Sub: SortItems");
  LineList* calls = view.List(ProcDataControl::kCallsList);
  ASSERT_GT(calls->Count(), 0);
  const int32_t callee = calls->Data(0);
  EXPECT_EQ(calls->TabStops(),
            TabStopsFromHeaders(HeaderLefts(&view, view.List(ProcDataControl::kCalledByList),
                                            {"TypeLabel", "FileLabel"}),
                                AverageLetterWidth(QFontMetrics(calls->font()))));
  EXPECT_EQ(view.List(ProcDataControl::kHistoryList)->TabStops(), calls->TabStops());

  QTest::mouseClick(calls->viewport(), Qt::LeftButton, {}, RowCenter(calls, 0));
  QTest::mouseDClick(calls->viewport(), Qt::LeftButton, {}, RowCenter(calls, 0));
  EXPECT_EQ(p.app->procedure_details().Procedure(), callee);
  EXPECT_EQ(view.List(ProcDataControl::kHistoryList)->Count(), 2);
  QTest::mouseClick(view.Widget(ProcDataControl::kBack), Qt::LeftButton);
  EXPECT_EQ(p.app->procedure_details().Procedure(), sort);
  EXPECT_EQ(view.windowTitle(), "Sub: SortItems");

  // Find from the window's own menu shows the procedure found here.
  WhenDialogOpens("Find", [](QWidget* d) {
    auto* text = d->findChild<QLineEdit*>("Text");
    text->selectAll();
    QTest::keyClicks(text, "initg");
    QTest::mouseClick(d->findChild<QPushButton*>("bFind"), Qt::LeftButton);
    QTest::mouseClick(d->findChild<QPushButton*>("ShowIt"), Qt::LeftButton);
  });
  view.Action(ProcDataCommand::kFindProcedure)->trigger();
  EXPECT_EQ(view.windowTitle(), "Sub: InitGlobals");
  // The file button leads to the file's details.
  QTest::mouseClick(view.Widget(ProcDataControl::kFilename), Qt::LeftButton);
  EXPECT_TRUE(p.app->file_details_view().isVisible());
  EXPECT_EQ(p.app->file_details_view().windowTitle(), "Module: GLOBALS.BAS");
  EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages[0].text;
}

// A new project closes the windows; the Find dialog forgets the old one.
TEST(GuiBrowseWindowsTest, OpeningAProjectClosesTheBrowsingWindows) {
  RunningProgram p({SamplePath()});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  QTest::mouseClick(w.Widget(ControlId::kShowFileDet), Qt::LeftButton);
  ASSERT_TRUE(p.app->file_details_view().isVisible());
  p.app->model().ListClicked(ListId::kGrid, 2);
  QTest::mouseClick(w.Widget(ControlId::kShowProcDet), Qt::LeftButton);
  ASSERT_TRUE(p.app->procedure_details_view().isVisible());
  p.app->OpenProjectFile(SamplePath());
  EXPECT_FALSE(p.app->file_details_view().isVisible());
  EXPECT_FALSE(p.app->procedure_details_view().isVisible());
  EXPECT_EQ(p.app->procedure_details().List(ProcDataControl::kHistoryList).Count(), 0);
}

}  // namespace
}  // namespace quillon::gui

namespace quillon::gui {
namespace {

std::string PicturesPath() { return QUILLON_SOURCE_DIR "/testdata/frx_pictures/PICTS.VBP"; }

TEST(GuiBrowseWindowsTest, ProcedureListsFromTheViewMenu) {
  RunningProgram p({PicturesPath()});
  p.WaitForAnalysis();
  QStringList lines;
  QString nr;
  WhenDialogOpens("ProcListDialog", [&](QWidget* d) {
    auto* list = d->findChild<LineList*>("ComplexList");
    for (int i = 0; list && i < list->Count(); ++i) {
      lines << list->model()->index(i, 0).data().toString();
    }
    nr = d->findChild<QLabel*>("Nr")->text();
    ClickChild(d, "Close");
  });
  p.app->window().Action(CommandId::kViewComplexity)->trigger();
  EXPECT_EQ(lines, QStringList{" 10\tGrade (Picts)"});
  EXPECT_EQ(nr, "1 procedures");

  // View on a line closes the list and shows the procedure as hypertext.
  QString title;
  WhenDialogOpens("ProcListDialog", [&](QWidget* d) {
    title = d->windowTitle();
    auto* list = d->findChild<LineList*>("ComplexList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->RowRect(0).center());
    ClickChild(d, "View");
  });
  p.app->window().Action(CommandId::kViewLoops)->trigger();
  EXPECT_EQ(title, "Nested loops");
  EXPECT_TRUE(p.ui.Texts().empty());
  EXPECT_TRUE(p.app->hypertext().Loaded());
  EXPECT_NE(p.app->hypertext().CurrentProc(), 0);
}

TEST(GuiBrowseWindowsTest, PictureListAndFormIconFromTheFiles) {
  RunningProgram p({PicturesPath()});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  TabList* files = w.List(ListId::kFileList);
  const int frx = RowOfFile(w, "PICTS.FRX");
  ASSERT_GE(frx, 0);
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, RowCenter(files, frx));
  QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, RowCenter(files, frx));
  QApplication::processEvents();
  PictureListView& view = p.app->picture_list_view();
  ASSERT_TRUE(view.isVisible());
  EXPECT_EQ(view.windowTitle(), "Pictures in picts.frx");
  EXPECT_EQ(view.List()->Count(), 3);
  // Each picture of the fixture decodes: the icon, the bitmap, the wrapped icon.
  for (int row = 0; row < 3; ++row) {
    QTest::mouseClick(view.List()->viewport(), Qt::LeftButton, {}, RowCenter(view.List(), row));
    EXPECT_EQ(view.Pict()->pixmap().width(), 32) << row;
  }
  ClickChild(&view, "Cancel");
  EXPECT_FALSE(view.isVisible());

  // The form's own icon in its details window.
  const int form = RowOfFile(w, "PICTS.FRM");
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, RowCenter(files, form));
  QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, RowCenter(files, form));
  QApplication::processEvents();
  auto* icon = qobject_cast<QLabel*>(p.app->file_details_view().Widget(FileDataControl::kFileIcon));
  ASSERT_NE(icon, nullptr);
  const QImage image = icon->pixmap().toImage();
  ASSERT_EQ(image.width(), 32);
  EXPECT_EQ(image.pixelColor(12, 16), QColor(0x20, 0x40, 0xC0));  // the blue square
}

}  // namespace
}  // namespace quillon::gui

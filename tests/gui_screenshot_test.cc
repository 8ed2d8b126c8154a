// Pictures of the main window after an analysis and of the display windows
// with a report, saved under screenshots/ in the build folder. The test
// checks only that they were drawn; the README's pictures, taken under a
// window manager, come from gui/wm_screenshots.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmap>
#include <QTimer>
#include <QtTest/QTest>

#include "browse/list_select_model.h"
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include "gui/find_dialog.h"
#include "gui/hypertext_window.h"
#include "gui/line_list.h"
#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

QString ShotPath(const char* name) {
  QDir dir(QUILLON_BINARY_DIR);
  dir.mkpath("screenshots");
  return dir.filePath(QString("screenshots/") + name);
}

// Saves the widget's picture; false when nothing but one colour was drawn.
bool Save(QWidget* w, const char* name) {
  QApplication::processEvents();
  QImage image = w->grab().toImage();
  if (!image.save(ShotPath(name))) return false;
  QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) {
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

TEST(GuiScreenshotTest, MainWindowAndDisplayWindows) {
  RunningProgram p({SamplePath()}, "[Options]\nEnhancedDisplay=False\n");
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  w.resize(900, 620);
  TabList* grid = w.List(ListId::kGrid);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(2)).center());
  EXPECT_TRUE(Save(&w, "main.png"));

  w.Action(CommandId::kProjectProblems)->trigger();
  MsgFormView& display = p.app->display(1);
  ASSERT_TRUE(display.isVisible());
  display.resize(640, 420);
  EXPECT_TRUE(Save(&display, "display.png"));

  w.Action(CommandId::kEnhancedDisplay)->trigger();
  w.Action(CommandId::kReportProject)->trigger();
  XMessageFormView& enhanced = p.app->enhanced(1);
  ASSERT_TRUE(enhanced.isVisible());
  enhanced.resize(700, 420);
  EXPECT_TRUE(Save(&enhanced, "enhanced.png"));
}

// The main window in the middle of an analysis: orange gauge, Stop, time.
// On one thread, so that the analysis lasts for several turns of the
// window's events wherever the test runs.
TEST(GuiScreenshotTest, MainWindowWhileAnalysing) {
  std::string dir = std::filesystem::temp_directory_path().string() + "/quillon-shot-large-" +
                    std::to_string(::getpid());
  std::string command = "python3 '" + std::string(QUILLON_SOURCE_DIR) +
                        "/bench/gen_project.py' '" + dir + "' --lines 200000 > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  RunningProgram p({dir + "/BENCH.VBP"}, "[Options]\nThreads=1\n");
  MainWindow& w = p.app->window();
  w.resize(900, 620);
  Session& session = p.app->session();
  QTimer shooter;
  bool drawn = false;
  QObject::connect(&shooter, &QTimer::timeout, [&] {
    if (drawn || !session.run.AnalysisRunning ||
        session.run.GAUGE_VALUE * 3 < session.run.Gauge_MAX) {
      return;
    }
    drawn = Save(&w, "main_running.png");
    QTest::mouseClick(w.Widget(ControlId::kStopButton), Qt::LeftButton);
  });
  shooter.start(1);
  p.WaitForAnalysis();
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(drawn);
}

// Letters above 127 in names, titles and reports.
TEST(GuiScreenshotTest, AnsiLetters) {
  RunningProgram p({std::string(QUILLON_SOURCE_DIR) + "/testdata/ansi_names/MASSE.VBP"},
                   "[Options]\nEnhancedDisplay=False\n");
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  w.resize(900, 620);
  EXPECT_TRUE(Save(&w, "main_ansi.png"));
  WhenDialogOpens("ListPrcs", [](QWidget* d) { ClickChild(d, "OK"); });
  w.Action(CommandId::kProjectListProcedures)->trigger();
  p.app->display(1).resize(640, 420);
  EXPECT_TRUE(Save(&p.app->display(1), "display_ansi.png"));
}

// The modal dialogs as they open from the main window, each drawn and then
// cancelled; in both looks, since the dull gray flag recolours them.
TEST(GuiScreenshotTest, Dialogs) {
  for (const char* look : {"0", "1"}) {
    RunningProgram p({SamplePath()},
                     std::string("[Options]\nEnhancedDisplay=False\n[Output]\nGray=") + look + "\n");
    p.WaitForAnalysis();
    MainWindow& w = p.app->window();
    struct Shot {
      CommandId command;
      const char* dialog;
      const char* file;
    };
    const Shot shots[] = {
        {CommandId::kProjectListFiles, "AskListFiles", "ask_list_files"},
        {CommandId::kProjectListProcedures, "ListPrcs", "list_prcs"},
        {CommandId::kProjectListVars, "ListIdents", "list_idents"},
        {CommandId::kOutputSwitch2, "OutputFormat", "output_format"},
        {CommandId::kHelpAbout, "About", "about"},
    };
    for (const Shot& s : shots) {
      bool drawn = false;
      std::string file = std::string(s.file) + (look[0] == '1' ? "_gray" : "") + ".png";
      WhenDialogOpens(s.dialog, [&](QWidget* d) {
        drawn = Save(d, file.c_str());
        if (d->findChild<QAbstractButton*>("Cancel")) {
          ClickChild(d, "Cancel");
        } else {
          ClickChild(d, "OK");
        }
      });
      w.Action(s.command)->trigger();
      EXPECT_TRUE(drawn) << file;
    }
  }
}

// The browsing windows filled from the sample: the file details of the main
// form, the procedure details of cmdAdd_Click after a step to a callee,
// the Find dialog with a wildcard search and the selection dialog with the
// callers of a procedure.
TEST(GuiScreenshotTest, BrowsingWindows) {
  RunningProgram p({SamplePath()}, "[Options]\nEnhancedDisplay=False\n");
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  QTest::mouseClick(w.Widget(ControlId::kShowFileDet), Qt::LeftButton);
  FileDetailsView& files = p.app->file_details_view();
  ASSERT_TRUE(files.isVisible());
  files.resize(680, 700);
  EXPECT_TRUE(Save(&files, "file_details.png"));

  LineList* procs = files.List(FileDataControl::kProcList);
  procs->setCurrentIndex(procs->model()->index(1, 0));  // cmdAdd_Click
  QTest::keyClick(procs, Qt::Key_Return);
  ProcedureDetailsView& details = p.app->procedure_details_view();
  ASSERT_TRUE(details.isVisible());
  details.resize(660, 600);
  QApplication::processEvents();
  LineList* calls = details.List(ProcDataControl::kCallsList);
  calls->setCurrentIndex(calls->model()->index(2, 0));
  QTest::keyClick(calls, Qt::Key_Return);
  ASSERT_EQ(details.List(ProcDataControl::kHistoryList)->Count(), 2);
  EXPECT_TRUE(Save(&details, "procedure_details.png"));

  bool drawn = false;
  WhenDialogOpens("Find", [&](QWidget* d) {
    QTest::keyClicks(d->findChild<QLineEdit*>("Text"), "*item");
    QTest::mouseClick(d->findChild<QPushButton*>("bFind"), Qt::LeftButton);
    drawn = Save(d, "find.png");
    ClickChild(d, "Close");
  });
  details.Action(ProcDataCommand::kFindProcedure)->trigger();
  EXPECT_TRUE(drawn);

  // As the hypertext viewer will ask which caller to go to.
  ListSelectModel select;
  select.SetOkCaption("&Go to");
  select.SetTabStops({100});
  for (const ListItem& item : p.app->procedure_details().List(ProcDataControl::kCalledByList).items) {
    select.Add(item.text, item.data);
  }
  drawn = false;
  WhenDialogOpens("ListSelect", [&](QWidget* d) {
    drawn = Save(d, "list_select.png");
    ClickChild(d, "Cancel");
  });
  EXPECT_FALSE(RunListSelect(&details, select));
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages[0].text;
}

// The hypertext viewer on SortItems of the sample: links by kind, "temp"
// highlighted, the dead lastSwap struck out; then the identifier popup of
// a global and the options dialog.
TEST(GuiScreenshotTest, Hypertext) {
  RunningProgram p({SamplePath()}, "[Options]\nEnhancedDisplay=False\n");
  p.WaitForAnalysis();
  Session& s = p.app->session();
  int32_t sort = 0;
  for (int32_t i = 1; i <= s.tables.ProcCount; ++i) {
    if (EqualsNoCaseTrimmed(s.tables.Procs[i].Name, "SortItems")) sort = i;
  }
  ASSERT_NE(sort, 0);
  p.app->OpenHypertext(s.tables.Procs[sort].FileIndex, sort, "temp");
  HypertextView& view = p.app->hypertext_view();
  ASSERT_TRUE(view.isVisible());
  view.resize(760, 560);
  QApplication::processEvents();
  bool struck = false, highlighted = false;
  for (const HyperLink& l : p.app->hypertext().Links()) {
    struck = struck || (l.token == "lastSwap" && l.strike_out);
    highlighted = highlighted || (l.token == "temp" && l.color == 12);
  }
  EXPECT_TRUE(struck);
  EXPECT_TRUE(highlighted);
  EXPECT_EQ(view.windowTitle().toStdString(), p.app->hypertext().Caption());
  EXPECT_TRUE(Save(&view, "hypertext.png"));

  // The popup of the first public identifier, drawn while it is open.
  const HyperLink* global = nullptr;
  for (const HyperLink& l : p.app->hypertext().Links()) {
    if (l.kind == LinkKind::kPublicIdent && !global) global = &l;
  }
  ASSERT_NE(global, nullptr);
  bool drawn = false;
  QTimer::singleShot(200, [&] {
    QMenu* menu = view.open_popup();
    if (menu) {
      QImage all = view.grab().toImage();
      QImage pop = menu->grab().toImage();
      QImage both(all.width(), all.height(), QImage::Format_RGB32);
      QPainter painter(&both);
      painter.drawImage(0, 0, all);
      const QPoint at = view.mapFromGlobal(menu->pos());
      painter.drawImage(at, pop);
      painter.end();
      drawn = both.save(ShotPath("hypertext_popup.png"));
      menu->close();
    }
  });
  const QWidget* surface = view.surface();
  view.RightClickAt(global->line, global->column,
                    surface->mapToGlobal(QPoint(global->column * 8, global->line * 16)));
  EXPECT_TRUE(drawn);

  drawn = false;
  WhenDialogOpens("HypertextOptions", [&](QWidget* d) {
    QListWidget* types = d->findChild<QListWidget*>("TypeList");
    types->setCurrentRow(2);
    drawn = Save(d, "hypertext_options.png");
    ClickChild(d, "Cancel");
  });
  p.app->OpenWindow(WindowKind::kHypertextOptions, 0, 0);
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace quillon::gui

// The desktop program's main window, driven through its widgets: menus by
// phase, Stop in the middle of a large analysis, the destination options,
// the lists' mouse buttons and keys, the statistics help.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>

#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

// Each test starts a RunningProgram, waits for the analysis, then works the real widgets and
// compares the outcome with the session, the model, the writer and the requests collected in p.ui.
// The wait comes first because the project is opened from the event loop, not by the constructor;
// only the Stop test acts during the wait, through a timer. Enabled states of menu items are read
// after OpenMenu, which emits aboutToShow without showing the popup, so nothing blocks. Its
// ASSERTs leave only the helper, not the calling test.
void OpenMenu(MainWindow& w, CommandId menu) {
  QAction* action = w.Action(menu);
  ASSERT_NE(action, nullptr) << Info(menu).name;
  ASSERT_NE(action->menu(), nullptr) << Info(menu).name;
  emit action->menu()->aboutToShow();
}

// The index follows the tests below: 0 is the enhanced display, 1 the printer, 2 the file choice.
// The cast gives null when the control is not a radio button, and callers use the result
// unchecked.
QRadioButton* Option(MainWindow& w, int i) {
  return qobject_cast<QRadioButton*>(w.Widget(OutputTypeControl(i)));
}

// The point is in viewport coordinates, so mouse events that use it go to list->viewport(), not to
// the list itself. The row must exist.
QPoint RowCenter(TabList* list, int row) {
  return list->visualItemRect(list->item(row)).center();
}

TEST(GuiMainWindowTest, WithoutAProjectOnlyTheFileMenuIsOpen) {
  RunningProgram p;  // the open dialog at start-up is cancelled
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  EXPECT_FALSE(w.Action(CommandId::kView)->isVisible());
  EXPECT_FALSE(w.Action(CommandId::kReport)->isVisible());
  OpenMenu(w, CommandId::kFile);
  EXPECT_TRUE(w.Action(CommandId::kFileOpen)->isEnabled());
  EXPECT_TRUE(w.Action(CommandId::kProjectARJ)->isEnabled());
  EXPECT_TRUE(w.Action(CommandId::kFileExit)->isEnabled());
  EXPECT_FALSE(w.Action(CommandId::kFileConstants)->isEnabled());
  EXPECT_EQ(w.windowTitle(), "Quillon 3.0");
  EXPECT_TRUE(w.Widget(ControlId::kStopButton)->isHidden());
  // An ASSERT, because the next line indexes the first request.
  ASSERT_EQ(p.ui.open_requests.size(), 1u);
  EXPECT_EQ(p.ui.open_requests[0].title, "Open Project");
}

TEST(GuiMainWindowTest, AnalysedSampleFillsThePanelAndOpensEveryMenu) {
  RunningProgram p({SamplePath()});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  // WaitForAnalysis gives up after 30 seconds without failing, so a run that did not reach phase 2
  // is caught here, before the checks that depend on its results.
  ASSERT_EQ(p.app->session().run.AnalysisPhase, 2);
  EXPECT_EQ(w.windowTitle(), "Quillon 3.0 - INVENTRY.VBP");
  EXPECT_TRUE(w.Action(CommandId::kView)->isVisible());
  EXPECT_TRUE(w.Action(CommandId::kReport)->isVisible());
  for (CommandId top : {CommandId::kFile, CommandId::kView, CommandId::kReport}) OpenMenu(w, top);
  for (CommandId item : {CommandId::kFileConstants, CommandId::kViewComplexity,
                         CommandId::kViewFileTree, CommandId::kReportProcTree,
                         CommandId::kNeedlessGlobals, CommandId::kReportProject}) {
    EXPECT_TRUE(w.Action(item)->isEnabled()) << Info(item).name;
  }
  EXPECT_GT(w.List(ListId::kFileList)->count(), 5);
  EXPECT_GT(w.List(ListId::kGrid)->count(), 10);
  // Item data, not text, names the table entry.
  EXPECT_EQ(w.List(ListId::kFileList)->Data(0), 1);
  EXPECT_NE(qobject_cast<QLabel*>(w.Widget(ControlId::kSourceLines))->text(), "0");
  EXPECT_EQ(qobject_cast<QLabel*>(w.Widget(ControlId::kPhaseNr))->text(), "2/2");
  EXPECT_EQ(p.app->model().Gauge().text, "Ready!");
  // The streamed text is evaluated only when the expectation fails, so messages[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages[0].text;
}

TEST(GuiMainWindowTest, StopWorksInTheMiddleOfALargeAnalysis) {
  // The process id keeps test programs running at the same time out of each other's folder.
  std::string dir = std::filesystem::temp_directory_path().string() + "/quillon-gui-large-" +
                    std::to_string(::getpid());
  std::string command = "python3 '" + std::string(QUILLON_SOURCE_DIR) +
                        "/bench/gen_project.py' '" + dir + "' --lines 300000 > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  RunningProgram p({dir + "/BENCH.VBP"});
  MainWindow& w = p.app->window();
  Session& session = p.app->session();
  // Stop as soon as the gauge has moved: the click arrives through the
  // events the analysis lets run.
  QTimer clicker;
  bool clicked = false;
  int64_t gauge_at_click = 0;
  // The timer fires only when the analysis yields to the event loop, so this runs nested inside
  // the analysis. It keeps firing every millisecond; clicked limits it to one click, and the gauge
  // is noted before the click because stopping may change it.
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    if (clicked || !session.run.AnalysisRunning || session.run.GAUGE_VALUE < 1) return;
    clicked = true;
    gauge_at_click = session.run.GAUGE_VALUE;
    QTest::mouseClick(w.Widget(ControlId::kStopButton), Qt::LeftButton);
  });
  clicker.start(1);
  p.WaitForAnalysis();
  // Removed before the next ASSERT, which would return from the test and leave the generated
  // project on disk.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(clicked);
  EXPECT_TRUE(session.run.UserBreak);
  EXPECT_FALSE(session.run.Processed_OK);
  // A complete analysis ends in phase 2, as the sample test shows; together with the gauge check
  // this proves that the click fell inside the run.
  EXPECT_LT(session.run.AnalysisPhase, 2);
  EXPECT_LT(gauge_at_click, session.run.Gauge_MAX);
  EXPECT_EQ(p.app->model().Gauge().text, "User Break");
  EXPECT_FALSE(w.Widget(ControlId::kStopButton)->isEnabled());
  OpenMenu(w, CommandId::kFile);
  EXPECT_TRUE(w.Action(CommandId::kFileOpen)->isEnabled());
  OpenMenu(w, CommandId::kView);
  EXPECT_FALSE(w.Action(CommandId::kViewFileTree)->isEnabled());
}

// Choosing "F&ile..." and backing out of either dialog keeps what was chosen.
TEST(GuiMainWindowTest, CancellingTheFileChoiceKeepsThePreviousDestination) {
  // Each row expects the destination that previous_option had already set. In the second row,
  // option 1 selects the printer, OK closes the format dialog, no file name has been prepared with
  // ChooseSave, and the destination is still kPrinter.
  struct Case {
    const char* name;
    int previous_option;   // clicked before "F&ile..."
    const char* format_button;  // how the OutputFormat dialog is left
    Destination expected_destination;
  } cases[] = {
      {"printer, format cancelled", 1, "Cancel", Destination::kPrinter},
      {"printer, save cancelled", 1, "OK", Destination::kPrinter},
      {"enhanced display, format cancelled", 0, "Cancel", Destination::kEnhancedDisplay},
  };
  for (const Case& c : cases) {
    // A new program for each case, so that no destination carries over from the one before.
    RunningProgram p;
    p.WaitForAnalysis();
    MainWindow& w = p.app->window();
    Option(w, c.previous_option)->click();
    // Registered before the click, since click() does not return until the modal dialog has been
    // closed.
    WhenDialogOpens("OutputFormat", [&](QWidget* d) { ClickChild(d, c.format_button); });
    Option(w, 2)->click();
    EXPECT_EQ(p.app->writer().destination(), c.expected_destination) << c.name;
    // A radio button is already checked when its click handler runs, so after a cancel the program
    // has to move the mark back; the destination alone would not show that.
    EXPECT_TRUE(Option(w, c.previous_option)->isChecked()) << c.name;
    EXPECT_FALSE(Option(w, 2)->isChecked()) << c.name;
  }
  // Choosing a file does switch.
  RunningProgram p;
  p.WaitForAnalysis();
  // The target lies in the program's own temporary folder, which the destructor deletes.
  std::string target = std::filesystem::path(p.ini_path).parent_path().string() + "/out.rtf";
  p.ui.ChooseSave(target);
  WhenDialogOpens("OutputFormat", [](QWidget* d) {
    ClickChild(d, "FileType(2)");
    ClickChild(d, "OK");
  });
  Option(p.app->window(), 2)->click();
  EXPECT_EQ(p.app->writer().destination(), Destination::kFile);
  EXPECT_EQ(p.app->writer().file_type(), FileType::kRtf);
  EXPECT_EQ(p.app->writer().file_name(), target);
  ASSERT_EQ(p.ui.save_requests.size(), 1u);
  EXPECT_EQ(p.ui.save_requests[0].title, "Choose File Type");
}

TEST(GuiMainWindowTest, ListsAnswerDoubleClickEnterAndMiddleButton) {
  // Plain display, report on double click.
  RunningProgram p({SamplePath()}, "[Options]\nDblClick=0\nEnhancedDisplay=False\n");
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  TabList* files = w.List(ListId::kFileList);
  TabList* grid = w.List(ListId::kGrid);
  // A reference, so the later checks see the window's current text and visibility.
  const DisplayWindow& display = p.app->writer().display_window(1);

  // The selection is cleared in the widget and in the model, so that neither can supply a file for
  // Enter.
  files->setCurrentRow(-1);
  p.app->model().ListClicked(ListId::kFileList, -1);
  QTest::keyClick(files, Qt::Key_Return);
  EXPECT_FALSE(display.visible) << "Enter without a selection does nothing";

  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, RowCenter(files, 0));
  QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, RowCenter(files, 0));
  // Row 0 stands for table entry 1: the model reports the entry, not the row.
  EXPECT_EQ(p.app->model().SelectedFile(), 1);
  EXPECT_EQ(p.app->writer().destination(), Destination::kDisplay);
  EXPECT_TRUE(display.visible);
  EXPECT_NE(display.text.find("frmMain"), std::string::npos) << display.text;
  EXPECT_NE(display.text.find("MAIN.FRM"), std::string::npos) << display.text;

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, RowCenter(grid, 1));
  int32_t proc = p.app->model().SelectedProcedure();
  // With no procedure selected, the later comparison with proc could hold without proving
  // anything.
  ASSERT_GT(proc, 0);
  // Only the release is sent, with no press before it. Row 3 differs from the selected row 1, so a
  // selection made by mistake would show up below.
  QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, RowCenter(grid, 3));
  EXPECT_NE(display.text.find("Call tree"), std::string::npos);
  EXPECT_EQ(p.app->model().SelectedProcedure(), proc) << "the middle button does not select";

  // Enter in the procedure list opens the procedure window.
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_TRUE(p.app->procedure_details_view().isVisible());
  EXPECT_EQ(p.app->procedure_details().Procedure(), proc);
}

// Names with letters above 127 (code page 1252 in the project) reach the
// caption, the title, the lists and the display window as those letters.
TEST(GuiMainWindowTest, AnsiLettersShowAsThemselves) {
  RunningProgram p({std::string(QUILLON_SOURCE_DIR) + "/testdata/ansi_names/MASSE.VBP"},
                   "[Options]\nEnhancedDisplay=False\n");
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  ASSERT_EQ(p.app->session().run.AnalysisPhase, 2);
  EXPECT_EQ(qobject_cast<QLabel*>(w.Widget(ControlId::kProjectTitle))->text(),
            QString::fromUtf8("\u00dcbersicht der Ma\u00dfe"));
  TabList* grid = w.List(ListId::kGrid);
  QStringList lines;
  for (int i = 0; i < grid->count(); ++i) lines << grid->item(i)->text();
  // On a string list, contains compares whole items, so the leading tab is part of the expected
  // text; on the report text further down it looks for a substring.
  EXPECT_TRUE(lines.contains(QString::fromUtf8("\tBerechneGr\u00f6\u00dfe"))) << lines.join("|").toStdString();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("\tUngenutz\u00e9"))) << lines.join("|").toStdString();

  // The procedure is selected through the model, without a mouse event; the report command then
  // works on that selection.
  p.app->model().ListClicked(ListId::kGrid, 1);
  w.Action(CommandId::kReportProcedure)->trigger();
  QString shown = p.app->display(1).text()->toPlainText();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("BerechneGr\u00f6\u00dfe(ByVal l\u00e4nge"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Ma\u00dfband"))) << shown.toStdString();
}

TEST(GuiMainWindowTest, StatisticsLabelsExplainThemselves) {
  RunningProgram p({SamplePath()});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  struct Case {
    ControlId label;
    const char* starts;
    Icon icon;
  } cases[] = {
      {ControlId::kLProcedures,
       "Procedures: The number of subs and functions in your project, including",
       Icon::kInformation},
      {ControlId::kKbSourceSize, "Source size:", Icon::kInformation},
      {ControlId::kBinaryFiles, "Binary files:", Icon::kNone},
  };
  for (const Case& c : cases) {
    // Cleared so that the size of 1 and messages[0] refer to this label's click alone.
    p.ui.messages.clear();
    QTest::mouseClick(w.Widget(c.label), Qt::LeftButton);
    ASSERT_EQ(p.ui.messages.size(), 1u) << Info(c.label).name;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with c.starts; a match further in gives npos.
    EXPECT_EQ(p.ui.messages[0].text.rfind(c.starts, 0), 0u) << p.ui.messages[0].text;
    EXPECT_EQ(p.ui.messages[0].icon, c.icon);
  }
}

}  // namespace
}  // namespace quillon::gui

// Every command of the Report menu, chosen in the running program, reaches
// every kind of destination: the display window, the three file types and
// the printer (a PDF file here).
#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/disk_file_test.h"
#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

// Runs one table of commands against each destination, in a program that SetUp has started on the
// sample and left with a file and a procedure selected. A test sets the destination on the writer,
// Choose triggers the command and confirms its options dialog, and the result is read back from
// the window or the disk straight afterwards. A command is covered only if it is in kItems.
struct ReportItem {
  CommandId item;
  const char* dialog;  // the options dialog it asks first, if any
};

// The dialog text must equal the dialog's object name: with a wrong name, or null for a command
// that does ask, nobody would press OK and the modal dialog would stay open. The command names
// also become file names, so they must differ from each other.
constexpr ReportItem kItems[] = {
    {CommandId::kReportFile, nullptr},          {CommandId::kReportProcedure, nullptr},
    {CommandId::kProjectTreeType0, nullptr},  {CommandId::kProjectTreeType1, nullptr},
    {CommandId::kProjectTreeType2, nullptr},  {CommandId::kProjectListFiles, "AskListFiles"},
    {CommandId::kProjectListProcedures, "ListPrcs"}, {CommandId::kProjectListVars, "ListIdents"},
    {CommandId::kNeedlessGlobals, nullptr},     {CommandId::kReportDLLs, nullptr},
    {CommandId::kProjectProblems, nullptr},     {CommandId::kReportProject, nullptr},
};

class GuiReportsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running. GoogleTest builds a new fixture for
  // each test, so a destination set in one does not reach the next.
  void SetUp() override {
    p_ = std::make_unique<RunningProgram>(std::vector<std::string>{SamplePath()},
                                          "[Options]\nEnhancedDisplay=False\n");
    p_->WaitForAnalysis();
    ASSERT_EQ(p_->app->session().run.AnalysisPhase, 2);
    dir_ = std::filesystem::path(p_->ini_path).parent_path().string();
    MainWindowModel& model = p_->app->model();
    model.ListClicked(ListId::kFileList, 0);
    model.ListClicked(ListId::kGrid, 1);
  }

  void Choose(const ReportItem& r) {
    // The answer is armed first, because trigger() stays inside the dialog's own event loop until
    // it closes.
    if (r.dialog) WhenDialogOpens(r.dialog, [](QWidget* d) { ClickChild(d, "OK"); });
    p_->app->window().Action(r.item)->trigger();
  }

  std::unique_ptr<RunningProgram> p_;
  std::string dir_;
};

TEST_F(GuiReportsTest, EveryReportReachesTheDisplayWindow) {
  const DisplayWindow& display = p_->app->writer().display_window(1);
  for (const ReportItem& r : kItems) {
    Choose(r);
    const char* name = Info(r.item).name;
    EXPECT_TRUE(p_->app->display(1).isVisible()) << name;
    EXPECT_NE(display.text.find(kProgramNameAndVersion), std::string::npos) << name;
    // The line above checks the writer's text; this one checks that it also arrived in the widget.
    EXPECT_NE(p_->app->display(1).text()->toPlainText().indexOf("Quillon 3.0.02"), -1) << name;
  }
  EXPECT_TRUE(p_->ui.messages.empty()) << p_->ui.messages[0].text;
}

// The second column of a display starts at one place for every line, also
// after a name of exactly eight letters.
TEST_F(GuiReportsTest, DisplayColumnsLineUp) {
  p_->app->window().Action(CommandId::kProjectProblems)->trigger();
  QPlainTextEdit* text = p_->app->display(1).text();
  // Returns the x position just behind the tab of the first line that starts with the given name
  // and a tab, or -1 if there is no such line.
  auto second_column_x = [&](const QString& first) {
    QTextBlock block = text->document()->begin();
    while (block.isValid() && !block.text().startsWith(first + "\t")) block = block.next();
    if (!block.isValid()) return -1;
    QTextCursor at(block);
    // For "Describe" this is the line's start plus 8 letters plus 1 for the tab.
    at.setPosition(block.position() + static_cast<int>(first.size()) + 1);
    return text->cursorRect(at).x();
  };
  int reference = second_column_x("ShowAbout");
  // Rules out -1, with which names missing from the report would compare as equal.
  ASSERT_GT(reference, 0);
  EXPECT_EQ(second_column_x("Describe"), reference);
  EXPECT_EQ(second_column_x("OldFormatDate"), reference);
}

TEST_F(GuiReportsTest, EveryReportReachesEveryFileType) {
  OutputWriter& writer = p_->app->writer();
  const char* extensions[] = {"txt", "wri", "rtf"};
  for (FileType type : {FileType::kText, FileType::kWrite, FileType::kRtf}) {
    for (const ReportItem& r : kItems) {
      // The enum value is the index, so extensions must keep the order of FileType.
      std::string path = dir_ + "/" + Info(r.item).name + "." + extensions[static_cast<int>(type)];
      writer.SetFileType(type);
      writer.SetFileName(path);
      writer.SetDestination(Destination::kFile);
      Choose(r);
      std::string bytes = ReadDiskFile(path);
      ASSERT_FALSE(bytes.empty()) << path;
      if (type == FileType::kRtf) {
        EXPECT_EQ(bytes.rfind("{\\rtf", 0), 0u) << path;
      } else {
        EXPECT_NE(bytes.find(kProgramNameAndVersion), std::string::npos) << path;
      }
    }
  }
  EXPECT_TRUE(p_->ui.messages.empty()) << p_->ui.messages[0].text;
}

TEST_F(GuiReportsTest, EveryReportReachesThePrinter) {
  QPrinter& printer = p_->app->printer().qprinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  p_->app->writer().SetDestination(Destination::kPrinter);
  for (const ReportItem& r : kItems) {
    std::string path = dir_ + "/" + Info(r.item).name + ".pdf";
    // Set anew for each report, or the next one would print to the same file.
    printer.setOutputFileName(QString::fromStdString(path));
    Choose(r);
    std::string bytes = ReadDiskFile(path);
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u) << Info(r.item).name;
    EXPECT_GT(bytes.size(), 800u) << Info(r.item).name;
  }
}

}  // namespace
}  // namespace quillon::gui

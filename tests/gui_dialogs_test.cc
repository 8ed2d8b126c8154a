// The dialogs as a user meets them: message boxes that keep to the screen,
// the printer font dialog opening on the printer font, printer set-up, the
// option dialogs sized to their content.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDialog>
#include <QMessageBox>
#include <QScreen>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest/QTest>

#include "gui/qt_ui.h"
#include "shell/help_page.h"
#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

// The copy of a long enhanced display: the box keeps its first line and
// title, the copied text scrolls beneath, and the box fits the screen.
TEST(GuiDialogsTest, LongMessagesScrollInsideABoxThatFitsTheScreen) {
  std::string copied = "Clipboard text over 32 kB, truncated\r\n";
  for (int i = 0; i < 3000; ++i) copied += "Private Sub Line" + std::to_string(i) + "()\r\n";
  QtUi ui;
  int height = 0, screen_height = 0;
  QString shown, detail;
  WhenDialogOpens("MessageBox", [&](QWidget* d) {
    auto* box = static_cast<QMessageBox*>(d);
    QApplication::processEvents();
    height = box->frameGeometry().height();
    screen_height = box->screen()->availableGeometry().height();
    shown = box->text();
    if (auto* area = box->findChild<QTextEdit*>()) {
      if (area->isVisible()) detail = area->toPlainText();
    }
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(ui.Message(copied, "", Icon::kExclamation, Buttons::kOk), Answer::kOk);
  EXPECT_EQ(shown, "Clipboard text over 32 kB, truncated");
  EXPECT_TRUE(detail.startsWith("Private Sub Line0()\nPrivate Sub Line1()\n"))
      << detail.left(80).toStdString();
  EXPECT_GT(height, 0);
  EXPECT_LE(height, screen_height);
}

// OK on the printer font dialog as it opened keeps Courier New 9 regular:
// the dialog opens on a regular face, and nothing is written.
TEST(GuiDialogsTest, PrinterFontDialogOpensOnThePrinterFont) {
  RunningProgram p;
  p.WaitForAnalysis();
  QFont offered;
  WhenDialogOpens("PrinterFont", [&](QWidget* d) {
    auto* dialog = static_cast<QFontDialog*>(d);
    offered = dialog->currentFont();
    dialog->accept();
  });
  p.app->window().Action(CommandId::kOptionsPrinterFont)->trigger();
  EXPECT_FALSE(offered.italic());
  EXPECT_FALSE(offered.bold());
  EXPECT_EQ(offered.pointSizeF(), 9);
  EXPECT_EQ(p.app->writer().printer_font(), PrinterFont{});
  Settings settings(p.ini_path);
  EXPECT_EQ(settings.ReadText("Printer", "FontItalic", "(none)"), "(none)");
}

TEST(GuiDialogsTest, PrinterSetupConfirmsWithOk) {
  RunningProgram p;
  p.WaitForAnalysis();
  QString confirm;
  WhenDialogOpens("PrinterSetup", [&](QWidget* d) {
    QApplication::processEvents();
    if (auto* ok = d->findChild<QAbstractButton*>("OK")) confirm = ok->text();
    static_cast<QDialog*>(d)->reject();
  });
  p.app->window().Action(CommandId::kPrinterSetup)->trigger();
  EXPECT_EQ(confirm, "OK");
}

// Without a browser the program's own window shows the page at the topic
// and says why.
TEST(GuiDialogsTest, HelpWithoutABrowserOpensTheHelpWindowAtTheTopic) {
  RunningProgram p;
  p.WaitForAnalysis();
  const std::string page = std::string(QUILLON_BINARY_DIR) + "/help/quillon.html";
  ASSERT_TRUE(p.app->ShowHelpWindow(HelpUrl(page, 300), "No browser."));
  HelpWindow* help = p.app->help_window();
  ASSERT_NE(help, nullptr);
  QTest::qWait(100);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->findChild<QLabel*>("Note")->text().startsWith("No browser."));
  EXPECT_TRUE(help->browser()->toPlainText().contains("Quillon help"));
  EXPECT_GT(help->browser()->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace quillon::gui

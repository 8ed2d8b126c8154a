// The two tool dialogs opened from the File menu and driven through their
// widgets: the constants module generated, the list file written, a packer
// that cannot be started told while the dialog stays open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "platform/disk_file_test.h"
#include "platform/temp_directory_test.h"
#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

const std::string kConstants =
    std::string(QUILLON_SOURCE_DIR) + "/testdata/constants_module/CONSTS.MAK";

// The module without its date line, which says today.
std::string WithoutDate(std::string module) {
  const size_t at = module.find("' Date:");
  if (at != std::string::npos) module.erase(at, module.find('\n', at) + 1 - at);
  return module;
}

TEST(GuiToolsTest, ConstantsModuleDialogGeneratesTheModule) {
  TempDirectory temp("gui-tools");
  RunningProgram p({kConstants});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  QAction* item = w.Action(CommandId::kFileConstants);
  emit w.Action(CommandId::kFile)->menu()->aboutToShow();
  ASSERT_TRUE(item->isEnabled());
  const std::string out = temp.path() + "/NEW.BAS";
  p.ui.ChooseSave(out);
  bool seen = false;
  WhenDialogOpens("ConstantsModule", [&](QWidget* d) {
    seen = true;
    auto* files = d->findChild<QComboBox*>("Filelist");
    EXPECT_EQ(files->count(), 4);
    EXPECT_EQ(files->currentText(), "CONSTANT.TXT");
    EXPECT_TRUE(d->findChild<QRadioButton*>("Action(0)")->isChecked());
    d->findChild<QRadioButton*>("Action(1)")->click();
    ClickChild(d, "Generate");
    if (QApplication::activeModalWidget() == d) static_cast<QDialog*>(d)->reject();
  });
  item->trigger();
  ASSERT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // unloaded after generating
  EXPECT_EQ(WithoutDate(ReadDiskFile(out)),
            WithoutDate(ReadDiskFile(std::string(QUILLON_SOURCE_DIR) +
                                     "/testdata/constants_module/expected/commented.bas")));
  ASSERT_FALSE(p.ui.messages.empty());
  EXPECT_EQ(p.ui.messages.back().title, "Module generated");
}

TEST(GuiToolsTest, ArchiveDialogWritesTheListAndTellsAMissingPacker) {
  TempDirectory temp("gui-tools");
  RunningProgram p({SamplePath()});
  p.WaitForAnalysis();
  MainWindow& w = p.app->window();
  const std::string list_path = temp.path() + "/FILES.LST";
  bool seen = false;
  WhenDialogOpens("Archive", [&](QWidget* d) {
    seen = true;
    auto* list = d->findChild<QListWidget*>("FileList");
    // Five files, the two libraries the Declares name, the project file;
    // the libraries are not selected.
    EXPECT_EQ(list->count(), 8);
    EXPECT_EQ(list->selectedItems().size(), 6);
    list->item(0)->setSelected(false);  // MAIN.FRM stays out
    EXPECT_FALSE(d->findChild<QPushButton*>("ListFilesOnly")->isEnabled());
    EXPECT_EQ(d->findChild<QLabel*>("ListFile")->text(), "(temporary)");

    // A packer that is not there: the message, and the dialog stays.
    d->findChild<QLineEdit*>("ZIPCommand")->setText("no-such-packer a");
    p.ui.ChooseSave(temp.path() + "/A.ZIP");
    ClickChild(d, "DOIT(1)");
    EXPECT_EQ(p.ui.Texts(),
              std::vector<std::string>{
                  "Cannot start the packer no-such-packer: No such file or directory"});
    EXPECT_EQ(QApplication::activeModalWidget(), d);

    p.ui.ChooseSave(list_path);
    ClickChild(d, "SelectListFile");
    EXPECT_EQ(d->findChild<QLabel*>("ListFile")->text(), QString::fromStdString(list_path));
    EXPECT_TRUE(d->findChild<QPushButton*>("ListFilesOnly")->isEnabled());
    ClickChild(d, "ListFilesOnly");
    if (QApplication::activeModalWidget() == d) ClickChild(d, "Cancel");
  });
  w.Action(CommandId::kProjectARJ)->trigger();
  ASSERT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(ReadDiskFile(list_path),
            "ITEMEDIT.FRM\nGLOBALS.BAS\nINVUTIL.BAS\nCITEM.CLS\nINVENTRY.VBP\n");
}

}  // namespace
}  // namespace quillon::gui

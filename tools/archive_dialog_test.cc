// The archive dialog, headless over the in-memory disk, the scripted Ui and
// the scripted program starter: what it offers and preselects, adding files
// and list files, the list file, and the packers' argument vectors.
#include "tools/archive_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analysis/refs_test_project.h"
#include "platform/program_starter.h"

namespace quillon {
namespace {

using Names = std::vector<std::string>;

// A project whose disk names differ in case from the project file, with a
// file in a subfolder, binary companions and a library a Declare names.
struct ArchiveProject : RefsProject {
  ScriptedProgramStarter starter;
  int temp_files = 0;

  ArchiveProject() {
    platform.starter = &starter;
    Add("ARCHIVE.MAK", VbText({"MAIN.FRM", "MODULE1.BAS", "GLOBALS.GLB", "NOTES.TXT", "ITEM.CLS",
                               "APP.RES", "GRID.VBX", "CHART.OCX", "HELPER.DLL", "TOOLS.INC",
                               "SUB\\UTIL.BAS", "Title=\"Archive\""}));
    Add("Main.frm", VbText({"VERSION 2.00", "Begin Form Main", "End", "Sub Form_Load ()",
                            "End Sub"}));
    Add("Main.frx", "pictures");
    Add("module1.bas", VbText({"Declare Sub Sound Lib \"SOUND.DLL\" ()"}));
    for (const char* name : {"Globals.glb", "notes.txt", "Item.cls", "Tools.inc", "sub/Util.bas"}) {
      Add(name, VbText({"' nothing"}));
    }
    for (const char* name : {"app.res", "grid.vbx", "chart.ocx", "helper.dll"}) Add(name, "MZ");
    fs.AddDirectory("/tmp");
    Open("ARCHIVE.MAK");
  }

  // The dialog over the file table in its order.
  ArchiveDialog Dialog(PackerCommands commands = {"arj a -jm -y", "7z a -tzip"}) {
    std::vector<int32_t> files;
    for (int32_t f = 1; f <= session.files.FileCount; ++f) files.push_back(f);
    ArchiveDialog dialog(session, files, commands);
    dialog.make_temp_file = [this](std::string*) {
      std::string name = "/tmp/ARC" + std::to_string(++temp_files) + ".TMP";
      fs.AddFile(name, "");
      return name;
    };
    return dialog;
  }

  static Names Lines(const ArchiveDialog& d, bool selected_only) {
    Names out;
    for (int row = 0; row < static_cast<int>(d.Lines().size()); ++row) {
      if (!selected_only || d.Lines()[row].selected) out.push_back(d.Text(row));
    }
    return out;
  }
};

TEST(ArchiveDialogTest, OffersEveryFileAndPreselectsBySourceOrPhase) {
  ArchiveProject p;
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  // Every file as it is named on disk, then the project file.
  EXPECT_EQ(ArchiveProject::Lines(p.Dialog(), false),
            (Names{"/p/Main.frm", "/p/Main.frx", "/p/module1.bas", "/p/Globals.glb",
                   "/p/notes.txt", "/p/Item.cls", "/p/app.res", "/p/grid.vbx", "/p/chart.ocx",
                   "/p/helper.dll", "/p/Tools.inc", "/p/sub/Util.bas", "SOUND.DLL",
                   "/p/ARCHIVE.MAK"}));
  struct Case {
    int phase;
    Names selected;
  };
  const Case cases[] = {
      // After the first pass: the Basic files whatever their extension, FRX
      // and RES; not the library the Declare brought in.
      {2, {"/p/Main.frm", "/p/Main.frx", "/p/module1.bas", "/p/Globals.glb", "/p/notes.txt",
           "/p/Item.cls", "/p/app.res", "/p/Tools.inc", "/p/sub/Util.bas", "/p/ARCHIVE.MAK"}},
      {1, {"/p/Main.frm", "/p/Main.frx", "/p/module1.bas", "/p/Globals.glb", "/p/notes.txt",
           "/p/Item.cls", "/p/app.res", "/p/Tools.inc", "/p/sub/Util.bas", "/p/ARCHIVE.MAK"}},
      // Before it, by extension only.
      {0, {"/p/Main.frm", "/p/Main.frx", "/p/module1.bas", "/p/Globals.glb", "/p/notes.txt",
           "/p/Item.cls", "/p/app.res", "/p/sub/Util.bas", "/p/ARCHIVE.MAK"}},
  };
  for (const Case& c : cases) {
    p.session.run.AnalysisPhase = c.phase;
    EXPECT_EQ(ArchiveProject::Lines(p.Dialog(), true), c.selected) << "phase " << c.phase;
  }
  ArchiveDialog d = p.Dialog();
  EXPECT_EQ(d.ArjCommand(), "arj a -jm -y");
  EXPECT_EQ(d.ListFileCaption(), "(temporary)");
  EXPECT_FALSE(d.ListFilesOnlyEnabled());
}

TEST(ArchiveDialogTest, AddsFilesAndListFiles) {
  ArchiveProject p;
  ArchiveDialog d = p.Dialog();
  const size_t offered = d.Lines().size();
  d.SetSelected(3, false);
  p.fs.AddFile("/other/Extra.bmp", "BM");
  p.fs.AddFile("/other/lists/a.txt", "a");
  p.fs.AddFile("/other/b.txt", "b");
  // Relative names are taken from the list file's folder; CR LF or LF.
  p.fs.AddFile("/other/lists/MORE.LST", "a.txt\r\n..\\B.TXT\n\r\n/P/GLOBALS.GLB\r\n");

  d.AddClicked();  // cancelled: nothing
  ASSERT_EQ(p.ui.open_requests.size(), 1u);
  EXPECT_EQ(p.ui.open_requests[0].title, "Add files to packing list");
  EXPECT_EQ(p.ui.open_requests[0].flags, 0x1A04);
  EXPECT_EQ(d.Lines().size(), offered);

  // Several at once; a name already offered, in other letter case, is only
  // selected again; the list file adds what it names, not itself.
  p.ui.open_results.push_back(
      {true, {"/P/GLOBALS.GLB", "/other/extra.BMP", "/other/lists/MORE.LST"}, 1});
  d.AddClicked();
  EXPECT_TRUE(d.Lines()[3].selected);
  const Names all = ArchiveProject::Lines(d, false);
  EXPECT_EQ(Names(all.begin() + offered, all.end()),
            (Names{"/other/Extra.bmp", "/other/lists/a.txt", "/other/b.txt"}));
  EXPECT_TRUE(p.ui.messages.empty());

  // A list file that cannot be read is told, and the dialog stays.
  p.ui.open_results.push_back({true, {"/other/GONE.LST"}, 1});
  d.AddClicked();
  ASSERT_EQ(p.ui.messages.size(), 1u);
  EXPECT_NE(p.ui.messages[0].text.find("/other/GONE.LST"), std::string::npos);
  EXPECT_EQ(p.ui.messages[0].icon, Icon::kExclamation);
  EXPECT_FALSE(d.Closed());
}

TEST(ArchiveDialogTest, ListFileNamesTheSelectedFilesRelativeToTheProjectFolder) {
  ArchiveProject p;
  ArchiveDialog d = p.Dialog();
  d.AddPackFile("/other/x.bmp");  // outside the project folder: its whole path

  d.SelectListFileClicked();  // cancelled
  EXPECT_FALSE(d.ListFilesOnlyEnabled());
  p.ui.ChooseSave("/p/FILES.LST");
  d.SelectListFileClicked();
  ASSERT_EQ(p.ui.save_requests.size(), 2u);
  EXPECT_EQ(p.ui.save_requests[1].title, "Save file list to");
  EXPECT_EQ(p.ui.save_requests[1].filter, "List file|*.lst|All files|*.*");
  EXPECT_EQ(p.ui.save_requests[1].default_extension, "lst");
  EXPECT_EQ(d.ListFileCaption(), "/p/FILES.LST");
  ASSERT_TRUE(d.ListFilesOnlyEnabled());

  d.ListFilesOnlyClicked();
  EXPECT_EQ(p.fs.Contents("/p/FILES.LST"),
            "Main.frm\nMain.frx\nmodule1.bas\nGlobals.glb\nnotes.txt\nItem.cls\napp.res\n"
            "Tools.inc\nsub/Util.bas\nARCHIVE.MAK\n/other/x.bmp\n");
  EXPECT_TRUE(d.Closed());

  // Nothing selected: an empty list, no path, the dialog stays.
  ArchiveDialog none = p.Dialog();
  for (int row = 0; row < static_cast<int>(none.Lines().size()); ++row) {
    none.SetSelected(row, false);
  }
  p.ui.ChooseSave("/p/EMPTY.LST");
  none.SelectListFileClicked();
  EXPECT_EQ(none.WriteListFile(), "");
  none.ListFilesOnlyClicked();
  EXPECT_EQ(p.fs.Contents("/p/EMPTY.LST"), "");
  EXPECT_FALSE(none.Closed());

  // A list file that cannot be written is told, and the dialog stays.
  ArchiveDialog bad = p.Dialog();
  p.ui.ChooseSave("/no/such/dir/F.LST");
  bad.SelectListFileClicked();
  bad.ListFilesOnlyClicked();
  ASSERT_EQ(p.ui.messages.size(), 1u);
  EXPECT_NE(p.ui.messages[0].text.find("/no/such/dir/F.LST"), std::string::npos);
  EXPECT_FALSE(bad.Closed());
}

TEST(ArchiveDialogTest, PacksWithAnArgumentVectorInTheProjectFolder) {
  struct Case {
    Packer packer;
    const char* archive;
    Names argv;  // then the list file after its sign
    const char* sign;
    const char* filter;
  };
  const Case cases[] = {
      {Packer::kArj, "/out/p.arj", {"arj", "a", "-jm", "-y", "/out/p.arj"}, "!",
       "ARJ files|*.arj|All files|*.*"},
      {Packer::kZip, "/out/my project.zip", {"7z", "a", "-tzip", "/out/my project.zip"}, "@",
       "ZIP files|*.zip|All files|*.*"},
  };
  for (const Case& c : cases) {
    ArchiveProject p;
    ArchiveDialog d = p.Dialog();
    d.PackClicked(c.packer);  // no archive chosen: nothing happens
    EXPECT_TRUE(p.starter.started.empty());
    EXPECT_FALSE(d.Closed());

    p.ui.ChooseSave(c.archive);
    d.PackClicked(c.packer);
    ASSERT_EQ(p.ui.save_requests.size(), 2u);
    EXPECT_EQ(p.ui.save_requests[1].title, "Archive to file");
    EXPECT_EQ(p.ui.save_requests[1].filter, c.filter);
    EXPECT_EQ(p.ui.save_requests[1].default_extension, PackerExtension(c.packer));
    ASSERT_EQ(p.starter.started.size(), 1u);
    Names argv = c.argv;
    argv.push_back(std::string(c.sign) + "/tmp/ARC1.TMP");
    EXPECT_EQ(p.starter.started[0], argv);
    EXPECT_EQ(p.starter.options[0].directory, "/p");
    EXPECT_TRUE(p.starter.options[0].no_input);
    EXPECT_FALSE(p.starter.options[0].wait);
    // The packer reads the temporary list after the dialog has closed.
    EXPECT_NE(p.fs.Contents("/tmp/ARC1.TMP").find("sub/Util.bas\n"), std::string::npos);
    EXPECT_TRUE(d.Closed());
    EXPECT_TRUE(p.ui.messages.empty());
  }
}

TEST(ArchiveDialogTest, PackerThatCannotStartIsToldAndTheDialogStays) {
  ArchiveProject p;
  ArchiveDialog d = p.Dialog();
  p.starter.results = {false};
  p.ui.ChooseSave("/out/p.arj");
  d.PackClicked(Packer::kArj);
  ASSERT_EQ(p.ui.messages.size(), 1u);
  EXPECT_EQ(p.ui.messages[0].text, "Cannot start the packer arj: No such file or directory");
  EXPECT_EQ(p.ui.messages[0].icon, Icon::kExclamation);
  EXPECT_FALSE(d.Closed());
  EXPECT_FALSE(p.fs.Exists("/tmp/ARC1.TMP"));  // no packer will read it

  // An empty command starts nothing.
  d.SetZipCommand("  ");
  p.ui.ChooseSave("/out/p.zip");
  d.PackClicked(Packer::kZip);
  EXPECT_EQ(p.ui.messages.size(), 2u);
  EXPECT_EQ(p.starter.started.size(), 1u);
  EXPECT_FALSE(d.Closed());

  // Nothing selected: no packer, and the dialog closes.
  for (int row = 0; row < static_cast<int>(d.Lines().size()); ++row) d.SetSelected(row, false);
  p.ui.ChooseSave("/out/p.arj");
  d.PackClicked(Packer::kArj);
  EXPECT_EQ(p.starter.started.size(), 1u);
  EXPECT_TRUE(d.Closed());
}

TEST(ArchiveDialogTest, CommandsAndTheirWords) {
  struct Case {
    std::map<std::string, std::string> on_path;
    const char* zip;
  };
  const Case cases[] = {
      {{{"7z", "/usr/bin/7z"}, {"7zz", "/usr/bin/7zz"}}, "7z a -tzip"},
      {{{"7zz", "/usr/bin/7zz"}}, "7zz a -tzip"},
      {{}, "7z a -tzip"},  // neither: starting it will say so
  };
  for (const Case& c : cases) {
    ScriptedProgramStarter starter;
    starter.on_path = c.on_path;
    EXPECT_EQ(DefaultPackerCommands(starter).zip, c.zip);
    EXPECT_EQ(DefaultPackerCommands(starter).arj, "arj a -jm -y");
  }
  // The Windows texts: the ZIP command's trailing blank is no empty word.
  EXPECT_EQ(PackerArguments(Packer::kArj, kWindowsArjCommand, "A.ARJ", "L.TMP"),
            (Names{"ARJ", "a", "-jm", "-q", "A.ARJ", "!L.TMP"}));
  EXPECT_EQ(PackerArguments(Packer::kZip, kWindowsZipCommand, "A B.ZIP", "L.TMP"),
            (Names{"PKZIP", "-ex", "-P", "A B.ZIP", "@L.TMP"}));
  EXPECT_EQ(CommandWords("\"/opt/my packer/arj\"  a\t-y \"\""),
            (Names{"/opt/my packer/arj", "a", "-y", ""}));
}

}  // namespace
}  // namespace quillon

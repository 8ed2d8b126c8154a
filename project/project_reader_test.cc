/*
 * Runs the project readers over fixture projects on the real disk and over small files built in
 * memory, then compares the file table, the project record and the messages the scripted Ui kept.
 * Disk cases go through DiskProject, which reads the project in its constructor, so a test asserts
 * ok before it looks at the tables. In-memory cases add a file under /p and open it in upper case,
 * so they rest on a lookup that ignores case. Reading appends to the tables, so a test that reads
 * several projects builds a new TestProject for each.
 */
#include "project/project_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/native.h"
#include "project/project_files.h"
#include "project/test_project.h"
#include "shell/paths.h"

namespace quillon {
namespace {

// The file table counts from 1 to FileCount. Only the last part of each path is kept, so the
// expected lists hold wherever the source tree lies.
std::vector<std::string> FileNames(const TestProject& s) {
  std::vector<std::string> names;
  for (int32_t i = 1; i <= s.files.FileCount; ++i) names.push_back(FileNamePart(s.files[i].Name));
  return names;
}

// Reads a project of testdata/ from the real disk.
struct DiskProject {
  // Must stand before t: members are initialised in the order of declaration, and t's platform
  // keeps a pointer to this file system.
  DiskFileSystem disk;
  TestProject t{&disk};
  bool ok = false;
  explicit DiskProject(const std::string& relative) {
    // Directories that do not exist keep the lookup of controls independent of the machine; they
    // must be set before the read below uses them.
    t.platform.env.system_dir = "/nonexistent-quillon/system";
    t.platform.env.windows_dir = "/nonexistent-quillon";
    t.project.FileName =
        FullPath(disk, t.platform.env, "", std::string(QUILLON_SOURCE_DIR) + "/testdata/" + relative);
    ok = ReadProjectFile(t.Context(), t.project.FileName);
  }
  // i counts from 1, as in the file table.
  const FileRecord& File(int32_t i) const { return t.files[i]; }
};

TEST(ReadProjectFileTest, MakFilesAndSettings) {
  DiskProject p("mak_title/TITLE.MAK");
  ASSERT_TRUE(p.ok);
  // Late.bas follows the first key line, so it is a key line too.
  EXPECT_EQ(FileNames(p.t), (std::vector<std::string>{"FORM1.FRM", "FORM1.FRX", "MODULE1.BAS"}));
  const ProjectInfo& info = p.t.project;
  EXPECT_EQ(info.Title, "My App");
  EXPECT_TRUE(info.HasTitle);
  EXPECT_EQ(info.IconForm, "Form1");
  EXPECT_EQ(info.VBVersion, 3);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_TRUE(p.File(i).Found) << p.File(i).Name;
  // A read that succeeds shows the user nothing.
  EXPECT_TRUE(p.t.ui.messages.empty());
}

TEST(ReadProjectFileTest, VbpKeys) {
  DiskProject p("vbp_keys/KEYS.VBP");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(FileNames(p.t), (std::vector<std::string>{"FORM1.FRM", "MODULE1.BAS", "CLASS1.CLS",
                                                              "COMDLG16.OCX", "LOCAL.OCX"}));
  const ProjectInfo& info = p.t.project;
  EXPECT_EQ(info.VBVersion, 4);
  EXPECT_EQ(info.Title, "Key Test");
  EXPECT_EQ(info.IconForm, "Form1");
  // The expected text keeps both dots around an empty middle part.
  EXPECT_EQ(info.Version, "1..5");
  EXPECT_EQ(info.ProductName, "Keys Product");
  EXPECT_TRUE(p.File(3).IsClass);
  EXPECT_FALSE(p.File(2).IsClass);
  // A control missing from the project folder is taken from the system
  // directory, found there or not.
  EXPECT_EQ(p.File(4).Name, "/NONEXISTENT-QUILLON/SYSTEM/COMDLG16.OCX");
  EXPECT_EQ(p.File(4).DateText, "Not found");
  EXPECT_TRUE(p.File(5).Found);
  // LOCAL.OCX lies beside the project, so the project folder wins over the system directory that
  // file 4 falls back to.
  EXPECT_EQ(DirectoryPart(p.File(5).Name), DirectoryPart(info.FileName));
}

// A 6.0 project: the files of the keys 5.0 added come with their
// companions and their kinds; type libraries, another project's controls
// and related documents add no file; the Type, ExeName32 and Reference keys
// are kept.
TEST(ReadProjectFileTest, Vb6Keys) {
  DiskProject p("vb6_keys/KEYS6.VBP");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(FileNames(p.t),
            (std::vector<std::string>{"MSCOMCTL.OCX", "MAIN.FRM", "MAIN.FRX", "MODMAIN.BAS",
                                      "CWIDGET.CLS", "UCDIAL.CTL", "UCDIAL.CTX", "PPDIAL.PAG",
                                      "UDDOC.DOB", "UDDOC.DOX", "DEDATA.DSR", "DEDATA.DSX"}));
  const ProjectInfo& info = p.t.project;
  EXPECT_EQ(info.VBVersion, 6);
  EXPECT_EQ(info.ProjectType, "OleDll");
  EXPECT_EQ(info.ExeName, "Keys6.dll");
  EXPECT_EQ(info.Startup, "Sub Main");
  EXPECT_EQ(info.Title, "Keys Six");
  EXPECT_EQ(info.Version, "2.1.7");
  EXPECT_EQ(info.ProductName, "Keys Product");
  // An assertion that ends the test, because the next line indexes the second entry.
  ASSERT_EQ(info.References.size(), 2u);
  // The reference is kept as the key wrote it, with its relative path not resolved.
  EXPECT_EQ(info.References[1], "*\\A..\\Other\\Other.vbp");
  // One kind for each name in the list above, in the same order. Companions carry no kind of their
  // own: UCDIAL.CTL, file 6, is a user control, while UCDIAL.CTX, file 7, is kNone.
  const DesignerKind kinds[] = {DesignerKind::kNone,         DesignerKind::kNone,
                                DesignerKind::kNone,         DesignerKind::kNone,
                                DesignerKind::kNone,         DesignerKind::kUserControl,
                                DesignerKind::kNone,         DesignerKind::kPropertyPage,
                                DesignerKind::kUserDocument, DesignerKind::kNone,
                                DesignerKind::kDesigner,     DesignerKind::kNone};
  for (int32_t i = 1; i <= p.t.files.FileCount; ++i) {
    EXPECT_EQ(p.File(i).Designer, kinds[i - 1]) << p.File(i).Name;
    // The source files count as Basic files; the control (1) and the companions (3, 7, 10 and 12)
    // do not.
    EXPECT_EQ(IsBasicFile(p.File(i).Name), i == 2 || i == 4 || i == 5 || i == 6 || i == 8 ||
                                               i == 9 || i == 11)
        << p.File(i).Name;
  }
  EXPECT_TRUE(p.File(5).IsClass);
}

// Which version wrote a .VBP: keys only 5.0 and later write, keys only 6.0
// writes; a 4.0 project's Type, ExeName32 and Reference keys stay unread.
TEST(ReadProjectFileTest, VersionFromTheKeys) {
  // Every case ends with or contains these two keys, and the first case still expects 4, so they
  // do not raise the version by themselves.
  const std::string reference = "Reference=*\\G{0}#2.0#0#x.tlb#OLE\r\nExeName32=\"a.exe\"\r\n";
  struct Case {
    std::string bytes;
    int version;
  } cases[] = {
      {"Type=Exe\r\nForm=f.frm\r\n" + reference, 4},
      {"Type=Exe\r\nForm=f.frm\r\nCompilationType=0\r\n" + reference, 5},
      {"Type=Control\r\nUserControl=u.ctl\r\n" + reference, 5},
      {"Type=Exe\r\nCompilationType=0\r\nRetained=0\r\n" + reference, 6},
      {"Type=Exe\r\n" + reference + "\r\n[MS Transaction Server]\r\nAutoRefresh=1\r\n", 6},
  };
  for (const Case& c : cases) {
    // A new project for each case, or files and references of the case before would still be in
    // the tables.
    TestProject t;
    t.fs.AddFile("/p/v.vbp", c.bytes);
    t.project.FileName = "/P/V.VBP";
    ASSERT_TRUE(ReadProjectFile(t.Context(), "/P/V.VBP")) << c.bytes;
    EXPECT_EQ(t.project.VBVersion, c.version) << c.bytes;
    const bool read = c.version >= 5;
    // bytes[5] is the first character after "Type=", so 'C' picks out the Control case; a version
    // 4 project expects an empty type.
    EXPECT_EQ(t.project.ProjectType, read ? (c.version == 5 && c.bytes[5] == 'C' ? "Control" : "Exe") : "")
        << c.bytes;
    EXPECT_EQ(t.project.References.size(), read ? 1u : 0u) << c.bytes;
    EXPECT_EQ(t.project.ExeName, read ? "a.exe" : "") << c.bytes;
  }
  DiskProject five("vb6_keys/KEYS5.VBP");
  ASSERT_TRUE(five.ok);
  EXPECT_EQ(five.t.project.VBVersion, 5);
  EXPECT_EQ(FileNames(five.t),
            (std::vector<std::string>{"MAIN.FRM", "MAIN.FRX", "UCDIAL.CTL", "UCDIAL.CTX"}));
}

// A group names its members relative to its own folder, the startup
// project among them, in the group's order.
TEST(ReadProjectGroupTest, MembersInOrder) {
  DiskFileSystem disk;
  TestProject t{&disk};
  // Member paths come back in upper case as a whole, so the source directory is folded too,
  // although the group is opened by its name as spelled on disk.
  const std::string dir = ToUpper1252(std::string(QUILLON_SOURCE_DIR)) + "/TESTDATA/VB6_KEYS/";
  std::vector<std::string> members;
  ASSERT_TRUE(ReadProjectGroup(t.platform, std::string(QUILLON_SOURCE_DIR) +
                                               "/testdata/vb6_keys/KEYS.VBG",
                               &members));
  EXPECT_EQ(members, (std::vector<std::string>{dir + "KEYS6.VBP", dir + "KEYS5.VBP"}));
  EXPECT_TRUE(IsProjectGroup("/x/KEYS.vbg"));
  EXPECT_FALSE(IsProjectGroup("/x/KEYS.VBP"));
  // members still holds the two paths of the first call here; a failed read must leave it empty,
  // not with old entries.
  EXPECT_FALSE(ReadProjectGroup(t.platform, "/nonexistent-quillon/NONE.VBG", &members));
  EXPECT_TRUE(members.empty());
  // One message in all: the group that was read added none, the missing one added its error.
  EXPECT_EQ(t.ui.messages.size(), 1u);
}

TEST(ReadProjectFileTest, NamesInAnotherCaseThanOnDisk) {
  DiskProject p("case_mismatch/proj/CASE.MAK");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(FileNames(p.t),
            (std::vector<std::string>{"FORM1.FRM", "FORM1.FRX", "UTIL.BAS", "HELPER.BAS"}));
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_TRUE(p.File(i).Found) << p.File(i).Name;
    // A date has ten characters and "Not found" nine, so the length alone shows that the file's
    // date was taken.
    EXPECT_EQ(p.File(i).DateText.size(), 10u) << p.File(i).Name;
  }
  // About one and a half kB shows as 2, so the fraction is not simply cut off.
  EXPECT_EQ(p.File(2).SizeText, "2 kB");  // 1,536 bytes
  // UTIL.BAS lies outside the project's own folder. Only the end of its path is looked for, as the
  // start depends on the source tree.
  EXPECT_NE(p.File(3).Name.find("/CASE_MISMATCH/COMMON/UTIL.BAS"), std::string::npos);
}

TEST(ReadProjectFileTest, LineEndsBlankLinesAndLastLine) {
  // The line ends are CR LF, LF alone and CR alone; the second and fourth text have no line end
  // after the last line, and the fourth adds empty and blank-only lines. All must read alike.
  const char* variants[] = {
      "A.BAS\r\nB.BAS\r\nTitle=\"T\"\r\n",
      "A.BAS\nB.BAS\nTitle=\"T\"",
      "A.BAS\rB.BAS\rTitle=\"T\"\r",
      "\r\nA.BAS\r\n\r\n   \r\nB.BAS\r\n\r\nTitle=\"T\"",
  };
  for (const char* bytes : variants) {
    TestProject t;
    t.fs.AddFile("/p/x.mak", bytes);
    t.project.FileName = "/P/X.MAK";
    ASSERT_TRUE(ReadProjectFile(t.Context(), "/P/X.MAK"));
    EXPECT_EQ(FileNames(t), (std::vector<std::string>{"A.BAS", "B.BAS"})) << bytes;
    EXPECT_EQ(t.project.Title, "T") << bytes;
    EXPECT_EQ(t.project.VBVersion, 3);
  }
}

TEST(ReadProjectFileTest, MakWrittenAsVbpAndDefaults) {
  TestProject t;
  // A blank line before the first key line does not hide the .VBP form.
  t.fs.AddFile("/p/old.mak", "\r\nType=Exe\r\nModule=M; m.bas\r\n");
  t.project.FileName = "/P/OLD.MAK";
  ASSERT_TRUE(ReadProjectFile(t.Context(), "/P/OLD.MAK"));
  // Version 4 instead of 3 shows that the content chose the .VBP form, not the .MAK extension.
  EXPECT_EQ(t.project.VBVersion, 4);
  EXPECT_EQ(FileNames(t), (std::vector<std::string>{"M.BAS"}));
  EXPECT_EQ(t.project.Title, "OLD");  // no Title key: the base name
  EXPECT_FALSE(t.project.HasTitle);
  EXPECT_EQ(t.project.Version, "");
}

TEST(ReadProjectFileTest, VbpKeysThatNameNoFileAddNothing) {
  TestProject t;
  // The file name is missing in a different place each time: after "=", after ";", after a blank
  // and between quotes. Only the last Module key names a file.
  t.fs.AddFile("/p/e.vbp", "Type=Exe\r\nForm=\r\nModule=M;\r\nClass=C; \r\nResFile32=\"\"\r\n"
                           "Object={0}#1.0#0; \r\nModule=Module1; m1.bas\r\n");
  t.project.FileName = "/P/E.VBP";
  ASSERT_TRUE(ReadProjectFile(t.Context(), "/P/E.VBP"));
  EXPECT_EQ(FileNames(t), (std::vector<std::string>{"M1.BAS"}));
}

// Opens files of an in-memory file system whose reads fail after `good` bytes.
class FailingFileSystem : public MemoryFileSystem {
 public:
  // Copied into each file when it is opened, so it has to be set before the read starts.
  int64_t good = 0;
  std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override {
    auto inner = MemoryFileSystem::OpenRead(name, error);
    // A missing file stays a failure to open, with the error text of the base class, and is not
    // turned into a failing read.
    if (!inner) return nullptr;
    struct Failing : InputFile {
      std::unique_ptr<InputFile> inner;
      int64_t left;
      // Hands out at most what is left of the budget, then fails with -1. With good = 7 a larger
      // request gets 7 bytes and the next call fails. An end of file before that is passed on as
      // the inner file reports it.
      int64_t Read(char* b, int64_t n) override {
        if (left <= 0) return -1;
        int64_t got = inner->Read(b, n < left ? n : left);
        left -= got;
        return got;
      }
      // Seeking does not refill the budget: bytes read a second time count again.
      bool Seek(int64_t p) override { return inner->Seek(p); }
      int64_t Length() override { return inner->Length(); }
    };
    auto f = std::make_unique<Failing>();
    f->inner = std::move(inner);
    f->left = good;
    return f;
  }
};

TEST(ReadProjectFileTest, UnreadableProjectShowsThePlatformError) {
  TestProject t;
  EXPECT_FALSE(ReadProjectFile(t.Context(), "/P/NONE.MAK"));
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_FALSE(t.ui.messages[0].text.empty());
  EXPECT_EQ(t.files.FileCount, 0);

  FailingFileSystem failing;
  // Seven bytes are exactly "A.BAS" with its CR LF, so the first line is complete and the failure
  // comes before any of B.BAS.
  failing.good = 7;
  failing.AddFile("/p/x.mak", "A.BAS\r\nB.BAS\r\nC.BAS\r\n");
  TestProject r(&failing);
  EXPECT_FALSE(ReadProjectFile(r.Context(), "/P/X.MAK"));
  EXPECT_EQ(FileNames(r), (std::vector<std::string>{"A.BAS"}));  // what was read is kept
  ASSERT_EQ(r.ui.messages.size(), 1u);
}

// A file that is no project (here a licence) has nothing a reader can take;
// a line naming an existing file or a project key is enough to be one.
TEST(CheckProjectFileTest, TellsAProjectFromAnyText) {
  TestProject t;
  // The one file that exists beside the tested text; its content does not matter, only that a line
  // can name it.
  t.fs.AddFile("/p/main.bas", "");
  // The literal is split after \x7f because the E that follows is a hexadecimal digit and would
  // join the escape. The last line holds an "=", but its name is no project key.
  static constexpr char kElf[] = "\x7f" "ELF\x02\x01\x01\0\0\0\n\x01=\x02";
  // The last line looks like an assignment, so an "=" alone must not make a text a project.
  const std::string licence =
      "MIT License\r\n\r\nCopyright (c) 1996 Somebody\r\n\r\n"
      "Permission is hereby granted, free of charge, to any person obtaining a copy\r\n"
      "of this software and associated documentation files (the \"Software\"), to deal\r\n"
      "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND.\r\n"
      "x = y when the sum = 1\r\n";
  const struct {
    const char* what;
    std::string text;
    ProjectFileCheck expected;
  } cases[] = {
      {"a licence", licence, ProjectFileCheck::kNotAProject},
      {"empty", "", ProjectFileCheck::kNotAProject},
      {"binary bytes", std::string(kElf, sizeof kElf - 1), ProjectFileCheck::kNotAProject},
      {"a .MAK naming a file there", licence + "MAIN.BAS\r\n", ProjectFileCheck::kProject},
      {"a .MAK whose files are all gone", "GONE.FRM\r\nProjWinSize=1,2,3,4\r\n",
       ProjectFileCheck::kProject},
      {"a .VBP", "Type=Exe\r\n", ProjectFileCheck::kProject},
      {"a key in any case with blanks", " title = \"x\"\r\n", ProjectFileCheck::kProject},
      {"a 6.0 .VBP of a user control only", "UserControl=GONE.CTL\r\n",
       ProjectFileCheck::kProject},
      {"a .VBG group", "VBGROUP 5.0\r\nStartupProject=GONE.VBP\r\n", ProjectFileCheck::kProject},
  };
  for (const auto& c : cases) {
    // The same name is used for every case, so each text replaces the one before. The binary case
    // is built with its size, since it holds zero bytes that would end a plain C string.
    t.fs.AddFile("/p/file.txt", c.text);
    EXPECT_EQ(CheckProjectFile(t.Context(), "/P/FILE.TXT"), c.expected) << c.what;
  }
  EXPECT_EQ(CheckProjectFile(t.Context(), "/P/NONE.MAK"), ProjectFileCheck::kUnreadable);
  EXPECT_EQ(NotAProjectText("/P/FILE.TXT"),
            "FILE.TXT is not a Visual Basic project: no line of it names a project file or a "
            "project setting. Nothing was opened.");
}

// Every project of the fixtures, the messy disk among them, is one.
TEST(CheckProjectFileTest, EveryFixtureProjectIsAProject) {
  DiskFileSystem disk;
  TestProject t{&disk};
  const std::string root = std::string(QUILLON_SOURCE_DIR);
  int checked = 0;
  for (const char* dir : {"/testdata", "/samples"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root + dir)) {
      // Folded to lower case because fixture names such as TITLE.MAK have their extension in
      // capitals.
      const std::string ext = ToLower1252(ExtensionPart(entry.path().string()));
      if (ext != "mak" && ext != "vbp" && ext != "vbg") continue;
      const std::string name = FullPath(disk, t.platform.env, "", entry.path().string());
      EXPECT_EQ(CheckProjectFile(t.Context(), name), ProjectFileCheck::kProject) << name;
      ++checked;
    }
  }
  // Without this the test would pass when the walk finds no project at all.
  EXPECT_GT(checked, 25);
}

}  // namespace
}  // namespace quillon

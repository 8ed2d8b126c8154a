#include "project/project_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/posix_file_system.h"
#include "project/test_project.h"
#include "shell/paths.h"

namespace quillon {
namespace {

std::vector<std::string> FileNames(const TestProject& s) {
  std::vector<std::string> names;
  for (int32_t i = 1; i <= s.files.FileCount; ++i) names.push_back(FileNamePart(s.files[i].Name));
  return names;
}

// Reads a project of testdata/ from the real disk.
struct DiskProject {
  PosixFileSystem disk;
  TestProject t{&disk};
  bool ok = false;
  explicit DiskProject(const std::string& relative) {
    t.platform.env.system_dir = "/nonexistent-quillon/system";
    t.platform.env.windows_dir = "/nonexistent-quillon";
    t.project.FileName =
        FullPath(disk, t.platform.env, "", std::string(QUILLON_SOURCE_DIR) + "/testdata/" + relative);
    ok = ReadProjectFile(t.Context(), t.project.FileName);
  }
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
  EXPECT_EQ(info.Version, "1..5");
  EXPECT_EQ(info.ProductName, "Keys Product");
  EXPECT_TRUE(p.File(3).IsClass);
  EXPECT_FALSE(p.File(2).IsClass);
  // A control missing from the project folder is taken from the system
  // directory, found there or not.
  EXPECT_EQ(p.File(4).Name, "/NONEXISTENT-QUILLON/SYSTEM/COMDLG16.OCX");
  EXPECT_EQ(p.File(4).DateText, "Not found");
  EXPECT_TRUE(p.File(5).Found);
  EXPECT_EQ(DirectoryPart(p.File(5).Name), DirectoryPart(info.FileName));
}

TEST(ReadProjectFileTest, NamesInAnotherCaseThanOnDisk) {
  DiskProject p("case_mismatch/proj/CASE.MAK");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(FileNames(p.t),
            (std::vector<std::string>{"FORM1.FRM", "FORM1.FRX", "UTIL.BAS", "HELPER.BAS"}));
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_TRUE(p.File(i).Found) << p.File(i).Name;
    EXPECT_EQ(p.File(i).DateText.size(), 10u) << p.File(i).Name;
  }
  EXPECT_EQ(p.File(2).SizeText, "2 kB");  // 1,536 bytes
  EXPECT_NE(p.File(3).Name.find("/CASE_MISMATCH/COMMON/UTIL.BAS"), std::string::npos);
}

TEST(ReadProjectFileTest, LineEndsBlankLinesAndLastLine) {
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
  EXPECT_EQ(t.project.VBVersion, 4);
  EXPECT_EQ(FileNames(t), (std::vector<std::string>{"M.BAS"}));
  EXPECT_EQ(t.project.Title, "OLD");  // no Title key: the base name
  EXPECT_FALSE(t.project.HasTitle);
  EXPECT_EQ(t.project.Version, "");
}

TEST(ReadProjectFileTest, VbpKeysThatNameNoFileAddNothing) {
  TestProject t;
  t.fs.AddFile("/p/e.vbp", "Type=Exe\r\nForm=\r\nModule=M;\r\nClass=C; \r\nResFile32=\"\"\r\n"
                           "Object={0}#1.0#0; \r\nModule=Module1; m1.bas\r\n");
  t.project.FileName = "/P/E.VBP";
  ASSERT_TRUE(ReadProjectFile(t.Context(), "/P/E.VBP"));
  EXPECT_EQ(FileNames(t), (std::vector<std::string>{"M1.BAS"}));
}

// Opens files of an in-memory file system whose reads fail after `good` bytes.
class FailingFileSystem : public MemoryFileSystem {
 public:
  int64_t good = 0;
  std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override {
    auto inner = MemoryFileSystem::OpenRead(name, error);
    if (!inner) return nullptr;
    struct Failing : InputFile {
      std::unique_ptr<InputFile> inner;
      int64_t left;
      int64_t Read(char* b, int64_t n) override {
        if (left <= 0) return -1;
        int64_t got = inner->Read(b, n < left ? n : left);
        left -= got;
        return got;
      }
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
  t.fs.AddFile("/p/main.bas", "");
  static constexpr char kElf[] = "\x7f" "ELF\x02\x01\x01\0\0\0\n\x01=\x02";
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
  };
  for (const auto& c : cases) {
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
  PosixFileSystem disk;
  TestProject t{&disk};
  const std::string root = std::string(QUILLON_SOURCE_DIR);
  int checked = 0;
  for (const char* dir : {"/testdata", "/samples"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root + dir)) {
      const std::string ext = ToLower1252(ExtensionPart(entry.path().string()));
      if (ext != "mak" && ext != "vbp") continue;
      const std::string name = FullPath(disk, t.platform.env, "", entry.path().string());
      EXPECT_EQ(CheckProjectFile(t.Context(), name), ProjectFileCheck::kProject) << name;
      ++checked;
    }
  }
  EXPECT_GT(checked, 25);
}

}  // namespace
}  // namespace quillon

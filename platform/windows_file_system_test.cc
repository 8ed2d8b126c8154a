#include "platform/windows_file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/temp_directory_test.h"
#include "platform/windows_text.h"

namespace quillon {
namespace {

class WindowsFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    dir_ = ForwardSlashes(temp_.path());
    ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(dir_ + "/Sub Dir").c_str(), nullptr));
    Put(dir_ + "/Sub Dir/Main.frm", "form");
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::string error;
    auto file = fs_.OpenWrite(name, OpenMode::kTruncate, &error);
    ASSERT_TRUE(file) << name << ": " << error;
    ASSERT_TRUE(file->Write(bytes));
    ASSERT_TRUE(file->Close());
  }
  std::string Read(const std::string& name) {
    std::string contents, error;
    EXPECT_TRUE(ReadWholeFile(fs_, name, &contents, &error)) << name << ": " << error;
    return contents;
  }
  TempDirectory temp_{"quillon-win-fs"};
  std::string dir_;
  WindowsFileSystem fs_;
};

// Drive letters, either separator, any case, "..", the long form: the disk's
// own spelling comes back with "/" separators.
TEST_F(WindowsFileSystemTest, ResolvesNamesAsWindowsTakesThem) {
  std::string backslashed = dir_;
  for (char& c : backslashed) {
    if (c == '/') c = '\\';
  }
  // The temporary folder may be named by a short alias ("C:/Users/RUNNER~1").
  const std::string root = fs_.Resolve(backslashed).value_or("");
  ASSERT_FALSE(root.empty());
  EXPECT_EQ(root.find('\\'), std::string::npos) << root;
  for (const std::string& name :
       {dir_ + "/Sub Dir/Main.frm", backslashed + "\\SUB DIR\\MAIN.FRM",
        backslashed + "\\sub dir\\..\\Sub Dir\\main.FRM", dir_ + "/Sub Dir/./Main.frm",
        "\\\\?\\" + backslashed + "\\Sub Dir\\Main.frm"}) {
    EXPECT_EQ(fs_.Resolve(name).value_or("(none)"), root + "/Sub Dir/Main.frm") << name;
  }
  // What names no file: a missing one, wildcards, a NUL, device paths.
  for (const std::string& name :
       {dir_ + "/Sub Dir/Missing.frm", dir_ + "/Sub Dir/*.frm", dir_ + "/Sub Dir/M?in.frm",
        dir_ + "/Sub Dir/Main.frm" + std::string("\0.bas", 5), std::string("\\\\.\\CON")}) {
    EXPECT_FALSE(fs_.Resolve(name)) << name;
    EXPECT_FALSE(fs_.Stat(name).exists) << name;
  }
}

// Names outside code page 1252 (Greek, CJK) are made and found as the
// characters they are; a code page 1252 byte from a project file names its
// letter.
TEST_F(WindowsFileSystemTest, NamesBeyondCodePage1252) {
  const std::string greek = dir_ + "/\xCE\x91\xCF\x81\xCF\x87\xCE\xB5\xCE\xAF\xCE\xBF.bas";  // Αρχείο
  const std::string cjk = dir_ + "/\xE8\xB3\x87\xE6\x96\x99/x.bas";                           // 資料
  Put(greek, "greek");
  EXPECT_NE(GetFileAttributesW((WideFromUtf8(dir_) + L"/\x0391\x03C1\x03C7\x03B5\x03AF\x03BF.bas").c_str()),
            INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(Read(greek), "greek");
  ASSERT_TRUE(CreateDirectoryW((WideFromUtf8(dir_) + L"/\x8CC7\x6599").c_str(), nullptr));
  Put(cjk, "cjk");
  EXPECT_EQ(Read(cjk), "cjk");
  EXPECT_EQ(fs_.Resolve(cjk).value_or(""),
            fs_.Resolve(dir_).value_or("") + "/\xE8\xB3\x87\xE6\x96\x99/x.bas");

  Put(dir_ + "/M\xC3\xB6" "bel.bas", "moebel");  // Möbel, in UTF-8
  EXPECT_EQ(Read(dir_ + "/M\xD6" "BEL.BAS"), "moebel");  // MÖBEL, in code page 1252

  std::vector<std::string> names = fs_.List(dir_);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"M\xC3\xB6" "bel.bas", "Sub Dir",
                                             "\xCE\x91\xCF\x81\xCF\x87\xCE\xB5\xCE\xAF\xCE\xBF.bas",
                                             "\xE8\xB3\x87\xE6\x96\x99"}));
}

TEST_F(WindowsFileSystemTest, WriteModesStatAndRemove) {
  const std::string name = dir_ + "/out.txt";
  Put(name, "abcdef");
  std::string error;
  {
    auto file = fs_.OpenWrite(name, OpenMode::kAppend, &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Length(), 6);
    ASSERT_TRUE(file->Write("gh"));
    ASSERT_TRUE(file->Close());
  }
  {
    auto file = fs_.OpenWrite(name, OpenMode::kUpdate, &error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->SeekWrite(2));
    ASSERT_TRUE(file->Write("XY"));
    ASSERT_TRUE(file->Close());
  }
  EXPECT_EQ(Read(name), "abXYefgh");
  auto input = fs_.OpenRead(name, &error);
  ASSERT_TRUE(input) << error;
  char buffer[4];
  ASSERT_TRUE(input->Seek(5));
  EXPECT_EQ(input->Read(buffer, 4), 3);
  EXPECT_EQ(std::string(buffer, 3), "fgh");
  EXPECT_EQ(input->Length(), 8);
  input.reset();

  FileFacts facts = fs_.Stat(name);
  EXPECT_TRUE(facts.exists);
  EXPECT_FALSE(facts.is_directory);
  EXPECT_EQ(facts.length, 8);
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_EQ(facts.modified.year, now.wYear);
  EXPECT_TRUE(fs_.Stat(dir_ + "/SUB DIR").is_directory);

  EXPECT_FALSE(fs_.OpenRead(dir_ + "/Sub Dir", &error));
  EXPECT_EQ(error, "Is a directory");
  EXPECT_FALSE(fs_.OpenWrite(dir_ + "/No Dir/new.txt", OpenMode::kTruncate, &error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(fs_.OpenRead(dir_ + "/none.txt", &error));
  EXPECT_EQ(error, "No such file or directory");

  EXPECT_TRUE(fs_.Remove(name));
  EXPECT_FALSE(fs_.Stat(name).exists);
}

// Where 8.3 aliases are switched off (or the file system has none), an
// alias from a DOS project still finds the one long name it can stand for.
TEST_F(WindowsFileSystemTest, ShortAliasesOfLongNames) {
  Put(dir_ + "/Sub Dir/FmProdGall.frm", "gallery");
  EXPECT_EQ(Read(dir_ + "/SUBDIR~1/FMPROD~1.FRM"), "gallery");
  Put(dir_ + "/Sub Dir/FmProdList.frm", "list");
  EXPECT_FALSE(fs_.Resolve(dir_ + "/Sub Dir/FMPROD~9.FRM"));  // two long names could have given it
}

// Paths past MAX_PATH (260 characters) work as shorter ones do.
TEST_F(WindowsFileSystemTest, PathsLongerThanMaxPath) {
  std::string deep = dir_;
  while (deep.size() < 400) {
    deep += "/a folder with a rather long name";
    std::wstring wide = L"\\\\?\\" + WideFromUtf8(deep);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr)) << deep;
  }
  Put(deep + "/Deep.bas", "deep");
  EXPECT_EQ(Read(deep + "/DEEP.BAS"), "deep");
  EXPECT_EQ(fs_.Stat(deep + "/Deep.bas").length, 4);
  EXPECT_EQ(fs_.List(deep), std::vector<std::string>{"Deep.bas"});
  EXPECT_TRUE(fs_.Remove(deep + "/Deep.bas"));
}

// Two spellings of one file have one real path.
TEST_F(WindowsFileSystemTest, RealPathsOfTwoSpellingsAgree) {
  auto a = fs_.RealPath(dir_ + "/Sub Dir/Main.frm");
  auto b = fs_.RealPath(dir_ + "\\sub dir\\MAIN.FRM");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
}

}  // namespace
}  // namespace quillon

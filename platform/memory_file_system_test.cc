/*
 * Tests the in-memory file system through its public calls. Each test builds its own small tree
 * with AddFile, then reaches the files by names in other letter case or with backslashes. Results
 * of writes are checked through Contents and Exists, which compare exact paths and so also show
 * under which spelling a file is kept. In the write test each step on the report starts from the
 * bytes the one before left.
 */
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(MemoryFileSystemTest, ResolvesDosNamesLikeTheDisk) {
  MemoryFileSystem fs;
  fs.AddFile("/proj/calczaf.frm", "x");
  // The literal is split because the D that follows is a hex digit and would be taken into the
  // \x93 escape.
  fs.AddFile("/proj/M\xC3\x93" "DULO1.BAS", "m");  // UTF-8 on "disk"
  fs.AddFile("/common/Util [old].bas", "u");
  // FMPRODUCT has nine letters, too many for 8.3, so it can have an alias. REPORTING.BAS and the
  // name with a blank both begin with the letters REPORT, which makes REPORT~1.BAS ambiguous.
  fs.AddFile("/proj/FMPRODUCT.FRM", "f");
  fs.AddFile("/proj/Report Writer.bas", "r");
  fs.AddFile("/proj/REPORTING.BAS", "r");
  fs.AddFile("/proj/CALC.BAS", "c");
  fs.AddFile("/Program Files/Tool.bas", "t");
  fs.MapDrive('d', "/dos");
  fs.AddFile("/dos/VB/Demo.mak", "d");
  fs.SetCurrentDirectory("/proj");
  struct Case {
    const char* name;
    const char* expected;  // "" = not found
  } cases[] = {
      {"/proj/calczaf.frm", "/proj/calczaf.frm"},
      {"\\PROJ\\CALCZAF.FRM", "/proj/calczaf.frm"},
      {"CALCZAF.FRM", "/proj/calczaf.frm"},
      {"/proj/M\xF3" "dulo1.bas", "/proj/M\xC3\x93" "DULO1.BAS"},  // code page 1252 byte
      {"..\\COMMON\\UTIL [OLD].BAS", "/common/Util [old].bas"},
      {".\\..\\proj\\.\\calczaf.frm", "/proj/calczaf.frm"},
      {"C:\\WINDOWS\\SYSTEM\\X.VBX", ""},
      // A DOS short alias finds the one long name that could have given it.
      {"FMPROD~1.FRM", "/proj/FMPRODUCT.FRM"},
      {"fmprod~3.frm", "/proj/FMPRODUCT.FRM"},
      {"FMPROD~1.BAS", ""},
      {"REPORT~1.BAS", ""},  // two long names fit
      {"CALC~1.BAS", ""},    // a name that fits 8.3 has no alias
      {"..\\PROGRA~1\\TOOL.BAS", "/Program Files/Tool.bas"},
      {"d:\\vb\\DEMO.MAK", "/dos/VB/Demo.mak"},
      {"/proj/nothing.frm", ""},
      {"/proj/calczaf.frm/x", ""},
      {"", ""},
  };
  // An empty optional and the table's "" compare equal here, so one check covers hits and misses.
  for (const auto& c : cases) {
    auto got = fs.Resolve(c.name);
    EXPECT_EQ(got.value_or(""), c.expected) << c.name;
  }
}

TEST(MemoryFileSystemTest, StatsReadsAndLists) {
  MemoryFileSystem fs;
  fs.AddFile("/p/A.bas", "hello", {2001, 2, 3, 4, 5, 6});
  FileFacts facts = fs.Stat("/P/a.BAS");
  EXPECT_TRUE(facts.exists);
  EXPECT_FALSE(facts.is_directory);
  EXPECT_EQ(facts.length, 5);
  EXPECT_EQ(facts.modified, (DateTime{2001, 2, 3, 4, 5, 6}));
  // The test never adds /p itself: AddFile created it as the parent.
  EXPECT_TRUE(fs.Stat("/P").is_directory);
  EXPECT_FALSE(fs.Stat("/p/B.bas").exists);

  std::string contents, error;
  EXPECT_TRUE(ReadWholeFile(fs, "\\p\\a.bas", &contents, &error));
  EXPECT_EQ(contents, "hello");
  EXPECT_FALSE(ReadWholeFile(fs, "/p/none", &contents, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(fs.List("/P"), std::vector<std::string>{"A.bas"});
}

TEST(MemoryFileSystemTest, WriteModes) {
  MemoryFileSystem fs;
  fs.AddFile("/out/Report.txt", "abc");
  std::string error;
  auto f = fs.OpenWrite("/OUT/REPORT.TXT", OpenMode::kAppend, &error);
  ASSERT_TRUE(f);
  f->Write("def");
  EXPECT_TRUE(f->Close());
  EXPECT_EQ(fs.Contents("/out/Report.txt"), "abcdef");

  f = fs.OpenWrite("/out/report.txt", OpenMode::kUpdate, &error);
  ASSERT_TRUE(f);
  // Position 6 - 2 = 4: XYZ replaces "ef" and runs one byte past the old end.
  ASSERT_TRUE(f->SeekWrite(f->Length() - 2));
  f->Write("XYZ");
  f->Close();
  EXPECT_EQ(fs.Contents("/out/Report.txt"), "abcdXYZ");

  f = fs.OpenWrite("/out/REPORT.txt", OpenMode::kTruncate, &error);
  f->Write("new");
  f->Close();
  EXPECT_EQ(fs.Contents("/out/Report.txt"), "new");

  // A new file takes the resolved directory and the name as given.
  f = fs.OpenWrite("\\OUT\\New.rtf", OpenMode::kTruncate, &error);
  ASSERT_TRUE(f);
  f->Close();
  EXPECT_TRUE(fs.Exists("/out/New.rtf"));
  EXPECT_TRUE(fs.Resolve("/out/NEW.RTF"));  // the listing cache learnt of it
  // Unlike AddFile, OpenWrite does not create a missing directory.
  EXPECT_FALSE(fs.OpenWrite("/nodir/x.txt", OpenMode::kTruncate, &error));
  EXPECT_FALSE(error.empty());

  EXPECT_TRUE(fs.Remove("/OUT/new.rtf"));
  EXPECT_FALSE(fs.Exists("/out/New.rtf"));
  EXPECT_FALSE(fs.Resolve("/out/NEW.RTF"));
}

}  // namespace
}  // namespace quillon

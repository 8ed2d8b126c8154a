/*
 * Exercises the file table's services on a TestProject, whose in-memory disk, observer and message
 * box the assertions read back. AddFile fills a record and reports it, so the tests compare both
 * the record and the line and counter the observer received. The search tests depend on call
 * order, because FindFile keeps its answers in the file table until Reset clears them.
 */
#include "project/project_files.h"

#include <gtest/gtest.h>

#include "project/test_project.h"

namespace quillon {
namespace {

TEST(AddFileTest, DateSizeAndListLine) {
  TestProject t;
  t.fs.AddFile("/p/FORM1.FRM", std::string(1536, 'x'), {1995, 3, 7, 10, 0, 0});
  int32_t i = AddFile(t.Context(), "/P/FORM1.FRM");
  ASSERT_EQ(i, 1);
  const FileRecord& f = t.files[1];
  EXPECT_EQ(f.DateText, "1995-03-07");
  EXPECT_EQ(f.SizeText, "2 kB");
  EXPECT_EQ(t.observer.file_lines[1], "FORM1.FRM\t1995-03-07\t2 kB");
  EXPECT_EQ(t.observer.counters[CounterId::kAllFiles], 1);

  AddFile(t.Context(), "/P/MISSING.BAS");
  AddFile(t.Context(), "KERNEL ");
  AddFile(t.Context(), "C:/WINDOWS/SYSTEM/X.VBX");
  EXPECT_EQ(t.observer.file_lines[2], "MISSING.BAS\tNot found\t");
  // KERNEL is matched after trimming, so its date stays empty instead of "Not found", while the
  // list line keeps the trailing space as given.
  EXPECT_EQ(t.observer.file_lines[3], "KERNEL \t\t");
  EXPECT_EQ(t.observer.file_lines[4], "X.VBX\tNot found\t");
  // Missing files take an entry too, so the counter includes them.
  EXPECT_EQ(t.observer.counters[CounterId::kAllFiles], 4);
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(AddFileTest, SizesRoundToTheNearestKilobyte) {
  struct Case {
    int64_t length;
    // Adding 512 before the division by 1024 rounds: 1535 gives 2047 / 1024 = 1, 1536 gives 2048 /
    // 1024 = 2.
    const char* text;
  } cases[] = {{0, "0 kB"}, {511, "0 kB"}, {512, "1 kB"}, {1536, "2 kB"}, {3072, "3 kB"},
               {1535, "1 kB"}};
  for (const Case& c : cases) EXPECT_EQ(FileSizeText(c.length), c.text) << c.length;
}

TEST(AddFileTest, CapacityGrowsToCountPlusThirty) {
  TestProject t;
  t.files.Reset();
  AddFile(t.Context(), "/A1");
  EXPECT_EQ(t.files.FileCapacity, 31);
  for (int k = 2; k <= 31; ++k) AddFile(t.Context(), "/A" + std::to_string(k));
  EXPECT_EQ(t.files.FileCapacity, 31);
  AddFile(t.Context(), "/A32");
  // Entry 32 is the first past 31, so the capacity becomes 32 + 30.
  EXPECT_EQ(t.files.FileCapacity, 62);
  EXPECT_EQ(t.files.FileCount, 32);
  EXPECT_EQ(t.files[32].Name, "/A32");
}

TEST(IsBasicFileTest, Table) {
  for (const char* name : {"A.FRM", "a.bas", "X.CLS", "G.GLB", "T.TXT", "NOEXT", "/d.x/none"})
    EXPECT_TRUE(IsBasicFile(name)) << name;
  for (const char* name : {"A.FRX", "b.mak", "C.VBX", "d.ocx", "E.DLL", "F.EXE", "G.DRV", "H.286",
                           "I.386", "j.res"})
    EXPECT_FALSE(IsBasicFile(name)) << name;
}

TEST(FindFileTest, SearchOrderAndCache) {
  TestProject t;
  t.project.FileName = "/PROJ/DEMO.MAK";
  // The empty entry must be skipped, not searched as a directory.
  t.platform.env.path = {"", "/bin1", "/bin2"};
  t.fs.AddFile("/win/system/both.dll", "");
  t.fs.AddFile("/win/both.dll", "");
  t.fs.AddFile("/bin2/onpath.dll", "");
  // Added after the /bin2 copy, so only the PATH order can make it win.
  t.fs.AddFile("/bin1/onpath.dll", "");
  t.fs.AddFile("/proj/Own.DLL", "");
  t.fs.AddFile("/win/system/sys.drv", "");
  t.fs.AddDirectory("/proj/folder.dll");

  EXPECT_EQ(FindFile(t.Context(), "own.dll"), "/PROJ/OWN.DLL");
  EXPECT_EQ(FindFile(t.Context(), "both.dll"), "/WIN/BOTH.DLL");
  EXPECT_EQ(FindFile(t.Context(), "sys.drv"), "/WIN/SYSTEM/SYS.DRV");
  EXPECT_EQ(FindFile(t.Context(), "onpath.dll"), "/BIN1/ONPATH.DLL");
  // A directory of the right name is no match.
  EXPECT_EQ(FindFile(t.Context(), "folder.dll"), "");
  EXPECT_EQ(FindFile(t.Context(), "nowhere.dll"), "");

  // Answers hold for the project; a new project asks the disk again.
  t.fs.Remove("/proj/Own.DLL");
  // Still answered from the cache, without a look at the disk.
  EXPECT_EQ(FindFile(t.Context(), "own.dll"), "/PROJ/OWN.DLL");
  t.files.Reset();
  EXPECT_EQ(FindFile(t.Context(), "own.dll"), "");
}

}  // namespace
}  // namespace quillon

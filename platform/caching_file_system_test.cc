/*
 * Checks that a CachingFileSystem can stand in for the file system behind it without changing an
 * answer, while asking it far less. One group of tests puts the same names to both and compares
 * the results, on a real directory and in memory. Another counts the calls that get through. The
 * rest cover what the cache must not remember, across two analyses and after its own writes, and
 * its use from several threads.
 */
#include "platform/caching_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/memory_file_system.h"
#include "platform/native.h"
#include "platform/temp_directory_test.h"

namespace quillon {
namespace {

// A failed read gives a fixed text, so two failures compare equal here and the error texts are
// compared separately.
std::string ReadAll(FileSystem& fs, const std::string& name, std::string* error) {
  std::string contents;
  if (!ReadWholeFile(fs, name, &contents, error)) return "<unreadable>";
  return contents;
}

// Every answer of the cache is the one the file system behind gives.
void ExpectSameAnswers(FileSystem& disk, const std::vector<std::string>& names) {
  // One cache serves all names and both rounds, so a later name may be answered from a directory
  // listed for an earlier one.
  CachingFileSystem cache(disk);
  for (int round = 0; round < 2; ++round) {  // the second from the cache
    for (const std::string& name : names) {
      SCOPED_TRACE(name + (round ? " (cached)" : ""));
      EXPECT_EQ(cache.Resolve(name), disk.Resolve(name));
      EXPECT_EQ(cache.RealPath(name), disk.RealPath(name));
      const FileFacts c = cache.Stat(name), d = disk.Stat(name);
      EXPECT_EQ(c.exists, d.exists);
      EXPECT_EQ(c.is_directory, d.is_directory);
      EXPECT_EQ(c.length, d.length);
      EXPECT_EQ(c.modified, d.modified);
      std::string ce, de;
      EXPECT_EQ(ReadAll(cache, name, &ce), ReadAll(disk, name, &de));
      // The cache passes a name it cannot resolve on to the disk's OpenRead, so even the wording
      // of the error has to match.
      EXPECT_EQ(ce, de);
      std::vector<std::string> cl, dl;
      EXPECT_EQ(cache.ListEntries(name, &cl), disk.ListEntries(name, &dl));
      EXPECT_EQ(cl, dl);
    }
  }
}

class CachingFileSystemTest : public ::testing::Test {
 protected:
  // With an empty root, Put would write at the top of the disk: "d/x" would become "/d/x". A fatal
  // failure here keeps the test body from running.
  void SetUp() override { ASSERT_FALSE(root_.empty()); }
  void Put(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = root_ + "/" + relative;
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes are on the disk
    // before the next step looks for them.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  TempDirectory temp_{"quillon-cache"};
  // Declared after temp_, which must be constructed before its path can be bound.
  const std::string& root_ = temp_.path();
};

// Drive letters mapped to folders and names resolved without regard to case
// are the POSIX disk's own; Windows does both itself.
#ifndef _WIN32
TEST_F(CachingFileSystemTest, AnswersAsTheDiskDoes) {
  Put("proj/calczaf.frm", "x");
  Put("proj/FmProdGall.frm", "f");
  // This name and the next both begin with REPORT, so REPORT~1.BAS could mean either; the test
  // asks only that cache and disk agree.
  Put("proj/Report Writer.bas", "r");
  Put("proj/REPORTING.BAS", "r");
  Put("Program Files/Tool.bas", "t");
  Put("dos/VB/Demo.mak", "d");
  std::filesystem::create_directories(root_ + "/empty");
  PosixFileSystem disk;
  disk.MapDrive('C', root_ + "/dos");
  const std::string p = root_ + "/proj/";
  // The names cover other letter case, backslashes, short aliases, missing files and directories,
  // a file used as a directory, and a drive that is not mapped. The last holds a zero byte, so its
  // length is given: 11 characters, the zero and ".x" make 14.
  ExpectSameAnswers(disk, {
      p + "calczaf.frm", p + "CALCZAF.FRM", root_ + "\\PROJ\\CalcZaf.Frm",
      p + "FMPROD~1.FRM", p + "REPORT~1.BAS", p + "..\\PROGRA~1\\TOOL.BAS",
      p + "missing.frm", p + "MISSING.FRM", root_ + "/none/USER.DLL",
      root_ + "/EMPTY/USER.DLL", root_ + "/empty", root_ + "/PROJ", root_ + "/PROJ/",
      p + "calczaf.frm/x", p + ".", p + "..", "C:\\vb\\DEMO.MAK", "C:\\VB\\USER.DLL",
      "D:\\vb\\DEMO.MAK", "", p + std::string("calczaf.frm\0.x", 14),
  });
}
#endif

// Bare names are the current directory's.
TEST(CachingFileSystemMemoryTest, BareNamesAreTheCurrentDirectorys) {
  MemoryFileSystem memory;
  memory.AddFile("/cur/Vendor.dll", "v");
  memory.AddFile("/cur/sub/A.bas", "a");
  memory.SetCurrentDirectory("/cur");
  // "X:Y" has a colon, so it does not count as a bare name and goes straight to the file system
  // behind.
  ExpectSameAnswers(memory, {"VENDOR.DLL", "OTHER.DLL", "SUB\\a.BAS", "sub/b.bas", ".", "X:Y"});
}

// Counts the calls that reach the file system behind.
class CountingFileSystem : public FileSystem {
 public:
  std::optional<std::string> Resolve(std::string_view name) override {
    ++resolves;
    return memory.Resolve(name);
  }
  FileFacts Stat(std::string_view name) override {
    ++stats;
    return memory.Stat(name);
  }
  bool ListEntries(std::string_view directory, std::vector<std::string>* names) override {
    ++listings;
    return memory.ListEntries(directory, names);
  }
  std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override {
    return memory.OpenRead(name, error);
  }
  std::unique_ptr<OutputFile> OpenWrite(std::string_view name, OpenMode mode,
                                        std::string* error) override {
    return memory.OpenWrite(name, mode, error);
  }
  bool Remove(std::string_view name) override { return memory.Remove(name); }
  std::vector<std::string> List(std::string_view directory) override {
    return memory.List(directory);
  }
  void ForgetCache() override { memory.ForgetCache(); }

  // Public, so that a test can add files directly without raising the counts.
  MemoryFileSystem memory;
  int resolves = 0, stats = 0, listings = 0;
};

TEST(CachingFileSystemCountTest, AsksTheDiskOncePerNameAndNeverForAMissInAListedDirectory) {
  CountingFileSystem disk;
  disk.memory.AddFile("/p/Main.bas", "m");
  disk.memory.AddDirectory("/windows/system");
  for (int i = 0; i < 50; ++i) disk.memory.AddFile("/bin/tool" + std::to_string(i), "t");
  CachingFileSystem cache(disk);
  // The first call finds and keeps the facts; the other 99 must not reach the disk.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(cache.Stat("/P/MAIN.BAS").exists);
  EXPECT_EQ(disk.stats, 1);
  const int resolves = disk.resolves;
  EXPECT_EQ(resolves, 2);  // the name and its directory
  // A Declare's library looked for in every directory under three extensions.
  for (int library = 0; library < 40; ++library) {
    // These 600 lookups cost four resolves. "/P/" is exactly the text cut from "/P/MAIN.BAS" and
    // so is already known, and "/NONE/" resolves to nothing, which is remembered as well and
    // leaves nothing to list.
    for (const char* directory : {"/P/", "/WINDOWS/", "/WINDOWS/SYSTEM/", "/BIN/", "/NONE/"}) {
      for (const char* extension : {".DLL", ".EXE", ".DRV"}) {
        EXPECT_FALSE(cache.Stat(directory + ("LIB" + std::to_string(library)) + extension).exists);
      }
    }
  }
  EXPECT_EQ(disk.resolves - resolves, 4);  // each directory but /P, already listed
  EXPECT_EQ(disk.listings, 4);             // each directory that exists
  // A short alias is no listing's entry: the disk is asked.
  EXPECT_FALSE(cache.Resolve("/BIN/TOOLXX~1"));
  // The "~" skips the listing check, which adds exactly one resolve to the four.
  EXPECT_EQ(disk.resolves - resolves, 5);
}

TEST_F(CachingFileSystemTest, EachAnalysisSeesFilesCreatedOrRenamedBeforeIt) {
  Put("d/module1.bas", "1");
  DiskFileSystem disk;  // one for the process, its own listings kept between analyses
  {
    CachingFileSystem first(disk);
    EXPECT_TRUE(first.Resolve(root_ + "/D/MODULE1.BAS"));
    // This miss makes both the cache and the disk look at the directory before new.bas exists, so
    // the second analysis would fail if either listing were kept.
    EXPECT_FALSE(first.Stat(root_ + "/D/NEW.BAS").exists);
  }
  Put("d/new.bas", "2");
#ifndef _WIN32  // Windows resolves letter case itself, and renames keep it there under Wine
  // Only the letter case changes, so the second analysis must return the new spelling, not merely
  // find the file.
  std::filesystem::rename(root_ + "/d/module1.bas", root_ + "/d/Module1.BAS");
#endif
  {
    CachingFileSystem second(disk);
#ifndef _WIN32
    EXPECT_EQ(second.Resolve(root_ + "/D/MODULE1.BAS").value_or(""), root_ + "/d/Module1.BAS");
#endif
    EXPECT_TRUE(second.Stat(root_ + "/D/NEW.BAS").exists);
    // What the program itself writes is seen at once.
    EXPECT_FALSE(second.Stat(root_ + "/D/OUT.TXT").exists);
    std::string error;
    // The miss just above is now in the cache, and opening for writing has to drop it.
    auto out = second.OpenWrite(root_ + "/D/OUT.TXT", OpenMode::kTruncate, &error);
    ASSERT_TRUE(out);
    out->Write("abc");
    // Written bytes may wait in a buffer until the close. A Stat before it would also have kept
    // the length seen then.
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(second.Stat(root_ + "/D/OUT.TXT").length, 3);
    EXPECT_TRUE(second.Remove(root_ + "/d/out.txt"));
    EXPECT_FALSE(second.Stat(root_ + "/D/OUT.TXT").exists);
  }
}

TEST_F(CachingFileSystemTest, ServesSeveralThreadsAtOnce) {
  for (int i = 0; i < 40; ++i) Put("p/File" + std::to_string(i) + ".bas", std::to_string(i));
  DiskFileSystem disk;
  CachingFileSystem cache(disk);
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  // Each thread starts five files further on, thread 3 at file 15 and thread 7 at 35, so first
  // lookups and cached ones mix across threads.
  for (int t = 0; t < 8; ++t) {
    // The thread number is captured by value, because the loop changes t while the threads run.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 40; ++i) {
          const std::string name = root_ + "/P/FILE" + std::to_string((i + t * 5) % 40) + ".BAS";
          std::string contents, error;
          if (!cache.Stat(name).exists || !ReadWholeFile(cache, name, &contents, &error) ||
              contents != std::to_string((i + t * 5) % 40) || cache.Stat(name + ".DLL").exists) {
            // Each thread writes only its own element, so the counts need no lock.
            ++wrong[t];
          }
        }
      }
    });
  }
  // All threads must have ended before wrong is read and the cache goes away.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace quillon

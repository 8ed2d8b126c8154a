/*
 * Runs PosixFileSystem against real files in a temporary directory: names are put on the disk in
 * one spelling and asked for in another, and the bytes are checked both through the class and
 * through the standard library. Most cases use the real system calls. Where a failing status or
 * clock matters, a PosixCalls with replaced function pointers goes to the constructor, so the
 * fakes must be set before the file system is built. The cache tests depend on order: a lookup in
 * the wrong letter case first, then a new file, then a second lookup.
 */
#include "platform/posix_file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/temp_directory_test.h"

namespace quillon {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty root_, "/proj/x" would lie at the top of the disk. A fatal failure here keeps
    // the test body from running.
    ASSERT_FALSE(root_.empty());
  }
  void Put(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = root_ + "/" + relative;
    std::filesystem::create_directories(p.parent_path());
    // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before a test reads it.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& relative) {
    std::ifstream in(root_ + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempDirectory temp_{"quillon-fs"};
  // Refers to the string inside temp_, so it must stay declared after it: members are initialised
  // in declaration order.
  const std::string& root_ = temp_.path();
};

TEST_F(PosixFileSystemTest, ResolvesProjectNamesAgainstTheDisk) {
  Put("proj/calczaf.frm", "x");
  // The disk name is UTF-8 with a capital O acute. The cases ask for it with the ANSI byte F3 and
  // with the UTF-8 pair C3 B3, both small letters, and both must find it.
  Put("proj/M\xC3\x93" "DULO1.BAS", "m");
  Put("Common Files/Util (1).bas", "u");
  Put("dos/VB/Demo.mak", "d");
  Put("proj/FmProdGall.frm", "f");
  // This name and the next both shorten to REPORT~1.BAS, so that alias is ambiguous and must
  // resolve to nothing, while FMPROD~1.FRM has a single candidate.
  Put("proj/Report Writer.bas", "r");
  Put("proj/REPORTING.BAS", "r");
  Put("proj/CALC.BAS", "c");
  Put("Program Files/Tool.bas", "t");
  PosixFileSystem fs;
  // Turns C:\vb\DEMO.MAK into a search below dos. D gets no mapping, so the same name there is a
  // miss as long as the environment sets no QUILLON_DRIVE_D.
  fs.MapDrive('C', root_ + "/dos");
  const std::string p = root_ + "/proj/";
  struct Case {
    std::string name, expected;
  } cases[] = {
      {p + "calczaf.frm", root_ + "/proj/calczaf.frm"},
      {p + "CALCZAF.FRM", root_ + "/proj/calczaf.frm"},
      {root_ + "\\PROJ\\CalcZaf.Frm", root_ + "/proj/calczaf.frm"},
      {p + "M\xF3" "dulo1.bas", root_ + "/proj/M\xC3\x93" "DULO1.BAS"},
      {p + "m\xC3\xB3" "dulo1.bas", root_ + "/proj/M\xC3\x93" "DULO1.BAS"},
      {p + "..\\COMMON FILES\\UTIL (1).BAS", root_ + "/Common Files/Util (1).bas"},
      {"C:\\vb\\DEMO.MAK", root_ + "/dos/VB/Demo.mak"},
      {"D:\\vb\\DEMO.MAK", ""},
      {p + "FMPROD~1.FRM", root_ + "/proj/FmProdGall.frm"},
      {p + "FMPROD~1.BAS", ""},
      {p + "REPORT~1.BAS", ""},  // two long names fit
      {p + "CALC~1.BAS", ""},    // a name that fits 8.3 has no alias
      {p + "..\\PROGRA~1\\TOOL.BAS", root_ + "/Program Files/Tool.bas"},
      {p + "missing.frm", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fs.Resolve(c.name).value_or(""), c.expected) << c.name;
}

TEST_F(PosixFileSystemTest, ReadsStatsAndWrites) {
  std::string big(200000, 'a');
  // A single odd byte shows whether a seek lands exactly: two bytes from 149999 are "aZ", one
  // position earlier "aa", one later "Za".
  big[150000] = 'Z';
  Put("Big.txt", big);
  PosixFileSystem fs;
  FileFacts facts = fs.Stat(root_ + "/BIG.TXT");
  EXPECT_TRUE(facts.exists);
  EXPECT_EQ(facts.length, 200000);
  // Stat adds 1900 to tm_year; without that a present-day year would come out as a number a little
  // over 100.
  EXPECT_GE(facts.modified.year, 2020);

  std::string error;
  auto in = fs.OpenRead(root_ + "/big.txt", &error);
  ASSERT_TRUE(in);
  char small[7];
  EXPECT_EQ(in->Read(small, 7), 7);
  ASSERT_TRUE(in->Seek(149999));
  EXPECT_EQ(in->Read(small, 2), 2);
  EXPECT_EQ(std::string(small, 2), "aZ");
  std::string contents;
  EXPECT_TRUE(ReadWholeFile(fs, root_ + "/BIG.txt", &contents, &error));
  EXPECT_EQ(contents, big);
  EXPECT_FALSE(fs.OpenRead(root_ + "/none.txt", &error));
  EXPECT_EQ(error, "No such file or directory");

  // An existing file is written under its disk name; a new one as named.
  auto out = fs.OpenWrite(root_ + "/BIG.TXT", OpenMode::kTruncate, &error);
  ASSERT_TRUE(out);
  out->Write("12345");
  EXPECT_TRUE(out->Close());
  EXPECT_EQ(Get("Big.txt"), "12345");
  out = fs.OpenWrite(root_ + "/big.txt", OpenMode::kUpdate, &error);
  ASSERT_TRUE(out);
  // kUpdate keeps the old bytes. The length is 5, so writing starts at 3 and "xyz" replaces "45"
  // and adds one byte: "123xyz".
  ASSERT_TRUE(out->SeekWrite(out->Length() - 2));
  out->Write("xyz");
  // Closing must come before the next open. OpenWrite reads the length for kAppend before the
  // assignment destroys the old object, so bytes still buffered would not be counted.
  out->Close();
  out = fs.OpenWrite(root_ + "/big.txt", OpenMode::kAppend, &error);
  out->Write("!");
  out->Close();
  EXPECT_EQ(Get("Big.txt"), "123xyz!");
  // The name comes in with a backslash and ANSI E9 bytes; on the disk it must appear with a slash
  // and the UTF-8 pair C3 A9.
  out = fs.OpenWrite(root_ + "\\New \xE9t\xE9.rtf", OpenMode::kTruncate, &error);
  ASSERT_TRUE(out);
  out->Close();
  EXPECT_TRUE(std::filesystem::exists(root_ + "/New \xC3\xA9t\xC3\xA9.rtf"));
  EXPECT_TRUE(fs.Resolve(root_ + "/NEW \xC9T\xC9.RTF"));
  EXPECT_FALSE(fs.OpenWrite(root_ + "/no/dir.txt", OpenMode::kTruncate, &error));
  EXPECT_TRUE(fs.Remove(root_ + "/new \xE9t\xE9.RTF"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/New \xC3\xA9t\xC3\xA9.rtf"));
}

// A seek back into the buffer reuses it; every other seek reads the disk.
// Either way the bytes are the file's.
TEST_F(PosixFileSystemTest, SeeksWithinAndBeyondTheBufferReadTheFilesBytes) {
  std::string bytes(200000, '\0');
  // 7 shares no factor with 26, so the letters repeat only every 26 bytes. A slip of 65536 bytes
  // leaves 16 on division by 26 and therefore shows as well.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
  Put("seek.bin", bytes);
  PosixFileSystem fs;
  std::string error;
  auto in = fs.OpenRead(root_ + "/seek.bin", &error);
  ASSERT_TRUE(in);
  struct Step {
    int64_t seek;  // -1: read on
    int64_t count;
  } steps[] = {{-1, 512},    {0, 100},      {-1, 70000},   {65000, 10},  {65536, 2},
               {-1, 140000}, {199990, 100}, {-1, 5},       {0, 3},       {131072, 65536},
               {100, 1},     {200000, 4},   {150000, 200}, {-1, 65536},  {65535, 2}};
  int64_t at = 0;
  for (const Step& step : steps) {
    if (step.seek >= 0) {
      ASSERT_TRUE(in->Seek(step.seek));
      at = step.seek;
    }
    std::string got(static_cast<size_t>(step.count), '?');
    const int64_t n = in->Read(got.data(), step.count);
    // A read stops at the end of the file: the 140000 bytes asked for at 65538 come back as
    // 134462, and a read at 200000 returns 0.
    const int64_t expected = std::min<int64_t>(step.count, 200000 - at);
    ASSERT_EQ(n, expected) << "at " << at;
    EXPECT_EQ(got.substr(0, n), bytes.substr(at, n)) << "at " << at;
    at += n;
  }
  // The end once met is asked again after a seek: the file may have grown.
  std::ofstream(root_ + "/seek.bin", std::ios::binary | std::ios::app) << "TAIL";
  ASSERT_TRUE(in->Seek(199998));
  char tail[8];
  // Two old bytes and four new ones. Length() would still say 200000, since it is fixed when the
  // file is opened.
  ASSERT_EQ(in->Read(tail, 8), 6);
  EXPECT_EQ(std::string(tail, 6), bytes.substr(199998) + "TAIL");
}

TEST_F(PosixFileSystemTest, RelativeNamesStartAtTheCurrentDirectory) {
  Put("sub/A.bas", "a");
  // Only a letter before the colon makes a drive, so this name is relative and is looked up in the
  // current directory.
  Put("1:x", "not a drive");
  char before[4096];
  ASSERT_TRUE(getcwd(before, sizeof before));
  ASSERT_EQ(chdir(root_.c_str()), 0);
  PosixFileSystem fs;
  char here[4096];
  ASSERT_TRUE(getcwd(here, sizeof here));  // root_ with its links followed
  EXPECT_EQ(fs.Resolve("SUB\\a.BAS").value_or(""), std::string(here) + "/sub/A.bas");
  EXPECT_EQ(fs.Resolve("1:X").value_or(""), std::string(here) + "/1:x");
  EXPECT_TRUE(fs.Stat("sub/a.bas").exists);
  // The current directory belongs to the whole process, so tests run later would otherwise start
  // here.
  ASSERT_EQ(chdir(before), 0);
}

TEST_F(PosixFileSystemTest, SeesFilesCreatedAfterAListingWasCached) {
  Put("d/one.bas", "1");
  PosixFileSystem fs;
  // The wrong letter case forces a directory listing, which is then cached without two.bas.
  EXPECT_TRUE(fs.Resolve(root_ + "/D/ONE.BAS"));
  Put("d/two.bas", "2");
  EXPECT_TRUE(fs.Resolve(root_ + "/d/two.bas"));  // exact name, stale cache
  // No exact name helps here. The directory changed less than two seconds ago, so its stamp is
  // unknown and the old listing cannot prove a miss.
  EXPECT_TRUE(fs.Resolve(root_ + "/D/TWO.BAS"));
}

// Failing system calls for the fakes below. Each leaves in its result what a
// caller that ignored the failure would then use.
int FailingStatOpen(int, struct stat* st) {
  std::memset(st, 0, sizeof *st);
  // An OpenRead that ignored the failure would report a directory instead of EIO, and an append
  // would start at position 0.
  st->st_mode = S_IFDIR;
  st->st_size = 0;
  errno = EIO;
  return -1;
}
int FailingClock(clockid_t, struct timespec* now) {
  // Far ahead of any directory time here, so code that ignored the failure would take the
  // directory for old and trust its listing.
  now->tv_sec = 4000000000;
  now->tv_nsec = 0;
  errno = EINVAL;
  return -1;
}
// Directories that seem untouched for ages, so a listing would be trusted.
int OldDirectories(const char* path, struct stat* st) {
  const int result = ::stat(path, st);
  // The stamp also stays the same when a file is added, so the cache gets no sign of the change.
  if (result == 0 && S_ISDIR(st->st_mode)) st->st_ctim = {1000, 0};
  return result;
}

TEST_F(PosixFileSystemTest, AFailedStatusOfAnOpenFileFailsTheOpen) {
  Put("a.txt", "abc");
  PosixCalls calls;
  // stat_path stays real, so the name still resolves and the failure comes only from the open
  // descriptor.
  calls.stat_open = FailingStatOpen;
  PosixFileSystem fs(calls);
  std::string error;
  EXPECT_EQ(fs.OpenRead(root_ + "/A.TXT", &error), nullptr);
  EXPECT_EQ(error, std::strerror(EIO));
  // Appending from an unknown end would overwrite the file from its start.
  error.clear();
  EXPECT_EQ(fs.OpenWrite(root_ + "/A.TXT", OpenMode::kAppend, &error), nullptr);
  EXPECT_EQ(error, std::strerror(EIO));
  EXPECT_EQ(Get("a.txt"), "abc");
  // Truncating needs no length.
  auto out = fs.OpenWrite(root_ + "/A.TXT", OpenMode::kTruncate, &error);
  ASSERT_TRUE(out);
  // The output file holds its own copy of the calls, so the failing status reaches it too and the
  // length is reported as unknown.
  EXPECT_EQ(out->Length(), -1);
}

TEST_F(PosixFileSystemTest, AListingTakenWithoutAClockIsNotTrustedToProveAMiss) {
  const struct {
    bool clock_fails;
    // With a working clock the unchanged old stamp vouches for the cached listing, and two.bas
    // stays hidden. With a failing clock the stamp is unknown, so the directory is looked at again
    // and the file is found.
    bool new_file_found;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    TempDirectory temp("quillon-stamp");
    std::filesystem::create_directories(temp.path() + "/d");
    std::ofstream(temp.path() + "/d/one.bas") << "1";
    PosixCalls calls;
    calls.stat_path = OldDirectories;
    if (c.clock_fails) calls.clock_gettime = FailingClock;
    PosixFileSystem fs(calls);
    EXPECT_TRUE(fs.Resolve(temp.path() + "/D/ONE.BAS"));
    std::ofstream(temp.path() + "/d/two.bas") << "2";
    EXPECT_EQ(fs.Resolve(temp.path() + "/D/TWO.BAS").has_value(), c.new_file_found)
        << c.clock_fails;
  }
}

// A project may name a device or a FIFO: opening it neither blocks nor
// reads for ever; it fails like a file that cannot be read.
TEST_F(PosixFileSystemTest, ReadsOnlyPlainFiles) {
  ASSERT_EQ(mkfifo((root_ + "/pipe.bas").c_str(), 0600), 0);
  PosixFileSystem fs;
  // PIPE.BAS is opened only after resolving its letter case, while /dev/zero and the directory
  // open as named; the check of the file type then refuses all three.
  for (const std::string& name : {root_ + "/PIPE.BAS", std::string("/dev/zero"), root_}) {
    std::string error;
    EXPECT_EQ(fs.OpenRead(name, &error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  Put("plain.bas", "Sub A ()");
  // A NUL would end the path the system sees: PLAIN\0.BAS is not PLAIN.
  Put("PLAIN", "other");
  // The count of 11 takes in the NUL and ".BAS"; without it the string would end after "/PLAIN".
  const std::string with_nul = root_ + std::string("/PLAIN\0.BAS", 11);
  EXPECT_FALSE(fs.Stat(with_nul).exists);
  std::string nul_error;
  EXPECT_EQ(fs.OpenRead(with_nul, &nul_error), nullptr);
  EXPECT_EQ(fs.OpenWrite(with_nul, OpenMode::kTruncate, &nul_error), nullptr);
  std::string error;
  auto file = fs.OpenRead(root_ + "/PLAIN.BAS", &error);
  ASSERT_NE(file, nullptr) << error;
  char buffer[16];
  // "Sub A ()" has 8 bytes and "other" has 5, so the count tells which of the two files was
  // opened.
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 8);
}

TEST(PosixFileSystemDirectories, MakesADirectoryOrFindsItMade) {
  TempDirectory temp("quillon-mkdir");
  ASSERT_FALSE(temp.path().empty());
  PosixFileSystem fs;
  std::string error;
  EXPECT_TRUE(fs.MakeDirectory(temp.path() + "/Site", &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(temp.path() + "/Site"));
  // Found again in another letter case, as every name here is.
  EXPECT_TRUE(fs.MakeDirectory(temp.path() + "/SITE", &error)) << error;
  // The second call found Site through Resolve and returned before reaching mkdir.
  EXPECT_FALSE(std::filesystem::exists(temp.path() + "/SITE"));
  std::ofstream(temp.path() + "/file") << "x";
  EXPECT_FALSE(fs.MakeDirectory(temp.path() + "/file", &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  // MakeDirectory makes one level only, so a missing parent is an error.
  EXPECT_FALSE(fs.MakeDirectory(temp.path() + "/missing/site", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace quillon

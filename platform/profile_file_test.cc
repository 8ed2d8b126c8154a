/*
 * Exercises reading and writing of profile files on a real disk, comparing whole files byte for
 * byte after a write. The fixture gives each test its own temporary directory and an INI path in
 * it; tests lay down raw bytes with Put, call the profile functions and read the result back with
 * Get. Both helpers use binary streams, so the line ends under test are not translated on the way.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/temp_directory_test.h"

namespace quillon {
namespace {

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty path means the temporary directory could not be made; going on would put the INI
    // file in the root directory.
    ASSERT_FALSE(dir_.empty());
    ini_ = dir_ + "/QUILLON.INI";
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the next call reads it.
  void Put(const std::string& bytes) { std::ofstream(ini_, std::ios::binary) << bytes; }
  std::string Get() {
    std::ifstream in(ini_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempDirectory temp_{"quillon-ini"};
  // Refers into temp_, so temp_ must stay declared before it: members are initialized in order of
  // declaration.
  const std::string& dir_ = temp_.path();
  std::string ini_;
};

TEST_F(ProfileFileTest, Reads) {
  // Mixes both kinds of line end, blanks around names and values, and a last line without an end.
  // The quoted value shows that blanks inside quotes survive the trimming.
  Put("; comment=1\r\n[Options]\r\nDblClick = 5 \r\nName=\"  quoted \"\r\nEmpty=\r\n"
      "[output]\nGray=False\nNum=-12abc\nText=abc\nBig=99999999999\n[ Printer ]\nFontName=Arial");
  struct Case {
    const char *section, *key, *expected;
  } cases[] = {
      {"options", "DBLCLICK", "5"},       {"Options", "Name", "  quoted "},
      {"Options", "Empty", ""},           {"OUTPUT", "gray", "False"},
      {"Printer", "FontName", "Arial"},   {"Options", "Gray", "dflt"},
      {"Missing", "Key", "dflt"},         {"Options", "; comment", "dflt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetProfileText(ini_, c.section, c.key, "dflt"), c.expected) << c.key;
  EXPECT_EQ(GetProfileInteger(ini_, "Options", "DblClick", 1), 5);
  EXPECT_EQ(GetProfileInteger(ini_, "Output", "Num", 1), -12);
  // The key exists but has no leading digits, so the result is 0 and not the default of 1.
  EXPECT_EQ(GetProfileInteger(ini_, "Output", "Text", 1), 0);
  EXPECT_EQ(GetProfileInteger(ini_, "Output", "Big", 1), INT32_MAX);
  EXPECT_EQ(GetProfileInteger(ini_, "Output", "None", 7), 7);
  // The limit applies to the default too: 300 bytes come back as 255.
  EXPECT_EQ(GetProfileText(dir_ + "/none.ini", "A", "B", std::string(300, 'd')).size(), 255u);
  Put("[A]\nLong=" + std::string(400, 'x') + "\n");
  EXPECT_EQ(GetProfileText(ini_, "A", "Long", ""), std::string(255, 'x'));
}

TEST_F(ProfileFileTest, WritesInPlaceKeepingTheRest) {
  struct Case {
    // An empty before stands for no file at all. The replaced value shows that bytes up to the
    // equals sign stay: "Gray = False" written as GRAY becomes "Gray =True". In the value with
    // line breaks, \r and \n each turn into a blank, hence two blanks before "[Evil]".
    const char *before, *section, *key, *value, *after;
  } cases[] = {
      {"", "Output", "Gray", "True", "[Output]\r\nGray=True\r\n"},
      {"; keep\n[Output]\nGray = False\nX=1\n[Options]\nA=1\n", "output", "GRAY", "True",
       "; keep\n[Output]\nGray =True\nX=1\n[Options]\nA=1\n"},
      {"[Output]\r\nX=1\r\n\r\n[Options]\r\nA=1", "Output", "Gray", "False",
       "[Output]\r\nX=1\r\nGray=False\r\n\r\n[Options]\r\nA=1"},
      {"[Options]\r\nA=1", "Options", "B", "2", "[Options]\r\nA=1\r\nB=2\r\n"},
      {"[Options]\nA=1", "Printer", "FontName", "Courier New",
       "[Options]\nA=1\n[Printer]\nFontName=Courier New\n"},
      {"[A]\nK=1\n", "A", "K", "x\r\n[Evil]\nY=1", "[A]\nK=x  [Evil] Y=1\n"},
      {"\xEF\xBB\xBF[A]\nK=1\n", "a", "k", "2", "\xEF\xBB\xBF[A]\nK=2\n"},
  };
  for (const auto& c : cases) {
    // Each case must start without the file the previous one left.
    std::filesystem::remove(ini_);
    if (*c.before) Put(c.before);
    std::string error;
    ASSERT_TRUE(WriteProfileText(ini_, c.section, c.key, c.value, &error)) << error;
    EXPECT_EQ(Get(), c.after) << c.before;
  }
  // No temporary file stays behind.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_)) entries += e.exists();
  EXPECT_EQ(entries, 1);
}

TEST_F(ProfileFileTest, CreatesDirectoryAndKeepsModeAndLinks) {
  std::string nested = dir_ + "/config/quillon/QUILLON.INI";
  ASSERT_TRUE(WriteProfileText(nested, "Output", "Gray", "True"));
  EXPECT_EQ(GetProfileText(nested, "Output", "Gray", ""), "True");

  Put("[A]\nK=1\n");
#ifndef _WIN32  // symbolic links and modes are POSIX matters
  // The write replaces the file by a new one, so the mode has to be carried over; 0600 is unlike
  // the usual mode of a new file.
  chmod(ini_.c_str(), 0600);
  std::string link = dir_ + "/link.ini";
  std::filesystem::create_symlink(ini_, link);
  ASSERT_TRUE(WriteProfileText(link, "A", "K", "2"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Get(), "[A]\nK=2\n");
  struct stat st;
  ASSERT_EQ(stat(ini_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif

  std::string error;
  // A regular file stands where a directory would be needed, so the write must fail and give a
  // reason.
  EXPECT_FALSE(WriteProfileText(ini_ + "/below-a-file.ini", "A", "K", "1", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace quillon

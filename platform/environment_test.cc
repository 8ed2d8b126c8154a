/*
 * Tests how directories are derived, first from made-up facts and then from the running process.
 * BuildEnvironment and ShippedFilesDir take their lookups as functions, so the first two tests
 * pass lambdas over small tables and need no real variables or files. The last one does touch the
 * disk and removes the temporary files it made.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace quillon {
namespace {

TEST(EnvironmentTest, MapsDirectoriesFromVariables) {
  struct Case {
    std::map<std::string, std::string> vars;
    std::string windows, system, settings;
  } cases[] = {
      {{{"HOME", "/home/u"}},
       "/home/u/.local/share/quillon/windows",
       "/home/u/.local/share/quillon/windows/system",
       "/home/u/.config/quillon/QUILLON.INI"},
      {{{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}},
       "/d/quillon/windows", "/d/quillon/windows/system", "/c/quillon/QUILLON.INI"},
      {{{"QUILLON_WINDIR", "/win"}, {"QUILLON_SYSDIR", "/sys"}, {"QUILLON_INI", "q.ini"}},
       "/win", "/sys", "/work/q.ini"},
  };
  for (const auto& c : cases) {
    // Returns null for a missing name, as getenv does. The pointers lead into c.vars, which
    // outlives the call.
    auto get = [&](const char* name) -> const char* {
      auto it = c.vars.find(name);
      return it == c.vars.end() ? nullptr : it->second.c_str();
    };
    // The third case sets no HOME, and its relative "q.ini" must come out under /work.
    Environment env = BuildEnvironment(get, "/opt/q/bin/quillon", "/work");
    EXPECT_EQ(env.windows_dir, c.windows);
    EXPECT_EQ(env.system_dir, c.system);
    EXPECT_EQ(env.settings_file, c.settings);
    EXPECT_EQ(env.program_dir, "/opt/q/bin");
  }
  auto path = [](const char* name) -> const char* {
    return std::string(name) == "PATH" ? "/bin::/usr/bin" : nullptr;
  };
  // The double colon holds an empty entry, which must turn into /work between the two named
  // directories.
  Environment env = BuildEnvironment(path, "bin/quillon", "/work");
  EXPECT_EQ(env.path, (std::vector<std::string>{"/bin", "/work", "/usr/bin"}));
  EXPECT_EQ(env.program_file, "/work/bin/quillon");
}

TEST(EnvironmentTest, ShippedFilesAreFoundFromTheProgramsOwnPlace) {
  struct Case {
    std::string program_dir;
    std::vector<std::string> files;
    std::string expected;
  } cases[] = {
      // installed: bin/ beside share/quillon
      {"/usr/bin", {"/usr/share/quillon/freqkeyw.txt"}, "/usr/share/quillon"},
      {"/opt/q/bin", {"/opt/q/share/quillon/freqkeyw.txt"}, "/opt/q/share/quillon"},
      // the build folder: the files beside the program
      {"/src/build", {"/src/build/freqkeyw.txt"}, "/src/build"},
      // a share/quillon without the keyword file is someone else's folder
      {"/usr/local/bin", {"/usr/local/share/quillon/other.txt"}, "/usr/local/bin"},
      {"/bin", {"/share/quillon/freqkeyw.txt"}, "/share/quillon"},
      {"/", {"/share/quillon/freqkeyw.txt"}, "/"},
  };
  for (const auto& c : cases) {
    // Stands in for the disk: only the exact paths listed in the case exist.
    auto exists = [&](const std::string& path) {
      return std::find(c.files.begin(), c.files.end(), path) != c.files.end();
    };
    EXPECT_EQ(ShippedFilesDir(c.program_dir, exists), c.expected) << c.program_dir;
  }
  // DataDir gives program_dir while data_dir is empty, and data_dir once it is set.
  Environment env;
  env.program_dir = "/prog";
  EXPECT_EQ(DataDir(env), "/prog");
  env.data_dir = "/usr/share/quillon";
  EXPECT_EQ(DataDir(env), "/usr/share/quillon");
}

TEST(EnvironmentTest, ProcessAndTempFiles) {
  // A null argv0 will do as long as /proc/self/exe can be read, since the argument is only the
  // fallback.
  Environment env = ProcessEnvironment(nullptr);
  EXPECT_TRUE(std::filesystem::exists(env.program_file));
  // The "../" must be cut from the second prefix, so both files land in the temporary directory
  // under different names.
  std::string a = MakeTempFile("FRX", ".TMP"), b = MakeTempFile("../FRX", ".TMP");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  // rfind with position 0 can match only at the very start, which makes this a prefix check.
  EXPECT_EQ(a.rfind(TempDirectory() + "/FRX", 0), 0u);
  EXPECT_EQ(b.rfind(TempDirectory() + "/FRX", 0), 0u);
  EXPECT_EQ(a.substr(a.size() - 4), ".TMP");
  EXPECT_TRUE(std::filesystem::exists(a));
  unlink(a.c_str());
  unlink(b.c_str());
}

}  // namespace
}  // namespace quillon

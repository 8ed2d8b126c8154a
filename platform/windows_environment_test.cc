/*
 * Checks the paths that BuildEnvironment works out and the files that MakeTempFile creates. The
 * first test goes through Build, where a map stands in for the process variables and the program
 * file and working directory are plain arguments. The second creates real files in the temporary
 * folder and removes them at its end.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/environment.h"

namespace quillon {
namespace {

// The pointers handed out lead into vars, which outlives the call; a name not in the map is
// reported as unset.
Environment Build(const std::map<std::string, std::string>& vars, const std::string& exe,
                  const std::string& cwd) {
  return BuildEnvironment(
      [&vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
      },
      exe, cwd);
}

TEST(WindowsEnvironmentTest, WhereWindowsKeepsThings) {
  Environment env = Build({{"APPDATA", "C:\\Users\\ann\\AppData\\Roaming"},
                           {"PATH", "C:\\Windows\\system32;;\"C:\\Tools; Old\";D:\\bin"}},
                          "C:\\Program Files\\Quillon\\quillon-report.exe", "D:\\work");
  EXPECT_EQ(env.settings_file, "C:\\Users\\ann\\AppData\\Roaming\\Quillon\\QUILLON.INI");
  EXPECT_EQ(env.program_dir, "C:\\Program Files\\Quillon");
  EXPECT_EQ(env.current_dir, "D:\\work");
  // The empty entry between ";;" leaves nothing behind, and the ";" inside the quotes does not
  // split.
  EXPECT_EQ(env.path, (std::vector<std::string>{"C:\\Windows\\system32", "C:\\Tools; Old", "D:\\bin"}));
  // With no override these come from the Windows that runs the test, so only their presence can be
  // checked.
  EXPECT_FALSE(env.windows_dir.empty());
  EXPECT_FALSE(env.system_dir.empty());

  // The variables of the program win; relative names start at the current
  // directory, "\X" at the root of its drive; UNC paths are kept.
  const struct {
    std::string ini, expected;
  } cases[] = {
      {"my.ini", "D:\\work\\my.ini"},
      {"\\cfg\\my.ini", "D:\\cfg\\my.ini"},
      {"E:\\cfg\\my.ini", "E:\\cfg\\my.ini"},
      {"\\\\server\\share\\my.ini", "\\\\server\\share\\my.ini"},
  };
  for (const auto& c : cases) {
    env = Build({{"QUILLON_INI", c.ini}, {"QUILLON_WINDIR", "W:\\WIN"}}, "quillon-report.exe",
                "D:\\work");
    EXPECT_EQ(env.settings_file, c.expected) << c.ini;
    EXPECT_EQ(env.windows_dir, "W:\\WIN");
    EXPECT_EQ(env.program_file, "D:\\work\\quillon-report.exe");
  }
  // Without APPDATA, the roaming folder of the user's profile.
  env = Build({{"USERPROFILE", "C:\\Users\\bob"}}, "C:\\q.exe", "C:\\");
  EXPECT_EQ(env.settings_file, "C:\\Users\\bob\\AppData\\Roaming\\Quillon\\QUILLON.INI");
  // The root keeps its backslash, unlike the directory further up.
  EXPECT_EQ(env.program_dir, "C:\\");
}

TEST(WindowsEnvironmentTest, TemporaryFilesAreNewAndStayInTheTemporaryFolder) {
  std::string error;
  const std::string a = MakeTempFile("..\\..\\evil-", ".lst", &error);
  const std::string b = MakeTempFile("..\\..\\evil-", ".lst", &error);
  ASSERT_FALSE(a.empty()) << error;
  ASSERT_FALSE(b.empty()) << error;
  EXPECT_NE(a, b);
  // Searching backwards from position 0 matches only at the start, so this proves that the
  // "..\..\" is gone.
  EXPECT_EQ(a.rfind(TempDirectory() + "\\evil-", 0), 0u) << a;
  EXPECT_EQ(a.substr(a.size() - 4), ".lst");
  std::remove(a.c_str());
  std::remove(b.c_str());
}

}  // namespace
}  // namespace quillon

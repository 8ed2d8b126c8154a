#include "platform/environment.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
    auto get = [&](const char* name) -> const char* {
      auto it = c.vars.find(name);
      return it == c.vars.end() ? nullptr : it->second.c_str();
    };
    Environment env = BuildEnvironment(get, "/opt/q/bin/quillon", "/work");
    EXPECT_EQ(env.windows_dir, c.windows);
    EXPECT_EQ(env.system_dir, c.system);
    EXPECT_EQ(env.settings_file, c.settings);
    EXPECT_EQ(env.program_dir, "/opt/q/bin");
  }
  auto path = [](const char* name) -> const char* {
    return std::string(name) == "PATH" ? "/bin::/usr/bin" : nullptr;
  };
  Environment env = BuildEnvironment(path, "bin/quillon", "/work");
  EXPECT_EQ(env.path, (std::vector<std::string>{"/bin", "/work", "/usr/bin"}));
  EXPECT_EQ(env.program_file, "/work/bin/quillon");
}

TEST(EnvironmentTest, ProcessAndTempFiles) {
  Environment env = ProcessEnvironment(nullptr);
  EXPECT_TRUE(std::filesystem::exists(env.program_file));
  std::string a = MakeTempFile("FRX", ".TMP"), b = MakeTempFile("../FRX", ".TMP");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind(TempDirectory() + "/FRX", 0), 0u);
  EXPECT_EQ(b.rfind(TempDirectory() + "/FRX", 0), 0u);
  EXPECT_EQ(a.substr(a.size() - 4), ".TMP");
  EXPECT_TRUE(std::filesystem::exists(a));
  unlink(a.c_str());
  unlink(b.c_str());
}

}  // namespace
}  // namespace quillon

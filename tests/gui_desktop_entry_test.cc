// The desktop entry's command line: a file manager starts the program with
// the project in place of %f, one absolute path, spaces and all, and the
// program analyses it without asking for a project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/gui_test_support.h"

namespace quillon::gui {
namespace {

std::vector<std::string> DesktopCommand(const std::string& file) {
  std::ifstream entry(std::string(QUILLON_SOURCE_DIR) + "/packaging/quillon.desktop");
  std::string line;
  while (std::getline(entry, line) && line.rfind("Exec=", 0) != 0) {
  }
  std::istringstream words(line.substr(5));
  std::vector<std::string> command;
  for (std::string word; words >> word;) command.push_back(word == "%f" ? file : word);
  return command;
}

TEST(GuiDesktopEntryTest, TheFileTheDesktopHandsOverIsAnalysed) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() /
                       ("quillon desktop " + std::to_string(::getpid())) / "Lager – VB 4";
  fs::create_directories(dir);
  fs::copy(fs::path(QUILLON_SOURCE_DIR) / "samples/inventory", dir);
  const std::string project = (dir / "INVENTRY.VBP").string();

  std::vector<std::string> command = DesktopCommand(project);
  ASSERT_EQ(command, (std::vector<std::string>{"quillon", project}));
  {
    RunningProgram p(std::vector<std::string>(command.begin() + 1, command.end()));
    p.WaitForAnalysis();
    EXPECT_EQ(p.app->session().run.AnalysisPhase, 2);
    EXPECT_EQ(p.app->window().windowTitle(), "Quillon 3.0 - INVENTRY.VBP");
    EXPECT_TRUE(p.ui.open_requests.empty());
    EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages[0].text;
  }
  fs::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace quillon::gui

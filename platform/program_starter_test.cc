/*
 * Runs real programs, touch and sh, through the POSIX starter, then checks the scripted double
 * without starting anything. The real runs work in fresh directories under /tmp and judge the
 * outcome by the files the children leave there. PATH and the working directory belong to the
 * whole process, so the test that changes them saves both first and puts them back at its end.
 */
#include "platform/program_starter.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace quillon {
namespace {

TEST(ProgramStarterTest, StartsWithAnArgumentVectorNotAShell) {
  char pattern[] = "/tmp/quillon-start-XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  std::string dir = pattern;
  // A name full of shell syntax must arrive as one argument, unchanged.
  std::string odd = dir + "/a b;touch pwned-$(id) `id`";
  PosixProgramStarter starter;
  std::string error;
  ASSERT_TRUE(starter.Start({"touch", odd}, &error)) << error;
  // Start returns before touch has done its work, so the file is polled for, at most 200 times 10
  // ms, about two seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(odd); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(odd));
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) entries += e.exists();
  // A shell would have split the name and run the touch inside it, leaving other entries than this
  // single one.
  EXPECT_EQ(entries, 1);

  EXPECT_FALSE(starter.Start({"/nonexistent/program"}, &error));
  EXPECT_FALSE(error.empty());
  // With no argv[0] there is nothing to run; the starter must refuse before it builds the spawn
  // arguments.
  EXPECT_FALSE(starter.Start({}, &error));
  EXPECT_NE(starter.FindOnPath("sh"), "");
  EXPECT_EQ(starter.FindOnPath("no-such-program-here"), "");
  std::filesystem::remove_all(dir);
}

// A packer is run in the project's folder, must not wait for an answer on
// its input, and its exit status is the result.
TEST(ProgramStarterTest, RunsInAFolderWithoutInputAndWaits) {
  char pattern[] = "/tmp/quillon-run-XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  std::string dir = pattern;
  PosixProgramStarter starter;
  RunOptions options;
  options.directory = dir;
  options.no_input = true;
  options.wait = true;
  int status = -1;
  std::string error;
  // The script leaves its evidence in files: where it ran, and the status of read, which is 1 at
  // end of input. The final exit 3 differs from both 0 and the -1 set above, so a status of 3 can
  // only be the script's own.
  ASSERT_TRUE(starter.Run({"sh", "-c", "pwd > where; read answer; echo $? > asked; exit 3"},
                          options, &status, &error))
      << error;
  EXPECT_EQ(status, 3);
  auto text = [&](const char* name) {
    std::ifstream in(dir + "/" + name);
    std::string line;
    std::getline(in, line);
    return line;
  };
  // Both sides are made canonical because /tmp may itself be a symbolic link, and pwd could then
  // print another spelling of the same directory.
  EXPECT_EQ(std::filesystem::canonical(text("where")), std::filesystem::canonical(dir));
  EXPECT_EQ(text("asked"), "1");  // the question met the end of its input

  EXPECT_FALSE(starter.Run({"no-such-program-here"}, options, &status, &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

// An empty entry of PATH, at either end or between two colons, is the
// current directory.
TEST(ProgramStarterTest, FindOnPathTakesAnEmptyEntryForTheCurrentDirectory) {
  char pattern[] = "/tmp/quillon-path-XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  const std::string dir = pattern;
  const std::string program = dir + "/probe";
  std::ofstream(program) << "#!/bin/sh\n";
  // A newly written file has no execute permission, and FindOnPath would pass over it.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const std::filesystem::path cwd = std::filesystem::current_path();
  const char* old_path = std::getenv("PATH");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string saved = old_path ? old_path : "";
  std::filesystem::current_path(dir);
  PosixProgramStarter starter;
  for (const char* path : {"/nonexistent:", ":/nonexistent", "/nonexistent::/none"}) {
    setenv("PATH", path, 1);
    // The result is relative, as it is built from "." and the name; it holds only while the
    // working directory stays the same.
    EXPECT_EQ(starter.FindOnPath("probe"), "./probe") << path;
  }
  setenv("PATH", ("/nonexistent:" + dir).c_str(), 1);
  EXPECT_EQ(starter.FindOnPath("probe"), program);
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(starter.FindOnPath("probe"), "");
  setenv("PATH", saved.c_str(), 1);
  // Leave the directory before it is removed, so the process is not left in one that no longer
  // exists.
  std::filesystem::current_path(cwd);
  std::filesystem::remove_all(dir);
}

TEST(ProgramStarterTest, ScriptedRecordsAndAnswers) {
  ScriptedProgramStarter starter;
  // One queued failure: the first Start uses it up, the second finds the queue empty and succeeds.
  starter.results = {false};
  starter.on_path["arj"] = "/usr/bin/arj";
  std::string error;
  EXPECT_FALSE(starter.Start({"xdg-open", "/x y.rtf"}, &error));
  EXPECT_EQ(error, starter.failure_text);
  EXPECT_TRUE(starter.Start({"arj"}, &error));
  ASSERT_EQ(starter.started.size(), 2u);
  EXPECT_EQ(starter.started[0][1], "/x y.rtf");
  EXPECT_EQ(starter.FindOnPath("arj"), "/usr/bin/arj");
  EXPECT_EQ(starter.FindOnPath("pkzip"), "");
}

}  // namespace
}  // namespace quillon

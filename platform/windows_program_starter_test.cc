/*
 * Checks the quoting and starting of programs against Windows itself. Command lines built by
 * QuoteCommandLine go through CommandLineToArgvW and must come back as the same arguments. The
 * starter then runs a real cmd, so the second test needs cmd to be found through PATH.
 */
#include "platform/windows_program_starter.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "platform/temp_directory_test.h"
#include "platform/windows_text.h"

namespace quillon {
namespace {

// Each argument comes back whole from the parser Windows programs use.
TEST(WindowsProgramStarterTest, CommandLinesParseBackToTheArguments) {
  // The cases cover an empty argument, blanks and tabs, quotes, backslashes before a quote or at
  // the end, text outside code page 1252, and characters special to cmd.exe, which must pass
  // through untouched.
  const std::vector<std::string> argv = {
      "C:\\Program Files\\Editor\\edit.exe",
      "plain",
      "",
      "two words",
      "tab\there",
      "quote\"inside",
      "\"quoted\"",
      "trailing\\",
      "trailing space\\",
      "\\\\SERVER\\SHARE\\dir\\",
      "back\\\\\"slashes",
      "\xCE\x94\xCE\xBF\xCE\xBA\xCE\xB9\xCE\xBC\xCE\xAE \xE8\xB3\x87\xE6\x96\x99",  // Δοκιμή 資料
      "& | > < ^ %PATH%",
  };
  std::wstring line;
  ASSERT_TRUE(QuoteCommandLine(argv, &line));
  int count = 0;
  wchar_t** parsed = CommandLineToArgvW(line.c_str(), &count);
  ASSERT_NE(parsed, nullptr);
  std::vector<std::string> back;
  for (int i = 0; i < count; ++i) back.push_back(Utf8FromWide(parsed[i]));
  LocalFree(parsed);
  EXPECT_EQ(back, argv) << Utf8FromWide(line);

  // A program name cannot hold a quote on a command line.
  EXPECT_FALSE(QuoteCommandLine({"a\"b.exe"}, &line));
  EXPECT_FALSE(QuoteCommandLine({""}, &line));
  EXPECT_FALSE(QuoteCommandLine({}, &line));
}

TEST(WindowsProgramStarterTest, RunsWaitsAndRefusesBatchFiles) {
  WindowsProgramStarter starter;
  const std::string cmd = starter.FindOnPath("cmd");
  ASSERT_FALSE(cmd.empty());
  // A full path with an extension skips the PATH search and comes back as given.
  EXPECT_EQ(starter.FindOnPath(cmd), cmd);
  EXPECT_EQ(starter.FindOnPath("no-such-program-here"), "");

  RunOptions options;
  options.wait = true;
  options.no_input = true;
  int status = -1;
  std::string error;
  // "exit 3" holds a blank and so is quoted as one argument; the status of 3 proves both the wait
  // and the passing on of the exit code.
  ASSERT_TRUE(starter.Run({"cmd", "/c", "exit 3"}, options, &status, &error)) << error;
  EXPECT_EQ(status, 3);

  EXPECT_FALSE(starter.Start({"no-such-program-here"}, &error));
  EXPECT_EQ(error, "No such file or directory");

  // cmd.exe would read the arguments of a batch file as commands.
  TempDirectory temp("quillon-win-start");
  const std::string batch = temp.path() + "\\run.bat";
  // The stream is a temporary, closed at the end of this statement. The file must exist, or Run
  // would report a missing file before it reached the batch check.
  std::ofstream(batch) << "@exit 0\r\n";
  EXPECT_FALSE(starter.Run({batch, "x & del y"}, options, &status, &error));
  EXPECT_NE(error.find("Batch files"), std::string::npos) << error;
}

}  // namespace
}  // namespace quillon

// quillon-report --format=html end to end: the site of the sample on the
// real disk in the colours of the settings file, and the command line
// around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/report_main.h"
#include "platform/disk_file_test.h"
#include "platform/temp_directory_test.h"
#include "tests/cli_in_process_test.h"

namespace quillon {
namespace {

// Both tests take their input from the source tree and pass a fresh TempDirectory to RunInProcess
// as current directory and settings folder, so a relative --output is meant to land there.
const std::string kSource = QUILLON_SOURCE_DIR;
const std::string kSample = kSource + "/samples/inventory/INVENTRY.VBP";

TEST(CliHtml, WritesTheSiteInTheHypertextColoursOfTheSettings) {
  TempDirectory temp("cli-html");
  ASSERT_FALSE(temp.path().empty());
  {
    // The name must match the settings_file that RunInProcess builds from its temp_dir. The
    // enclosing block closes the stream, so the settings are on disk before the run reads them.
    std::ofstream ini(temp.path() + "/QUILLON.INI");
    ini << "[Hypertext]\r\nColor2=9\r\nUnderline2=0\r\n";
  }
  const RunResult run = RunInProcess({"--format=html", "--output=site/", "--quiet", kSample},
                                     temp.path(), temp.path());
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string site = temp.path() + "/site/";
  for (const char* page : {"index.html", "style.css", "main.frm.html", "itemedit.frm.html",
                           "globals.bas.html", "invutil.bas.html", "citem.cls.html"}) {
    EXPECT_TRUE(std::filesystem::exists(site + page)) << page;
  }
  const std::string main = ReadDiskFile(site + "main.frm.html");
  // Color2=9 in the settings is what makes this class c9. The text searched for stops after the
  // procedure's name, so its parameters are not pinned here.
  EXPECT_NE(main.find("class=\"c9\" title=\"Public Function AppendItem"), std::string::npos);
  // The summary's closing line carries SOURCE_DATE_EPOCH's date.
  EXPECT_NE(ReadDiskFile(site + "index.html").find("Friday, May 17, 1996"), std::string::npos);

  // Written again over the same directory, the same pages.
  const RunResult again = RunInProcess({"--format=html", "--output=site", "--quiet", kSample},
                                       temp.path(), temp.path());
  // The second run names the directory without the trailing slash: both spellings must reach the
  // same site, and a directory that already exists must not be refused.
  EXPECT_EQ(again.status, kExitDone) << again.err;
  EXPECT_EQ(ReadDiskFile(site + "main.frm.html"), main);
}

TEST(CliHtml, CommandLinesItRefuses) {
  TempDirectory temp("cli-html");
  ASSERT_FALSE(temp.path().empty());
  struct Case {
    std::vector<std::string> args;
    int status;
    // A fragment looked for anywhere in standard error, so the words around it may change.
    std::string message;
  };
  // The first three are refused for what they ask. The last is well formed but fails on the disk:
  // site's parent, missing, does not exist, whereas the test above has only site itself to make.
  const std::vector<Case> cases = {
      {{"--format=html", kSample}, kExitUsage, "--format=html needs --output=DIR"},
      {{"--format=html", "--output=site", kSample, "summary"},
       kExitUsage,
       "--format=html writes the whole site and takes no report: summary"},
      {{"--format=html", "--output=site", kSource + "/testdata/vb6_ledger/LEDGER.VBG"},
       kExitUsage,
       "--format=html writes the site of one project"},
      {{"--format=html", "--output=missing/site", "--quiet", kSample},
       kExitUnreadable,
       "cannot make the directory"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunInProcess(c.args, temp.path(), temp.path());
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace quillon

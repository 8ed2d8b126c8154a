// Opens produced RTF and Write files in LibreOffice (headless) and checks that
// the report's text, its escaped characters, ANSI letters and page breaks come
// through. Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "analysis/session.h"
#include "platform/disk_file_test.h"
#include "platform/platform.h"
#include "platform/posix_file_system.h"
#include "platform/program_starter.h"
#include "platform/scripted_ui.h"
#include "report/output_writer.h"
#include "report/writer_test_rig.h"

extern char** environ;

namespace quillon {
namespace {

// Runs soffice with a private profile so parallel runs do not collide.
bool Soffice(const std::string& dir, std::vector<std::string> args, std::string* why) {
  std::vector<std::string> argv = {"soffice", "-env:UserInstallation=file://" + dir + "/profile",
                                   "--headless", "--norestore"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "soffice", nullptr, nullptr, raw.data(), environ) != 0) {
    *why = "cannot start soffice";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      *why = "soffice timed out";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *why = "soffice failed";
    return false;
  }
  return true;
}

// Whether the paragraph holding `text` in a flat ODF document starts a page:
// its automatic paragraph style carries the break.
bool StartsPage(const std::string& fodt, const std::string& text) {
  size_t at = fodt.find(text);
  if (at == std::string::npos) return false;
  size_t p = fodt.rfind("<text:p text:style-name=\"", at);
  if (p == std::string::npos) return false;
  p += 25;
  const std::string style = fodt.substr(p, fodt.find('"', p) - p);
  size_t def = fodt.find("<style:style style:name=\"" + style + "\"");
  if (def == std::string::npos) return false;
  size_t end = fodt.find("</style:style>", def);
  return fodt.substr(def, end - def).find("fo:break-before=\"page\"") != std::string::npos;
}

class LibreOfficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PosixProgramStarter().FindOnPath("soffice").empty())
      GTEST_SKIP() << "LibreOffice (soffice) is not installed; RTF and Write files not opened";
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-lo-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    platform_.fs = &fs_;
    platform_.ui = &ui_;
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // The sample report; an RTF file then gets a second, appended report (a
  // Write file is always written whole, so it holds the sample only).
  void Produce(const std::string& name, FileType type, bool word) {
    Session session(platform_);
    session.project.FileName = "C:\\VB\\DEMO.MAK";
    OutputWriter writer(session);
    writer.SetSignatureDate({1996, 5, 17, 0, 0, 0});
    writer.SetUseWord(word);
    writer.SetFileType(type);
    writer.SetFileName(dir_ + "/" + name);
    writer.SetDestination(Destination::kFile);
    WriteSampleReport(writer);
    if (type != FileType::kRtf) return;
    writer.StartReport();
    writer.OutLine("Second report line");
    writer.EndReport();
  }

  PosixFileSystem fs_;
  ScriptedUi ui_;
  Platform platform_;
  std::string dir_;
};

TEST_F(LibreOfficeTest, RtfAndWriteFilesOpenWithTheReportText) {
  Produce("word.rtf", FileType::kRtf, true);
  Produce("plain.rtf", FileType::kRtf, false);
  Produce("report.wri", FileType::kWrite, false);
  ASSERT_TRUE(ui_.messages.empty());
  std::string why;
  ASSERT_TRUE(Soffice(dir_, {"--convert-to", "txt:Text", "--outdir", dir_ + "/txt",
                             dir_ + "/word.rtf", dir_ + "/plain.rtf", dir_ + "/report.wri"},
                      &why))
      << why;
  ASSERT_TRUE(Soffice(dir_, {"--convert-to", "fodt", "--outdir", dir_ + "/fodt",
                             dir_ + "/word.rtf", dir_ + "/plain.rtf"},
                      &why))
      << why;

  const char* lines[] = {
      "Project: DEMO.MAK",
      "Sample report",
      "Left column\tRight column",
      "Bold line",
      "Banner one",
      "' a comment",
      "x = 1",
      "Braces {x} and back\\slash",
      "Letters \xC3\xA4\xC3\xB6\xC3\xA5 stay",  // the text filter writes UTF-8
      "After the break",
      "Quillon 3.0.02 (32-bit) - Friday, May 17, 1996",
  };
  for (const char* name : {"word", "plain", "report"}) {
    const std::string text = ReadDiskFile(dir_ + "/txt/" + name + ".txt");
    ASSERT_FALSE(text.empty()) << name;
    for (const char* line : lines)
      EXPECT_NE(text.find(line), std::string::npos) << name << ": " << line;
  }
  for (const char* name : {"word", "plain"}) {
    EXPECT_NE(ReadDiskFile(dir_ + "/txt/" + name + ".txt").find("Second report line\n"),
              std::string::npos);
    const std::string fodt = ReadDiskFile(dir_ + "/fodt/" + name + ".fodt");
    EXPECT_TRUE(StartsPage(fodt, "After the break")) << name;
    // The appended report follows on a new page of the same document.
    EXPECT_TRUE(StartsPage(fodt, "Second report line")) << name;
  }
}

}  // namespace
}  // namespace quillon

// The analysis on several threads gives what it gives on one: every report
// of every fixture project, of the sample and of generated projects, byte
// for byte, with 1, 2, 4 and 15 threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/file_pipeline.h"
#include "platform/temp_directory_test.h"
#include "tests/cli_in_process_test.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

const std::string kSource = QUILLON_SOURCE_DIR;
const std::vector<std::string> kReports = {"summary",       "problems",       "dll",
                                           "needless-globals", "file-list", "procedure-list",
                                           "variable-list", "call-tree"};
const int kThreadCounts[] = {2, 4, 15};

std::vector<std::string> FixtureProjects() {
  std::vector<std::string> projects;
  for (const auto& entry : fs::recursive_directory_iterator(kSource + "/testdata")) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext == ".VBP" || ext == ".MAK" || ext == ".vbp" || ext == ".mak") {
      projects.push_back(entry.path().string());
    }
  }
  std::sort(projects.begin(), projects.end());
  projects.push_back(kSource + "/samples/inventory/INVENTRY.VBP");
  return projects;
}

class CliThreadsTest : public ::testing::Test {
 protected:
  RunResult Run(int threads, std::vector<std::string> args) {
    args.insert(args.begin(), "--threads=" + std::to_string(threads));
    return RunInProcess(args, kSource, temp_.path());
  }

  // Every report, and the SARIF log, the same with each count as with one.
  void ExpectSameReports(const std::string& project) {
    const std::vector<std::vector<std::string>> runs = {
        [&] {
          std::vector<std::string> args = {"--details", project};
          args.insert(args.end(), kReports.begin(), kReports.end());
          return args;
        }(),
        {"--format=sarif", project},
    };
    for (const std::vector<std::string>& args : runs) {
      const RunResult one = Run(1, args);
      ASSERT_NE(one.out, "") << project << "\n" << one.err;
      for (int threads : kThreadCounts) {
        const RunResult many = Run(threads, args);
        EXPECT_EQ(many.status, one.status) << project << " threads " << threads;
        EXPECT_EQ(many.err, one.err) << project << " threads " << threads;
        EXPECT_TRUE(many.out == one.out) << project << " differs with " << threads << " threads";
      }
    }
  }

  // The same for a generated project of each shape (VB4 and VB6).
  void ExpectSameReportsOfGenerated(const std::string& name, int lines) {
    for (const char* vb : {"4", "6"}) {
      const std::string dir = temp_.path() + "/" + name + vb;
      const std::string command = "python3 '" + kSource + "/bench/gen_project.py' '" + dir +
                                  "' --lines " + std::to_string(lines) + " --vb " + vb +
                                  " >/dev/null";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      ExpectSameReports(dir + "/BENCH.VBP");
    }
  }

  TempDirectory temp_{"cli-threads"};
};

TEST_F(CliThreadsTest, FixturesAndSampleReportTheSameOnEveryThreadCount) {
  const std::vector<std::string> projects = FixtureProjects();
  ASSERT_GT(projects.size(), 20u);
  for (const std::string& project : projects) ExpectSameReports(project);
}

// Generated projects have hundreds of files, so the windows of files in
// flight fill and drain many times over; VB6 adds user controls, interfaces,
// WithEvents and AddressOf.
TEST_F(CliThreadsTest, GeneratedProjectsReportTheSameOnEveryThreadCount) {
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  ExpectSameReportsOfGenerated("gen", 60000);
}

// With no patience for late workers, most files of both passes are read on
// the committing thread while their workers still read them too: what those
// workers make must be left unused, whatever they had reached.
TEST_F(CliThreadsTest, FilesCommittedWithoutTheirWorkReportTheSame) {
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  struct Patient {
    ~Patient() { SetLatePatience(std::nullopt); }
  } patient;
  SetLatePatience(std::chrono::microseconds(0));
  ExpectSameReportsOfGenerated("late", 30000);
  ExpectSameReports(kSource + "/samples/inventory/INVENTRY.VBP");
}

TEST_F(CliThreadsTest, ThreadCountIsChecked) {
  for (const char* bad : {"--threads=0", "--threads=", "--threads=-2", "--threads=4x", "--threads"}) {
    const RunResult run = RunInProcess({bad, kSource + "/testdata/report_calls/CALLS.MAK"}, kSource,
                                       temp_.path());
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.err.find("--threads needs a count"), std::string::npos) << bad << run.err;
  }
}

}  // namespace
}  // namespace quillon

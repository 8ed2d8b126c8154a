// quillon-report with a bound on its memory (RLIMIT_AS in the child
// process): reports far larger than the bound pass through it, and running
// out of memory ends the run with a message and exit status 1, never with
// an abort.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bounded_child_test.h"
#include "platform/disk_file_test.h"
#include "platform/temp_directory_test.h"
#include "report/write_writer.h"

namespace quillon {
namespace {

constexpr uint64_t kMB = 1024 * 1024;

struct Ended {
  bool exited = false;  // false: ended by a signal (an abort, a crash)
  int status = -1;
  std::string err;
};

class BoundedRun {
 public:
  explicit BoundedRun(const std::string& dir) : dir_(dir) {}

  // quillon-report with `args` in at most `limit` bytes of address space;
  // standard output goes to `out`.
  Ended Report(uint64_t limit, std::vector<std::string> args, const std::string& out) const {
    const std::string err_path = dir_ + "/stderr.txt";
    // One thread: the bound is for the reports' memory, and the files the
    // readers of several threads hold ahead (a window of its own, measured
    // by the benchmark) would only make the margin depend on timing.
    args.insert(args.begin(), {QUILLON_REPORT_PROGRAM, "--quiet", "--threads=1",
                               "--settings=" + dir_ + "/QUILLON.INI"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SOURCE_DATE_EPOCH=832291200", "HOME=" + dir_,
                                    "QUILLON_WINDIR=" + dir_, "QUILLON_SYSDIR=" + dir_};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out_fd < 0 || err_fd < 0) _exit(126);
      dup2(out_fd, 1);
      dup2(err_fd, 2);
      struct rlimit bound = {static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      setrlimit(RLIMIT_AS, &bound);
      struct rlimit no_core = {0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    Ended run;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    run.err = ReadDiskFile(err_path);
    return run;
  }

 private:
  std::string dir_;
};

// Reports are bounded in size (indentation stops at a deepest level, a call
// tree too long in full is written compact), so a huge document comes from
// many of them: each file details report of a form of 100,000 nested controls
// is some 9 MB. A chain of procedures adds a call tree as deep as the
// indentation goes.
constexpr int kFormDetailsReports = 16;

void WriteHugeProject(const std::string& dir) {
  {
    std::ofstream f(dir + "/CHAIN.BAS", std::ios::binary);
    constexpr int kProcs = 700;
    for (int i = 1; i <= kProcs; ++i) {
      f << "Sub P" << i << " ()\r\n";
      if (i < kProcs) f << "    P" << i + 1 << "\r\n";
      f << "End Sub\r\n";
    }
  }
  {
    std::ofstream f(dir + "/DEEP.FRM", std::ios::binary);
    constexpr int kDepth = 100000;
    f << "VERSION 4.00\r\nBegin VB.Form frmDeep\r\n";
    for (int i = 0; i < kDepth; ++i) f << "Begin VB.PictureBox p" << i << "\r\n";
    for (int i = 0; i < kDepth; ++i) f << "End\r\n";
    f << "End\r\nAttribute VB_Name = \"frmDeep\"\r\n";
  }
  std::ofstream(dir + "/HUGE.MAK", std::ios::binary) << "DEEP.FRM\r\nCHAIN.BAS\r\n";
}

bool SameFiles(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  std::vector<char> ba(1 << 20), bb(1 << 20);
  while (fa && fb) {
    fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
    fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
    if (fa.gcount() != fb.gcount() || !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin()))
      return false;
  }
  return fa.eof() && fb.eof();
}

// Standard output's RTF and a Write file used to be built whole in memory,
// several times the report's size.
TEST(CliMemoryTest, HugeReportsPassThroughABoundedMemory) {
  if (kSanitizedTestBuild) GTEST_SKIP() << "address space bounds do not suit the sanitizers";
  TempDirectory temp("cli-memory");
  const std::string d = temp.path();
  WriteHugeProject(d);
  const BoundedRun run(d);
  const uint64_t bound = 128 * kMB;
  std::vector<std::string> reports = {d + "/HUGE.MAK", "call-tree"};
  reports.insert(reports.end(), kFormDetailsReports, "file-details:DEEP.FRM");
  auto with = [&](std::vector<std::string> head) {
    head.insert(head.end(), reports.begin(), reports.end());
    return head;
  };

  Ended rtf = run.Report(bound, with({"--format=rtf"}), d + "/stdout.rtf");
  ASSERT_TRUE(rtf.exited && rtf.status == 0) << rtf.status << rtf.err;
  EXPECT_EQ(rtf.err, "");
  // More than the bound: no more than a part of it was ever held.
  EXPECT_GT(std::filesystem::file_size(d + "/stdout.rtf"), bound);
  // The same document as the report file becomes.
  Ended file = run.Report(bound, with({"--format=rtf", "--output=" + d + "/file.rtf"}), "/dev/null");
  ASSERT_TRUE(file.exited && file.status == 0) << file.status << file.err;
  EXPECT_TRUE(SameFiles(d + "/stdout.rtf", d + "/file.rtf"));

  Ended text = run.Report(bound, with({}), d + "/report.txt");
  ASSERT_TRUE(text.exited && text.status == 0) << text.status << text.err;
  Ended write = run.Report(bound, with({"--format=write", "--output=" + d + "/report.wri"}),
                         "/dev/null");
  ASSERT_TRUE(write.exited && write.status == 0) << write.status << write.err;
  // Cut where the Write format's pages end, as from the whole text.
  std::string kept(kWriteTextKept, '\0');
  std::ifstream(d + "/report.txt", std::ios::binary).read(kept.data(), kWriteTextKept);
  ASSERT_GT(std::filesystem::file_size(d + "/report.txt"), kWriteTextKept);
  const std::string wri = ReadDiskFile(d + "/report.wri");
  EXPECT_EQ(wri, BuildWriteDocument(kept));
  EXPECT_NE(wri.find("<truncated>\r\n"), std::string::npos);
}

// Bounds from where the program can just start to where the analysis fits:
// whatever the bound, the run ends with status 0, or 1 after "Out of memory"
// on standard error, and the report file it was to continue is never left
// broken.
TEST(CliMemoryTest, RunningOutOfMemoryEndsTheRunWithAMessage) {
  if (kSanitizedTestBuild) GTEST_SKIP() << "address space bounds do not suit the sanitizers";
  TempDirectory temp("cli-memory");
  const std::string d = temp.path();
  {
    std::ofstream f(d + "/MANY.BAS", std::ios::binary);
    constexpr int kProcs = 30000;
    for (int i = 1; i <= kProcs; ++i) {
      f << "Sub P" << i << " ()\r\n    Dim v" << i << " As Integer\r\n";
      if (i < kProcs) f << "    P" << i + 1 << "\r\n";
      f << "End Sub\r\n";
    }
  }
  std::ofstream(d + "/MANY.MAK", std::ios::binary) << "MANY.BAS\r\n";
  const BoundedRun run(d);

  // Below this the program cannot even start (its libraries do not fit),
  // and nothing of it runs.
  auto starts = [&](uint64_t bound) {
    const Ended version = run.Report(bound, {"--version"}, "/dev/null");
    return version.exited && version.status == 0;
  };
  uint64_t floor = 4 * kMB;
  while (floor < 256 * kMB && !starts(floor)) floor += kMB;
  ASSERT_LT(floor, 256 * kMB);
  while (starts(floor - kMB / 64)) floor -= kMB / 64;

  const std::string rtf = d + "/report.rtf";
  ASSERT_EQ(run.Report(256 * kMB, {"--format=rtf", "--output=" + rtf, d + "/MANY.MAK", "dll"},
                       "/dev/null")
                .status,
            0);
  const std::string before = ReadDiskFile(rtf);
  // Finely just above the floor, where memory runs out before the
  // analysis proper (reading the command line, the project file), then
  // coarsely through the analysis.
  std::vector<uint64_t> extras;
  for (uint64_t extra = 0; extra < kMB; extra += kMB / 32) extras.push_back(extra);
  for (uint64_t extra : {kMB, 2 * kMB, 4 * kMB, 8 * kMB, 16 * kMB, 256 * kMB}) extras.push_back(extra);
  int failed = 0, done = 0;
  for (uint64_t extra : extras) {
    std::ofstream(rtf, std::ios::binary) << before;
    const Ended e = run.Report(floor + extra,
                               {"--format=rtf", "--output=" + rtf, d + "/MANY.MAK", "summary",
                                "procedure-list", "problems"},
                               "/dev/null");
    ASSERT_TRUE(e.exited) << "signal " << e.status << " at " << floor + extra << "\n" << e.err;
    ASSERT_TRUE(e.status == 0 || e.status == 1) << e.status << e.err;
    if (e.status == 1) {
      ++failed;
      EXPECT_NE(e.err.find("Out of memory"), std::string::npos) << e.err;
    } else {
      ++done;
      EXPECT_EQ(e.err, "");
    }
    const std::string after = ReadDiskFile(rtf);
    if (after != before) {
      EXPECT_EQ(after.compare(0, before.size() - 5, before, 0, before.size() - 5), 0);
      EXPECT_TRUE(after.ends_with("\\par\r\n}}\r\n")) << after.substr(after.size() - 100);
    }
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(done, 0);
}

}  // namespace
}  // namespace quillon

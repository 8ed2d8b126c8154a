// quillon-report's tools end to end: the constants module of the fixture in
// both modes, the sample packed with the real arj and 7-Zip and unpacked
// again, and packers that are missing or ask questions.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "cli/report_main.h"
#include "tests/cli_in_process_test.h"
#include "platform/disk_file_test.h"
#include "platform/program_starter.h"
#include "platform/temp_directory_test.h"

// Checks the constants module and the archives by running quillon-report and comparing its files,
// messages and exit status. Most tests run it in process through the fixture's Run. For archives,
// PackAndUnpack has the program pack a project, unpacks the result with a real tool into a folder
// of the test's temporary directory and hands that folder back for comparison with the source.
// RunWithPath starts the built program as a separate process instead, because its test needs a
// PATH and a standard input of its own.
extern char** environ;

namespace quillon {
namespace {

namespace fs = std::filesystem;

const std::string kSource = QUILLON_SOURCE_DIR;
const std::string kConstants = kSource + "/testdata/constants_module/CONSTS.MAK";
const std::string kSampleDir = kSource + "/samples/inventory";
const std::string kSample = kSampleDir + "/INVENTRY.VBP";

class CliToolsTest : public ::testing::Test {
 protected:
  // The temporary folder is the current one as well, so relative outputs such as x.bas stay out of
  // the source tree; the projects are given by absolute paths.
  RunResult Run(const std::vector<std::string>& args) {
    return RunInProcess(args, temp_.path(), temp_.path());
  }
  // Packs a project with the real packer, unpacks the archive into an empty
  // folder and returns that folder; empty when a packer is missing.
  std::string PackAndUnpack(const std::string& project, const std::string& extension);

  TempDirectory temp_{"cli-tools"};
};

TEST_F(CliToolsTest, UsageErrors) {
  // This project supplies a .FRX file, which belongs to a project without being Basic text.
  const std::string form200 = kSource + "/testdata/form200/F200.MAK";
  // Arguments that do not fit together or name an unsuitable file end with 2; an output file that
  // cannot be created ends with 1.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // its first line
  } cases[] = {
      {{"--comment-unused", kConstants}, 2, "--comment-unused needs --constants-module=FILE"},
      {{"--constants-module=constant.txt", kConstants}, 2,
       "--constants-module needs --output=NEW.BAS"},
      {{"--constants-module=a.txt", "--archive=a.zip", "--output=x", kConstants}, 2,
       "--constants-module and --archive cannot be combined"},
      {{"--archive=a.zip", kConstants, "summary"}, 2, "--archive writes no reports"},
      {{"--archive=a.tar.gz", kConstants}, 2, "--archive names a .zip or an .arj file: a.tar.gz"},
      {{"--constants-module=NONE.TXT", "--output=x.bas", kConstants}, 2,
       "no file NONE.TXT in the project; files: MAIN.FRM, APPUTIL.BAS, CONSTANT.TXT, "
       "DATACONS.TXT"},
      {{"--constants-module=main.frx", "--output=x.bas", form200}, 2,
       "MAIN.FRX is no Basic file saved as text"},
      {{"--constants-module=constant.txt", "--output=" + temp_.path() + "/no/dir/x.bas",
        kConstants},
       1, "Could not create " + temp_.path() + "/no/dir/x.bas: No such file or directory"},
  };
  for (const auto& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.err;
    // The first line has to match in full; anything the program prints after it is ignored.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "quillon-report: " + c.err);
  }
  const std::string help = Run({"--help"}).out;
  EXPECT_NE(help.find("--constants-module=FILE --output=NEW.BAS [--comment-unused] PROJECT"),
            std::string::npos);
  EXPECT_NE(help.find("--archive=PATH.zip|PATH.arj PROJECT"), std::string::npos);
}

TEST_F(CliToolsTest, ConstantsModuleInBothModes) {
  // The mode names both the output and the expected file, and "commented" adds the option. The
  // module is asked for as "Constant.Txt" although the project lists CONSTANT.TXT, so the lookup
  // has to disregard case.
  for (const char* mode : {"removed", "commented"}) {
    const std::string out = temp_.path() + "/" + mode + ".bas";
    std::vector<std::string> args = {"--constants-module=Constant.Txt", "--output=" + out,
                                     kConstants};
    if (std::string(mode) == "commented") args.insert(args.begin(), "--comment-unused");
    RunResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadDiskFile(out),
              ReadDiskFile(kSource + "/testdata/constants_module/expected/" + mode + ".bas"));
  }
}

// The reports with the project's folder (in any case) as "<folder>".
std::string WithoutFolder(std::string text, const std::string& folder) {
  // Two spellings are replaced, the folder as given and all in upper case; any other mixture stays
  // in the text.
  std::string upper = folder;
  // std::toupper is defined for unsigned char values, so a char that may be negative is cast
  // first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& f : {folder, upper}) {
    // The search goes on from the place just replaced, which now holds "<folder>". The folder must
    // not be empty: an empty string is found everywhere and the loop would not end.
    for (size_t at = text.find(f); at != std::string::npos; at = text.find(f, at)) {
      text.replace(at, f.size(), "<folder>");
    }
  }
  return text;
}

// The program that unpacks what a packer made, or empty when it is missing.
std::vector<std::string> Unpacker(ProgramStarter& starter, const std::string& extension) {
  // Returns the command without the archive, which the caller appends. "x" unpacks with the stored
  // folders and "-y" answers questions with yes.
  if (extension == "arj") {
    if (starter.FindOnPath("arj").empty()) return {};
    return {"arj", "x", "-y"};
  }
  // 7-Zip may be installed under either name; the first one found is used.
  for (const char* program : {"7z", "7zz"}) {
    if (!starter.FindOnPath(program).empty()) return {program, "x", "-y"};
  }
  return {};
}

// Every file beneath a folder, relative to it.
std::set<std::string> FilesBeneath(const std::string& folder) {
  // Folders themselves are left out, and a set makes the order of iteration irrelevant.
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) files.insert(fs::relative(e.path(), folder).string());
  }
  return files;
}

std::string CliToolsTest::PackAndUnpack(const std::string& project, const std::string& extension) {
  PosixProgramStarter starter;
  std::vector<std::string> unpack = Unpacker(starter, extension);
  // Looks for the tool before packing, so that a machine without it skips this format instead of
  // failing.
  if (unpack.empty()) {
    std::cout << "[  SKIPPED ] no packer for ." << extension << " on the PATH\n";
    return "";
  }
  const std::string archive = temp_.path() + "/project." + extension;
  RunResult packed = Run({"--archive=" + archive, project});
  // Checks here are EXPECT because gtest's ASSERT macros need a function that returns void. After
  // a failure the folder is still returned and the caller's comparisons run too.
  EXPECT_EQ(packed.status, 0) << packed.err;
  EXPECT_EQ(packed.err, "");
  const std::string folder = temp_.path() + "/unpacked-" + extension;
  fs::create_directory(folder);
  // The archive goes last, after the command and its switch.
  unpack.push_back(archive);
  RunOptions options;
  options.directory = folder;
  options.no_input = true;
  options.wait = true;
  // Starting at -1 keeps a status that was not filled in from passing as success.
  int status = -1;
  std::string error;
  EXPECT_TRUE(starter.Run(unpack, options, &status, &error)) << error;
  EXPECT_EQ(status, 0);
  return folder;
}

TEST_F(CliToolsTest, SamplePackedWithRealPackersUnpacksToTheSameProject) {
  const std::set<std::string> sources = {"INVENTRY.VBP", "MAIN.FRM", "ITEMEDIT.FRM",
                                         "GLOBALS.BAS", "INVUTIL.BAS", "CITEM.CLS"};
  const std::vector<std::string> reports = {
      "summary", "problems", "dll", "needless-globals", "file-list", "procedure-list",
      "variable-list", "call-tree", "file-details:MAIN.FRM",
      "procedure-details:InvUtil.bas:LoadItems"};
  std::vector<std::string> original_args = reports;
  // The project stands before the reports on the command line, here and for the unpacked copy
  // below.
  original_args.insert(original_args.begin(), kSample);
  const RunResult original = Run(original_args);
  ASSERT_EQ(original.status, 0) << original.err;
  int packed = 0;
  for (const std::string extension : {"arj", "zip"}) {
    SCOPED_TRACE(extension);
    const std::string folder = PackAndUnpack(kSample, extension);
    if (folder.empty()) continue;
    ++packed;
    // Equal sets mean that no source is missing from the archive and nothing else was packed with
    // it.
    EXPECT_EQ(FilesBeneath(folder), sources);
    for (const std::string& name : sources) {
      EXPECT_EQ(ReadDiskFile(folder + "/" + name), ReadDiskFile(kSampleDir + "/" + name)) << name;
    }
    std::vector<std::string> args = reports;
    args.insert(args.begin(), folder + "/INVENTRY.VBP");
    RunResult again = Run(args);
    EXPECT_EQ(again.status, 0) << again.err;
    // The two copies lie in different folders, so both texts have the folder replaced before they
    // are compared.
    EXPECT_EQ(WithoutFolder(again.out, folder), WithoutFolder(original.out, kSampleDir));
  }
  // One installed packer is enough for the test to count; it is skipped when neither format could
  // be tried.
  if (packed == 0) GTEST_SKIP() << "neither arj nor 7z/7zz is installed";
}

// Names found without regard to case keep their case on disk, and the
// files in a subfolder of the project keep their folder.
TEST_F(CliToolsTest, ArchiveKeepsNamesAsOnDiskInTheirFolders) {
  const std::string project = kSource + "/testdata/case_mismatch/proj/CASE.MAK";
  int packed = 0;
  for (const std::string extension : {"arj", "zip"}) {
    SCOPED_TRACE(extension);
    const std::string folder = PackAndUnpack(project, extension);
    if (folder.empty()) continue;
    ++packed;
    // The names are spelled as on disk, so on a case-sensitive file system an unpacked file whose
    // case had changed would not be found.
    for (const char* name : {"CASE.MAK", "form1.frm", "Form1.Frx", "sub/helper.bas"}) {
      EXPECT_EQ(ReadDiskFile(folder + "/" + name),
                ReadDiskFile(kSource + "/testdata/case_mismatch/proj/" + name))
          << name;
    }
  }
  if (packed == 0) GTEST_SKIP() << "neither arj nor 7z/7zz is installed";
}

// quillon-report as a process with PATH set to one folder, its standard
// input a pipe that stays open: a packer reading it would wait forever. The
// run is stopped after a minute.
RunResult RunWithPath(const std::string& path, const std::string& temp,
                      std::vector<std::string> args) {
  int err_pipe[2], in_pipe[2];
  EXPECT_EQ(pipe(err_pipe), 0);
  EXPECT_EQ(pipe(in_pipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries these actions out in order: its errors go to one pipe, its input comes from
  // the other and its output is discarded, so the result holds no output text.
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  // Were the child to keep this write end, its own copy would hold its input open.
  posix_spawn_file_actions_addclose(&actions, in_pipe[1]);
  // The program's path is also argv[0] below. posix_spawn takes it as a path and does not search
  // PATH, so the narrowed PATH affects just what the program itself looks up.
  args.insert(args.begin(), QUILLON_REPORT_PROGRAM);
  std::vector<char*> argv;
  // argv points into the strings of args, which must not change or move until the child has been
  // started.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string path_entry = "PATH=" + path, ini = "QUILLON_INI=" + temp + "/QUILLON.INI",
              home = "HOME=" + temp;
  // This is the child's whole environment; nothing is inherited from the test.
  std::vector<char*> envp = {path_entry.data(), ini.data(), home.data(), nullptr};
  pid_t pid = 0;
  RunResult result;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up the child's ends. With its own copy of the error pipe's write end open,
  // the read loop below would not reach the end of the data.
  close(err_pipe[1]);
  close(in_pipe[0]);
  if (spawned != 0) return result;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // WNOHANG makes waitpid return 0 while the child runs, so the deadline can be checked about
  // every 20 milliseconds.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child still has to be waited for, which also fills in the status used below.
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "quillon-report did not end";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(err_pipe[0], buffer, sizeof buffer)) > 0) result.err.append(buffer, n);
  close(err_pipe[0]);
  // Closed this late on purpose: until the child has ended, a read from its input finds neither
  // data nor an end.
  close(in_pipe[1]);
  // A child ended by a signal has no exit status and gives -1, as after the kill above.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST_F(CliToolsTest, MissingOrAskingPackerGivesAMessageNotAHang) {
  // The folder starts out empty, so neither packer can be found on this PATH.
  const std::string bin = temp_.path() + "/bin";
  fs::create_directory(bin);
  const std::string arj = "--archive=" + temp_.path() + "/a.arj";
  RunResult missing = RunWithPath(bin, temp_.path(), {arj, kSample});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "quillon-report: Cannot start the packer arj: No such file or directory\n");
  missing = RunWithPath(bin, temp_.path(), {"--archive=" + temp_.path() + "/a.zip", kSample});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "quillon-report: Cannot start the packer 7z: No such file or directory\n");

  // A packer that asks before each file (as arj -q does) meets the end of
  // its input instead of waiting for an answer.
  {
    // The inner block closes the stream, so the script is complete before it is run.
    std::ofstream script(bin + "/arj");
    // "read" is built into the shell and needs nothing from PATH. At the end of input it fails and
    // the script exits with 7; on the open pipe it would block until the deadline of RunWithPath.
    script << "#!/bin/sh\nread answer || exit 7\nexit 0\n";
  }
  fs::permissions(bin + "/arj", fs::perms::owner_all);
  RunResult asking = RunWithPath(bin, temp_.path(), {arj, kSample});
  EXPECT_EQ(asking.status, 1);
  // The packer's 7 appears in the message, while quillon-report itself ends with 1.
  EXPECT_EQ(asking.err, "quillon-report: the packer ended with exit status 7; " + temp_.path() +
                            "/a.arj may be incomplete\n");
}

}  // namespace
}  // namespace quillon

// posix_spawnp, waiting only when asked. Children not waited for are reaped
// by a sweep before every start (and at exit of the process), no signal
// handler needed.
#include "platform/program_starter.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

extern char** environ;

namespace quillon {

namespace {

// Only the children this program started are reaped, so a toolkit that
// waits for its own children is not disturbed.
std::mutex children_mutex;
// Holds the pids started without waiting whose status has not been collected yet. Threads share
// it, so touch it only while holding children_mutex.
std::set<pid_t> children;

void ReapFinished() {
  std::lock_guard<std::mutex> lock(children_mutex);
  for (auto it = children.begin(); it != children.end();) {
    int status;
    // WNOHANG returns 0 for a child that still runs, and its entry stays for a later sweep. Its
    // own pid means it was reaped just now, ECHILD that its status is already gone. Both entries
    // must go, because the system may give the number to another process.
    pid_t r = waitpid(*it, &status, WNOHANG);
    if (r == *it || (r < 0 && errno == ECHILD)) {
      it = children.erase(it);
    } else {
      ++it;
    }
  }
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  // A directory with search permission also passes access with X_OK, so the check for a regular
  // file is needed. stat follows links, so a link to a program counts.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool PosixProgramStarter::Start(const std::vector<std::string>& argv, std::string* error) {
  return Run(argv, RunOptions{}, nullptr, error);
}

bool PosixProgramStarter::Run(const std::vector<std::string>& argv, const RunOptions& options,
                              int* exit_status, std::string* error) {
  ReapFinished();
  if (argv.empty() || argv[0].empty()) {
    if (error) *error = std::strerror(ENOENT);
    return false;
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp finds the end of the arguments by this null pointer. The others borrow the
  // strings of argv, which must stay unchanged until the spawn returns.
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.directory.empty()) {
    // The directory changes in the child alone; this program keeps its own.
    posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
  }
  if (options.no_input) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so the text comes from rc and not from errno.
  if (rc != 0) {
    if (error) *error = std::strerror(rc);
    return false;
  }
  if (!options.wait) {
    std::lock_guard<std::mutex> lock(children_mutex);
    children.insert(pid);
    return true;
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, hence the retry on EINTR. This pid
  // never enters children, so a sweep on another thread cannot take its status first.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      if (error) *error = std::strerror(errno);
      return false;
    }
  }
  if (exit_status) {
    *exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return true;
}

std::string PosixProgramStarter::FindOnPath(const std::string& program) {
  if (program.empty()) return "";
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : "";
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t i = 0;
  // The <= lets a trailing colon count as one more empty entry: for "/a:" i reaches 3, the size,
  // and "." is tried before i becomes 4 and the loop ends.
  while (i <= list.size()) {
    size_t j = list.find(':', i);
    if (j == std::string::npos) j = list.size();
    // An empty entry of PATH is the current directory.
    std::string candidate = j > i ? list.substr(i, j - i) : std::string(".");
    candidate += '/';
    candidate += program;
    if (IsExecutableFile(candidate)) return candidate;
    i = j + 1;
  }
  return "";
}

}  // namespace quillon

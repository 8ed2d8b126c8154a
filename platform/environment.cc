// The process environment, read once at start.
#include "platform/environment.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace quillon {

namespace {

// An unset variable and one set to nothing both give an empty string, so either makes the caller
// use its default.
std::string Var(const GetEnv& getenv, const char* name) {
  const char* v = getenv(name);
  return v ? v : "";
}

std::string DirectoryOf(const std::string& file) {
  size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// An empty path stays empty. The slash is left out when current_dir already ends in one, so "x"
// under "/" becomes "/x".
std::string Absolute(const std::string& path, const std::string& current_dir) {
  if (path.empty() || path[0] == '/') return path;
  return current_dir + (current_dir.size() && current_dir.back() == '/' ? "" : "/") + path;
}

}  // namespace

Environment BuildEnvironment(const GetEnv& getenv, const std::string& program_file,
                             const std::string& current_dir) {
  Environment env;
  env.current_dir = current_dir;
  // Made absolute before the directory is cut off, so "bin/quillon" started in /work gives
  // /work/bin and not "bin".
  env.program_file = Absolute(program_file, current_dir);
  env.program_dir = DirectoryOf(env.program_file);
  std::string home = Var(getenv, "HOME");
  if (home.empty()) home = current_dir;

  std::string data = Var(getenv, "XDG_DATA_HOME");
  if (data.empty()) data = home + "/.local/share";
  env.windows_dir = Var(getenv, "QUILLON_WINDIR");
  if (env.windows_dir.empty()) env.windows_dir = data + "/quillon/windows";
  env.system_dir = Var(getenv, "QUILLON_SYSDIR");
  if (env.system_dir.empty()) env.system_dir = env.windows_dir + "/system";

  env.settings_file = Var(getenv, "QUILLON_INI");
  if (env.settings_file.empty()) {
    std::string config = Var(getenv, "XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    env.settings_file = config + "/quillon/QUILLON.INI";
  }
  env.settings_file = Absolute(env.settings_file, current_dir);

  std::string path = Var(getenv, "PATH");
  // The bound includes path.size() so that a trailing colon still counts: for "/bin:" the second
  // round starts at 5, the size, and adds current_dir. An empty PATH adds nothing.
  for (size_t i = 0; !path.empty() && i <= path.size();) {
    size_t j = path.find(':', i);
    if (j == std::string::npos) j = path.size();
    std::string entry = path.substr(i, j - i);
    env.path.push_back(entry.empty() ? current_dir : entry);
    i = j + 1;
  }
  return env;
}

std::string ShippedFilesDir(const std::string& program_dir, const FileExists& exists) {
  // The program's directory is a resolved one, so its parent is plain text.
  std::string prefix = DirectoryOf(program_dir);
  // Without this, a program in /bin would look in "//share/quillon".
  if (prefix == "/") prefix.clear();
  const std::string installed = prefix + "/share/quillon";
  // The root is excluded because its parent is again "/", which would make it look like an
  // installed /bin.
  if (program_dir != "/" && exists(installed + "/freqkeyw.txt")) return installed;
  return program_dir;
}

Environment ProcessEnvironment(const char* argv0) {
  char buffer[PATH_MAX];
  std::string cwd = getcwd(buffer, sizeof buffer) ? buffer : "/";
  std::string exe;
  // readlink writes no terminating zero, so the text is taken by the returned length.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) {
    exe.assign(buffer, static_cast<size_t>(n));
  } else if (argv0 && *argv0) {
    // The name stays as given if realpath fails; the buffer realpath allocates must be freed here.
    exe = argv0;
    if (char* real = realpath(argv0, nullptr)) {
      exe = real;
      free(real);
    }
  }
  Environment env =
      BuildEnvironment([](const char* name) { return std::getenv(name); }, exe, cwd);
  // Has to follow BuildEnvironment, which fills in program_dir.
  env.data_dir = ShippedFilesDir(env.program_dir, [](const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
  });
  return env;
}

std::string TempDirectory() {
  const char* t = std::getenv("TMPDIR");
  std::string dir = t && *t ? t : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string MakeTempFile(const std::string& prefix, const std::string& suffix,
                         std::string* error) {
  // Only the base name of the prefix counts: a prefix cannot point elsewhere.
  std::string base = prefix.substr(prefix.find_last_of('/') == std::string::npos
                                       ? 0
                                       : prefix.find_last_of('/') + 1);
  // A suffix containing a slash is dropped whole, as it would lead into another directory.
  std::string safe_suffix = suffix.find('/') == std::string::npos ? suffix : "";
  std::string name = TempDirectory() + "/" + base + "XXXXXX" + safe_suffix;
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  // mkstemps replaces the six X's in place, hence the writable, zero-terminated copy; the suffix
  // length tells it where they end. It also creates the file, which remains after close for the
  // caller to remove.
  int fd = mkstemps(pattern.data(), static_cast<int>(safe_suffix.size()));
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return "";
  }
  close(fd);
  return pattern.data();
}

}  // namespace quillon

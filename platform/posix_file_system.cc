// Disk files through POSIX calls, buffered so that reading a source file
// byte-range by byte-range stays cheap.
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/buffered_input.h"
#include "platform/buffered_output.h"

namespace quillon {

namespace {

std::string ErrorText(int code) { return std::strerror(code); }

std::string CurrentDirectory() {
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer)) return buffer;
  return "/";
}

class PosixInput : public BufferedInput {
 public:
  // length: as the status read when the file was opened found it.
  PosixInput(int fd, int64_t length) : fd_(fd), length_(length) {}
  ~PosixInput() override { close(fd_); }

  // The analysis takes the files to stand still while it reads them; asking
  // the disk again would cost a system call per file and pass.
  int64_t Length() override { return length_; }

 protected:
  int64_t RawRead(char* to, int64_t n) override {
    for (;;) {
      ssize_t got = read(fd_, to, static_cast<size_t>(n));
      if (got < 0 && errno == EINTR) continue;
      return got;
    }
  }
  bool RawSeek(int64_t position) override { return lseek(fd_, position, SEEK_SET) >= 0; }

 private:
  int fd_;
  int64_t length_;
};

class PosixOutput : public BufferedOutput {
 public:
  PosixOutput(int fd, int64_t position, const PosixCalls& calls)
      : BufferedOutput(position), fd_(fd), calls_(calls) {}
  ~PosixOutput() override { Close(); }

 protected:
  int64_t RawWriteAt(const char* bytes, int64_t n, int64_t position) override {
    for (;;) {
      const ssize_t wrote = pwrite(fd_, bytes, static_cast<size_t>(n), position);
      if (wrote < 0 && errno == EINTR) continue;
      return wrote;
    }
  }
  int64_t RawLength() override {
    struct stat st;
    return calls_.stat_open(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
  }
  bool RawClose() override { return close(fd_) == 0; }

 private:
  int fd_;
  PosixCalls calls_;  // a copy: a file may outlive its file system
};

}  // namespace

PosixFileSystem::PosixFileSystem(const PosixCalls& calls) : calls_(calls) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string variable = std::string("QUILLON_DRIVE_") + letter;
    if (const char* dir = std::getenv(variable.c_str()); dir && *dir) MapDrive(letter, dir);
  }
}

bool PosixFileSystem::ExistsExact(const std::string& path) {
  struct stat st;
  return calls_.stat_path(path.c_str(), &st) == 0;
}

bool PosixFileSystem::IsDirectoryExact(const std::string& path) {
  struct stat st;
  return calls_.stat_path(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::ListExact(const std::string& directory, std::vector<std::string>* names) {
  DIR* dir = opendir(directory.c_str());
  if (!dir) return false;
  while (struct dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names->push_back(std::move(name));
  }
  closedir(dir);
  return true;
}

// The status change time, which every entry added, removed or renamed moves
// and no program can set back. The clock behind it is coarse, so a change
// within the last two seconds may share the stamp of a later one: such a
// listing is not trusted to prove a miss; nor is one taken when the clock
// cannot be read.
int64_t PosixFileSystem::DirectoryStamp(const std::string& directory) {
  struct stat st;
  if (calls_.stat_path(directory.c_str(), &st) != 0) return kUnknownStamp;
  struct timespec now;
  if (calls_.clock_gettime(CLOCK_REALTIME, &now) != 0) return kUnknownStamp;
  if (now.tv_sec - st.st_ctim.tv_sec < 2) return kUnknownStamp;
  return static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

// The system calls end a path at its first NUL, so "SECRET\0.BAS" would
// name the file SECRET. A name with a NUL in it names no file at all.
static bool HasNul(std::string_view name) { return name.find('\0') != std::string_view::npos; }

// Only a relative name needs the current directory; asking for it on every
// call cost a system call per name.
static std::string StartDirectory(std::string_view name) {
  const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
  const bool drive = name.size() >= 2 && name[1] == ':' &&
                     ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  return absolute || drive ? std::string() : CurrentDirectory();
}

// A name that is already a disk path as it stands ("/a/b", no backslash, ".",
// ".." or doubled "/"): when it exists, Resolve gives it back unchanged, so
// its file can be used without resolving it first.
static bool IsPlainPath(std::string_view name) {
  if (name.empty() || name[0] != '/' || name.find('\\') != std::string_view::npos) return false;
  size_t i = 1;
  while (i <= name.size()) {
    size_t j = name.find('/', i);
    if (j == std::string_view::npos) j = name.size();
    std::string_view c = name.substr(i, j - i);
    if (c.empty() ? j != name.size() || i != 1 : c == "." || c == "..") return false;
    i = j + 1;
  }
  return true;
}

std::optional<std::string> PosixFileSystem::Resolve(std::string_view name) {
  if (HasNul(name)) return std::nullopt;
  return NameResolver::Resolve(name, StartDirectory(name));
}

std::optional<std::string> PosixFileSystem::RealPath(std::string_view name) {
  auto path = Resolve(name);
  if (!path) return std::nullopt;
  char* real = ::realpath(path->c_str(), nullptr);
  if (!real) return path;
  std::string followed = real;
  std::free(real);
  return followed;
}

FileFacts PosixFileSystem::Stat(std::string_view name) {
  FileFacts facts;
  struct stat st;
  if (!HasNul(name) && IsPlainPath(name) && calls_.stat_path(std::string(name).c_str(), &st) == 0) {
    // found as named: the status just read is the one Resolve would find
  } else {
    auto path = Resolve(name);
    if (!path || calls_.stat_path(path->c_str(), &st) != 0) return facts;
  }
  facts.exists = true;
  facts.is_directory = S_ISDIR(st.st_mode);
  facts.length = static_cast<int64_t>(st.st_size);
  struct tm local;
  time_t t = st.st_mtime;
  if (localtime_r(&t, &local)) {
    facts.modified = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
  }
  return facts;
}

std::unique_ptr<InputFile> PosixFileSystem::OpenRead(std::string_view name, std::string* error) {
  // Without O_NONBLOCK a FIFO named by a project would hold the open until
  // some writer came; a device such as /dev/zero would be read for ever.
  // Only plain files are read.
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  int fd = -1;
  if (!HasNul(name) && IsPlainPath(name)) fd = open(std::string(name).c_str(), kFlags);
  if (fd < 0) {
    auto path = Resolve(name);
    if (!path) {
      if (error) *error = ErrorText(ENOENT);
      return nullptr;
    }
    fd = open(path->c_str(), kFlags);
  }
  if (fd < 0) {
    if (error) *error = ErrorText(errno);
    return nullptr;
  }
  struct stat st;
  if (calls_.stat_open(fd, &st) != 0) {
    const int code = errno;
    close(fd);
    if (error) *error = ErrorText(code);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    if (error) *error = S_ISDIR(st.st_mode) ? ErrorText(EISDIR) : "Not a regular file";
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixInput>(fd, static_cast<int64_t>(st.st_size));
}

std::unique_ptr<OutputFile> PosixFileSystem::OpenWrite(std::string_view name, OpenMode mode,
                                                       std::string* error) {
  auto path =
      HasNul(name) ? std::nullopt : NameResolver::ResolveForWrite(name, StartDirectory(name));
  if (!path) {
    if (error) *error = ErrorText(ENOENT);
    return nullptr;
  }
  bool existed = ExistsExact(*path);
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
  if (mode == OpenMode::kTruncate) flags |= O_TRUNC;
  int fd = open(path->c_str(), flags, 0666);
  if (fd < 0) {
    if (error) *error = ErrorText(errno);
    return nullptr;
  }
  if (!existed) NameResolver::Forget(*path);
  int64_t position = 0;
  if (mode == OpenMode::kAppend) {
    // Without the length, appending would overwrite the file from its start.
    struct stat st;
    if (calls_.stat_open(fd, &st) != 0) {
      const int code = errno;
      close(fd);
      if (error) *error = ErrorText(code);
      return nullptr;
    }
    position = static_cast<int64_t>(st.st_size);
  }
  return std::make_unique<PosixOutput>(fd, position, calls_);
}

bool PosixFileSystem::Remove(std::string_view name) {
  auto path = Resolve(name);
  if (!path) return false;
  bool ok = (IsDirectoryExact(*path) ? rmdir(path->c_str()) : unlink(path->c_str())) == 0;
  if (ok) NameResolver::Forget(*path);
  return ok;
}

bool PosixFileSystem::MakeDirectory(std::string_view name, std::string* error) {
  if (auto existing = HasNul(name) ? std::nullopt : Resolve(name)) {
    if (IsDirectoryExact(*existing)) return true;
    if (error) *error = ErrorText(ENOTDIR);
    return false;
  }
  auto path = HasNul(name) ? std::nullopt : NameResolver::ResolveForWrite(name, CurrentDirectory());
  if (!path) {
    if (error) *error = ErrorText(ENOENT);
    return false;
  }
  if (mkdir(path->c_str(), 0777) != 0) {
    const int code = errno;
    if (code != EEXIST || !IsDirectoryExact(*path)) {
      if (error) *error = ErrorText(code);
      return false;
    }
  }
  NameResolver::Forget(*path);
  return true;
}

std::vector<std::string> PosixFileSystem::List(std::string_view directory) {
  std::vector<std::string> names;
  ListEntries(directory, &names);
  return names;
}

bool PosixFileSystem::ListEntries(std::string_view directory, std::vector<std::string>* names) {
  names->clear();
  auto path = Resolve(directory);
  return path && ListExact(*path, names);
}

}  // namespace quillon

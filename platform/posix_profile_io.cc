// Profile files through POSIX calls.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/profile_io.h"

namespace quillon {

namespace {

// A failed open leaves `contents` as it was and errno set, which ReadProfileBytes then reads.
bool ReadFile(const std::string& path, std::string* contents) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  contents->clear();
  char buffer[16384];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    contents->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

// Works upwards to the nearest existing directory, then creates on the way back: with only /a
// present, /a/b/c makes /a/b first. EEXIST counts as success because another process may create
// the directory after the stat.
bool MakeDirectories(const std::string& dir) {
  if (dir.empty()) return true;
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash)))
    return false;
  return mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST;
}

bool Fail(std::string* error, int code) {
  if (error) *error = std::strerror(code);
  return false;
}

}  // namespace

// Puts `contents` in place of the file through a temporary file beside it
// that is renamed over the old one, so a failed write leaves the old file
// whole. The old file's permissions are kept; a new file gets 0644.
bool ReplaceProfileFile(const std::string& target, const std::string& contents, bool existed,
                        std::string* error) {
  size_t slash = target.find_last_of('/');
  // "x.ini" gives ".", "/x.ini" gives "/", and "/a/x.ini" gives "/a".
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  if (!MakeDirectories(dir)) return Fail(error, errno);
  // Same directory means same file system, which rename requires.
  std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                     ".quillon-ini-XXXXXX";
  // mkstemp writes the chosen name into its argument, so it needs a modifiable, NUL-terminated
  // buffer.
  std::vector<char> pattern(temp.begin(), temp.end());
  pattern.push_back('\0');
  int fd = mkstemp(pattern.data());
  if (fd < 0) return Fail(error, errno);
  std::string temp_name = pattern.data();
  struct stat st;
  // mkstemp creates the file with mode 0600, so the mode is set explicitly; the mask drops the
  // file type bits.
  fchmod(fd, existed && stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  std::string_view rest = contents;
  while (!rest.empty()) {
    ssize_t n = write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so a full disk is reported.
      int code = n < 0 ? errno : ENOSPC;
      close(fd);
      unlink(temp_name.c_str());
      return Fail(error, code);
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  if (fsync(fd) != 0 || close(fd) != 0) {
    int code = errno;
    unlink(temp_name.c_str());
    return Fail(error, code);
  }
  // The name changes only after the bytes are synced, and in one step: a reader opens either the
  // old file or the complete new one.
  if (rename(temp_name.c_str(), target.c_str()) != 0) {
    int code = errno;
    unlink(temp_name.c_str());
    return Fail(error, code);
  }
  return true;
}

bool ReadProfileBytes(const std::string& path, std::string* contents, std::string* error) {
  if (ReadFile(path, contents)) return true;
  // A missing file returns false with an empty error, which sets it apart from an unreadable one.
  if (error) *error = errno == ENOENT ? "" : std::strerror(errno);
  return false;
}

// Follows symbolic links, since a rename onto a link would replace the link and not the file
// behind it. A file that does not exist yet keeps its given name.
std::string ProfileTarget(const std::string& file) {
  std::string target = file;
  if (char* real = realpath(file.c_str(), nullptr)) {
    target = real;
    free(real);
  }
  return target;
}

}  // namespace quillon

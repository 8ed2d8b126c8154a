// The file system over the real disk. DOS-style names are resolved as the
// engine expects (exact path first, then a case-insensitive match per
// component against cached listings).
//
// Drive letters: a name such as C:\VB\X.BAS is found only when the drive is
// mapped, either by MapDrive or by the environment variable QUILLON_DRIVE_C
// (one per letter, e.g. QUILLON_DRIVE_C=/srv/dos/c) read at construction.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/name_resolver.h"

namespace quillon {

// The system calls whose results the file system uses beyond success or
// failure; tests hand in ones that fail.
struct PosixCalls {
  int (*stat_path)(const char* path, struct stat* st) = ::stat;
  int (*stat_open)(int fd, struct stat* st) = ::fstat;
  int (*clock_gettime)(clockid_t clock, struct timespec* now) = ::clock_gettime;
};

class PosixFileSystem : public FileSystem, private NameResolver {
 public:
  explicit PosixFileSystem(const PosixCalls& calls = {});

  using NameResolver::MapDrive;

  std::optional<std::string> Resolve(std::string_view name) override;
  std::optional<std::string> RealPath(std::string_view name) override;
  FileFacts Stat(std::string_view name) override;
  std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override;
  std::unique_ptr<OutputFile> OpenWrite(std::string_view name, OpenMode mode,
                                        std::string* error) override;
  bool Remove(std::string_view name) override;
  bool MakeDirectory(std::string_view name, std::string* error) override;
  std::vector<std::string> List(std::string_view directory) override;
  bool ListEntries(std::string_view directory, std::vector<std::string>* names) override;
  void ForgetCache() override { NameResolver::ForgetCache(); }

 private:
  bool ExistsExact(const std::string& path) override;
  bool IsDirectoryExact(const std::string& path) override;
  bool ListExact(const std::string& directory, std::vector<std::string>* names) override;
  int64_t DirectoryStamp(const std::string& directory) override;

  PosixCalls calls_;
};

}  // namespace quillon

// An in-memory file system for engine tests: POSIX-style absolute paths, the
// same DOS-name resolution as the disk (either separator, any letter case,
// code page 1252 names, mapped drive letters).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/name_resolver.h"

namespace quillon {

class MemoryFileSystem : public FileSystem, private NameResolver {
 public:
  MemoryFileSystem();

  // Adds or replaces a file; missing parent directories are created.
  void AddFile(std::string path, std::string bytes, DateTime modified = {1996, 5, 17, 12, 0, 0});
  void AddDirectory(std::string path);
  // Exact-path checks for tests (no case folding).
  bool Exists(const std::string& path) const;
  std::string Contents(const std::string& path) const;

  // Relative names start here; "/" unless set.
  void SetCurrentDirectory(std::string directory) { current_dir_ = std::move(directory); }
  using NameResolver::MapDrive;
  // Stamp given to files this program writes.
  DateTime now = {1996, 5, 17, 12, 0, 0};

  std::optional<std::string> Resolve(std::string_view name) override;
  FileFacts Stat(std::string_view name) override;
  std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override;
  std::unique_ptr<OutputFile> OpenWrite(std::string_view name, OpenMode mode,
                                        std::string* error) override;
  bool MakeDirectory(std::string_view name, std::string* error) override;
  bool Remove(std::string_view name) override;
  std::vector<std::string> List(std::string_view directory) override;
  bool ListEntries(std::string_view directory, std::vector<std::string>* names) override;
  void ForgetCache() override { NameResolver::ForgetCache(); }

  struct Node {
    bool is_directory = false;
    std::string bytes;
    DateTime modified;
  };

 private:
  bool ExistsExact(const std::string& path) override;
  bool IsDirectoryExact(const std::string& path) override;
  bool ListExact(const std::string& directory, std::vector<std::string>* names) override;
  // Every change of this file system forgets the listings it touches.
  int64_t DirectoryStamp(const std::string&) override { return 0; }

  std::map<std::string, std::shared_ptr<Node>> nodes_;
  std::string current_dir_ = "/";
};

}  // namespace quillon

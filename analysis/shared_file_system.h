// The file system of a session while its passes read files on several
// threads: every call goes through one lock, since file systems keep caches
// of their own (directory listings, resolved names). Files opened through it
// are read without the lock: each open file is its opener's alone. Every
// call is passed on, so the file system behind answers as it would alone.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace quillon {

class SharedFileSystem : public FileSystem {
 public:
  explicit SharedFileSystem(FileSystem& inner) : inner_(inner) {}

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
  void ForgetCache() override;

 private:
  FileSystem& inner_;
  std::mutex mutex_;
};

// Puts a SharedFileSystem in place of the platform's file system for its
// lifetime (nothing when fs is null).
class SharingFileSystem {
 public:
  explicit SharingFileSystem(FileSystem*& fs);
  ~SharingFileSystem();
  SharingFileSystem(const SharingFileSystem&) = delete;
  SharingFileSystem& operator=(const SharingFileSystem&) = delete;

 private:
  FileSystem*& fs_;
  FileSystem* inner_;
  std::unique_ptr<SharedFileSystem> shared_;
};

}  // namespace quillon

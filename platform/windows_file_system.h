// The file system over the real disk on Windows, through the wide-character
// calls. Windows itself matches names without regard to case and knows the
// short aliases of long names, so names are handed to it as they are: drive
// letters, "\" or "/", UNC paths ("\\SERVER\SHARE\X.VBP"). The paths it
// answers with are spelled as the disk spells them, with "/" separators.
// A DOS short alias ("FMPROD~1.FRM") the disk does not know, as where short
// names are switched off, is matched against the long names as on POSIX
// systems.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/name_resolver.h"

namespace quillon {

class WindowsFileSystem : public FileSystem, private NameResolver {
 public:
  WindowsFileSystem();

  std::optional<std::string> Resolve(std::string_view name) override;
  std::optional<std::string> RealPath(std::string_view name) override;
  FileFacts Stat(std::string_view name) override;
  std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override;
  std::unique_ptr<OutputFile> OpenWrite(std::string_view name, OpenMode mode,
                                        std::string* error) override;
  bool Remove(std::string_view name) override;
  std::vector<std::string> List(std::string_view directory) override;
  void ForgetCache() override { NameResolver::ForgetCache(); }

 private:
  // The full wide path of an existing file or directory, as the disk spells
  // it; empty when there is none.
  std::wstring Find(std::string_view name);

  bool ExistsExact(const std::string& path) override;
  bool IsDirectoryExact(const std::string& path) override;
  bool ListExact(const std::string& directory, std::vector<std::string>* names) override;
  int64_t DirectoryStamp(const std::string&) override { return kUnknownStamp; }
};

// A file time (UTC) as the local calendar date and time of that moment, with
// the daylight saving rule of its own date.
DateTime LocalDateTime(unsigned long long file_time);

}  // namespace quillon

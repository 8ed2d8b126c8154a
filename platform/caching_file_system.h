// A file system in front of another for the length of one analysis: every
// name is resolved, every file's facts read and every directory listed at
// most once, and a name missing from a directory already listed is known
// missing without asking the disk (a Declare's library is looked for in the
// project, Windows, system and every PATH directory, under three
// extensions). Made anew for each analysis, so a file created, removed or
// renamed between two analyses is seen by the next; within one, the disk is
// taken to stand still, except for what this program itself writes or
// removes through it.
//
// Safe to call from several threads at once: one mutex guards the caches and
// every call into the file system behind, whose own listings are not safe to
// share; the files it opens are read outside the mutex.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"

namespace quillon {

class CachingFileSystem : public FileSystem {
 public:
  explicit CachingFileSystem(FileSystem& disk) : disk_(disk) {}

  std::optional<std::string> Resolve(std::string_view name) override;
  std::optional<std::string> RealPath(std::string_view name) override;
  FileFacts Stat(std::string_view name) override;
  std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override;
  std::unique_ptr<OutputFile> OpenWrite(std::string_view name, OpenMode mode,
                                        std::string* error) override;
  bool Remove(std::string_view name) override;
  std::vector<std::string> List(std::string_view directory) override;
  bool ListEntries(std::string_view directory, std::vector<std::string>* names) override;
  void ForgetCache() override;

 private:
  struct Listing {
    bool listed = false;                     // false: could not be listed
    std::vector<std::string> names;          // as the disk lists them
    std::unordered_set<std::string> folded;  // FoldName of each
  };
  // The callers hold mutex_.
  std::optional<std::string> ResolveLocked(std::string_view name);
  std::optional<std::string> LookUp(std::string_view name);
  const Listing& ListingLocked(const std::string& path);
  void ForgetLocked();

  FileSystem& disk_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::optional<std::string>> resolved_;  // name -> path
  std::unordered_map<std::string, std::optional<std::string>> real_;      // name -> path
  std::unordered_map<std::string, FileFacts> facts_;                      // path -> facts
  std::unordered_map<std::string, Listing> listings_;                     // path -> listing
};

}  // namespace quillon

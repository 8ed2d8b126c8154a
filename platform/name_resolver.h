// Maps a DOS-style file name (either separator, any letter case, code page
// 1252 or UTF-8 bytes, optional drive letter, short aliases of long names) to
// the path that really exists.
// Shared by the disk and the in-memory file systems; they supply the listing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillon {

// One path component folded for comparison: decoded as UTF-8 when it is
// valid UTF-8, else as code page 1252, then lower-cased (Latin-1, Latin
// Extended-A, basic Greek and Cyrillic), returned as UTF-8.
std::string FoldName(std::string_view component);

// A component as it should be created on disk: UTF-8 kept, code page 1252
// bytes converted to UTF-8.
std::string DiskName(std::string_view component);

class NameResolver {
 public:
  virtual ~NameResolver() = default;

  static constexpr int64_t kUnknownStamp = -1;

  // Drive letters have no meaning here unless mapped to a directory;
  // names on an unmapped drive are never found.
  void MapDrive(char letter, std::string directory);

  // The existing path the name denotes, or nothing. Relative names start at
  // `current_dir`.
  std::optional<std::string> Resolve(std::string_view name, const std::string& current_dir);

  // Where a file of that name is to be written: an existing file as Resolve
  // finds it, else the resolved directory plus the last component. Nothing
  // when the directory does not exist.
  std::optional<std::string> ResolveForWrite(std::string_view name,
                                             const std::string& current_dir);

  void ForgetCache() { cache_.clear(); }
  // Keeps the cache right after this program created or removed `path`.
  void Forget(const std::string& path);

 protected:
  virtual bool ExistsExact(const std::string& path) = 0;
  virtual bool IsDirectoryExact(const std::string& path) = 0;
  // Entry names of a directory, false when it cannot be listed.
  virtual bool ListExact(const std::string& directory, std::vector<std::string>* names) = 0;
  // A stamp that changes whenever the directory's entries may have changed
  // behind this program's back (its status change time), or kUnknownStamp
  // when that cannot be told: a listing taken then is re-read on a miss.
  virtual int64_t DirectoryStamp(const std::string& directory) = 0;

 private:
  struct Listing {
    bool listed = false;
    int64_t stamp = kUnknownStamp;
    std::unordered_map<std::string, std::string> exact;   // name -> name
    std::unordered_map<std::string, std::string> folded;  // folded -> first name in order
  };
  // Start directory and components of a name; false for an unmapped drive.
  bool Split(std::string_view name, const std::string& current_dir, std::string* start,
             std::vector<std::string>* components);
  std::optional<std::string> Child(const std::string& directory, const std::string& component);
  const Listing& ListingOf(const std::string& directory);
  // The one name of the listing a DOS short name ("FMPROD~1.FRM") can stand
  // for, or nothing.
  static std::optional<std::string> LongNameOfShortName(const Listing& listing,
                                                        const std::string& component);

  std::map<char, std::string> drives_;
  std::unordered_map<std::string, Listing> cache_;
};

// Lexical helpers on POSIX paths.
std::string JoinPath(const std::string& directory, const std::string& name);
std::string ParentPath(const std::string& path);  // "/" stays "/"

}  // namespace quillon

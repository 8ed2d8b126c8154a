// One analysis's view of the disk: see caching_file_system.h.
#include "platform/caching_file_system.h"

#include "platform/name_resolver.h"

namespace quillon {

std::optional<std::string> CachingFileSystem::LookUp(std::string_view name) {
  // A last component absent from its directory's listing, under every letter
  // case, names nothing: the disk would only confirm the miss, a few system
  // calls for each of the many places a library is looked for. Short aliases
  // ("FMPROD~1.FRM") are not in any listing and go to the disk; so does
  // everything in a directory that cannot be listed but may be searched. A
  // bare name (a library's name when it was found nowhere) is one of the
  // current directory.
  const size_t cut = name.find_last_of("/\\");
  const bool bare = cut == std::string_view::npos && name.find(':') == std::string_view::npos;
  if ((bare && !name.empty()) || (cut != std::string_view::npos && cut + 1 < name.size())) {
    const std::string_view last = bare ? name : name.substr(cut + 1);
    if (last != "." && last != ".." && last.find('~') == std::string_view::npos &&
        last.find('\0') == std::string_view::npos) {
      // A name whose directory does not exist does not exist either.
      const std::optional<std::string> parent =
          ResolveLocked(bare ? std::string_view(".") : name.substr(0, cut + 1));
      if (!parent) return std::nullopt;
      const Listing& listing = ListingLocked(*parent);
      if (listing.listed && !listing.folded.count(FoldName(last))) return std::nullopt;
    }
  }
  return disk_.Resolve(name);
}

std::optional<std::string> CachingFileSystem::ResolveLocked(std::string_view name) {
  std::string key(name);
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  std::optional<std::string> path = LookUp(name);
  resolved_.emplace(std::move(key), path);
  return path;
}

const CachingFileSystem::Listing& CachingFileSystem::ListingLocked(const std::string& path) {
  auto [it, inserted] = listings_.try_emplace(path);
  if (inserted) {
    it->second.listed = disk_.ListEntries(path, &it->second.names);
    for (const std::string& n : it->second.names) it->second.folded.insert(FoldName(n));
  }
  return it->second;
}

void CachingFileSystem::ForgetLocked() {
  resolved_.clear();
  real_.clear();
  facts_.clear();
  listings_.clear();
}

std::optional<std::string> CachingFileSystem::Resolve(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  return ResolveLocked(name);
}

std::optional<std::string> CachingFileSystem::RealPath(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string key(name);
  if (auto it = real_.find(key); it != real_.end()) return it->second;
  std::optional<std::string> path = ResolveLocked(name);
  if (path) path = disk_.RealPath(*path);
  real_.emplace(std::move(key), path);
  return path;
}

FileFacts CachingFileSystem::Stat(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::optional<std::string> path = ResolveLocked(name);
  if (!path) return {};
  auto [it, inserted] = facts_.try_emplace(*path);
  if (inserted) it->second = disk_.Stat(*path);
  return it->second;
}

std::unique_ptr<InputFile> CachingFileSystem::OpenRead(std::string_view name, std::string* error) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::optional<std::string> path = ResolveLocked(name);
  // A missing file is rare: the disk tells why in its own words.
  return disk_.OpenRead(path ? std::string_view(*path) : name, error);
}

std::unique_ptr<OutputFile> CachingFileSystem::OpenWrite(std::string_view name, OpenMode mode,
                                                         std::string* error) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::unique_ptr<OutputFile> file = disk_.OpenWrite(name, mode, error);
  ForgetLocked();
  return file;
}

bool CachingFileSystem::Remove(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool removed = disk_.Remove(name);
  ForgetLocked();
  return removed;
}

std::vector<std::string> CachingFileSystem::List(std::string_view directory) {
  std::vector<std::string> names;
  ListEntries(directory, &names);
  return names;
}

bool CachingFileSystem::ListEntries(std::string_view directory, std::vector<std::string>* names) {
  std::lock_guard<std::mutex> lock(mutex_);
  names->clear();
  const std::optional<std::string> path = ResolveLocked(directory);
  if (!path) return false;
  const Listing& listing = ListingLocked(*path);
  *names = listing.names;
  return listing.listed;
}

void CachingFileSystem::ForgetCache() {
  std::lock_guard<std::mutex> lock(mutex_);
  ForgetLocked();
  disk_.ForgetCache();
}

}  // namespace quillon

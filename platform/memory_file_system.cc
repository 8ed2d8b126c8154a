// In-memory files: a sorted map from path to node, shared with open handles.
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quillon {

namespace {

// Brings a path to the form of the map's keys: forward slashes, one added in front if missing,
// none at the end. "proj\a\" becomes "/proj/a" and "" becomes "/". Letter case and ".." stay as
// they are.
std::string Clean(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ErrorText(int code) { return std::strerror(code); }

class MemoryInput : public InputFile {
 public:
  explicit MemoryInput(std::string bytes) : bytes_(std::move(bytes)) {}
  int64_t Read(char* buffer, int64_t n) override {
    int64_t left = static_cast<int64_t>(bytes_.size()) - position_;
    if (n > left) n = left;
    if (n <= 0) return 0;
    std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
  }
  bool Seek(int64_t position) override {
    if (position < 0) return false;
    // A position past the end is moved back to the end and still succeeds, so the next Read
    // returns 0.
    position_ = std::min<int64_t>(position, static_cast<int64_t>(bytes_.size()));
    return true;
  }
  int64_t Length() override { return static_cast<int64_t>(bytes_.size()); }

 private:
  std::string bytes_;  // a snapshot: later writes do not disturb a reader
  int64_t position_ = 0;
};

// Writes straight into the node it shares with the map, so Contents sees a Write without waiting
// for Close. The shared_ptr lets the handle outlive its map entry: after Remove or a replacing
// AddFile it goes on writing to the old node, which no path reaches.
class MemoryOutput : public OutputFile {
 public:
  MemoryOutput(std::shared_ptr<MemoryFileSystem::Node> node, int64_t position, DateTime now)
      : node_(std::move(node)), position_(position), now_(now) {}
  bool Write(std::string_view bytes) override {
    if (closed_) return false;
    std::string& b = node_->bytes;
    size_t end = static_cast<size_t>(position_) + bytes.size();
    // Grows the file but never shrinks it: 3 bytes written at position 4 of a 6-byte file give end
    // 7, so two bytes are overwritten and one is added. The resize must come before the memcpy,
    // which needs the room.
    if (end > b.size()) b.resize(end);
    std::memcpy(b.data() + position_, bytes.data(), bytes.size());
    position_ = static_cast<int64_t>(end);
    // The time was captured at opening; changing the file system's now does not affect handles
    // already open.
    node_->modified = now_;
    return true;
  }
  int64_t Length() override { return static_cast<int64_t>(node_->bytes.size()); }
  bool SeekWrite(int64_t position) override {
    if (closed_ || position < 0 || position > Length()) return false;
    position_ = position;
    return true;
  }
  bool Close() override {
    bool was_open = !closed_;
    closed_ = true;
    return was_open;
  }

 private:
  std::shared_ptr<MemoryFileSystem::Node> node_;
  int64_t position_;
  DateTime now_;
  bool closed_ = false;
};

}  // namespace

// The root must exist from the start, since AddDirectory stops at "/" without creating it.
MemoryFileSystem::MemoryFileSystem() {
  auto root = std::make_shared<Node>();
  root->is_directory = true;
  nodes_["/"] = root;
}

void MemoryFileSystem::AddDirectory(std::string path) {
  path = Clean(std::move(path));
  // Climbs from the path to the root, filling gaps and keeping nodes already there. Clean's
  // leading slash guarantees that ParentPath arrives at "/" and the loop ends.
  for (std::string p = path; p != "/"; p = ParentPath(p)) {
    auto& node = nodes_[p];
    if (!node) {
      node = std::make_shared<Node>();
      node->is_directory = true;
    }
  }
  // Several directories may have gained entries, so all cached listings go. DirectoryStamp is
  // constant here: the resolver would take an old listing as current and miss a new name asked for
  // in another letter case.
  NameResolver::ForgetCache();
}

void MemoryFileSystem::AddFile(std::string path, std::string bytes, DateTime modified) {
  path = Clean(std::move(path));
  AddDirectory(ParentPath(path));
  auto node = std::make_shared<Node>();
  node->bytes = std::move(bytes);
  node->modified = modified;
  nodes_[path] = node;
  NameResolver::ForgetCache();
}

bool MemoryFileSystem::Exists(const std::string& path) const {
  return nodes_.count(Clean(path)) > 0;
}

std::string MemoryFileSystem::Contents(const std::string& path) const {
  auto it = nodes_.find(Clean(path));
  return it == nodes_.end() ? std::string() : it->second->bytes;
}

bool MemoryFileSystem::ExistsExact(const std::string& path) { return nodes_.count(path) > 0; }

bool MemoryFileSystem::IsDirectoryExact(const std::string& path) {
  auto it = nodes_.find(path);
  return it != nodes_.end() && it->second->is_directory;
}

bool MemoryFileSystem::ListExact(const std::string& directory, std::vector<std::string>* names) {
  if (!IsDirectoryExact(directory)) return false;
  // The closing slash keeps siblings out: "/proj/" does not match "/proj2/a". Keys sharing the
  // prefix are adjacent in the sorted map, so the scan can stop at the first that differs.
  std::string prefix = directory == "/" ? "/" : directory + "/";
  for (auto it = nodes_.lower_bound(prefix); it != nodes_.end(); ++it) {
    const std::string& p = it->first;
    if (p.compare(0, prefix.size(), prefix) != 0) break;
    if (p.size() > prefix.size() && p.find('/', prefix.size()) == std::string::npos)
      names->push_back(p.substr(prefix.size()));
  }
  return true;
}

std::optional<std::string> MemoryFileSystem::Resolve(std::string_view name) {
  return NameResolver::Resolve(name, current_dir_);
}

FileFacts MemoryFileSystem::Stat(std::string_view name) {
  FileFacts facts;
  auto path = Resolve(name);
  if (!path) return facts;
  // operator[] would insert a null node for an unknown path, but Resolve returns just paths that
  // ExistsExact found in the map.
  const Node& node = *nodes_[*path];
  facts.exists = true;
  facts.is_directory = node.is_directory;
  facts.length = static_cast<int64_t>(node.bytes.size());
  facts.modified = node.modified;
  return facts;
}

std::unique_ptr<InputFile> MemoryFileSystem::OpenRead(std::string_view name, std::string* error) {
  auto path = Resolve(name);
  if (!path) {
    if (error) *error = ErrorText(ENOENT);
    return nullptr;
  }
  const Node& node = *nodes_[*path];
  if (node.is_directory) {
    if (error) *error = ErrorText(EISDIR);
    return nullptr;
  }
  return std::make_unique<MemoryInput>(node.bytes);
}

std::unique_ptr<OutputFile> MemoryFileSystem::OpenWrite(std::string_view name, OpenMode mode,
                                                        std::string* error) {
  auto path = NameResolver::ResolveForWrite(name, current_dir_);
  if (!path) {
    if (error) *error = ErrorText(ENOENT);
    return nullptr;
  }
  // For a new file operator[] adds an empty slot, and its null pointer tells it from an existing
  // node.
  auto& node = nodes_[*path];
  if (!node) {
    node = std::make_shared<Node>();
    node->modified = now;
    NameResolver::Forget(*path);
  } else if (node->is_directory) {
    if (error) *error = ErrorText(EISDIR);
    return nullptr;
  }
  if (mode == OpenMode::kTruncate) {
    node->bytes.clear();
    node->modified = now;
  }
  int64_t position = mode == OpenMode::kAppend ? static_cast<int64_t>(node->bytes.size()) : 0;
  return std::make_unique<MemoryOutput>(node, position, now);
}

// Succeeds if the directory is already there, in any letter case. Unlike AddDirectory it creates a
// single level, so a missing parent gives ENOENT.
bool MemoryFileSystem::MakeDirectory(std::string_view name, std::string* error) {
  if (auto existing = Resolve(name)) {
    if (IsDirectoryExact(*existing)) return true;
    if (error) *error = ErrorText(ENOTDIR);
    return false;
  }
  auto path = NameResolver::ResolveForWrite(name, current_dir_);
  if (!path) {
    if (error) *error = ErrorText(ENOENT);
    return false;
  }
  auto& node = nodes_[*path];
  node = std::make_shared<Node>();
  node->is_directory = true;
  node->modified = now;
  NameResolver::Forget(*path);
  return true;
}

bool MemoryFileSystem::Remove(std::string_view name) {
  auto path = Resolve(name);
  if (!path || *path == "/") return false;
  auto it = nodes_.find(*path);
  // A directory must be empty, or its children would stay in the map without a parent.
  if (it->second->is_directory) {
    std::vector<std::string> children;
    ListExact(*path, &children);
    if (!children.empty()) return false;
  }
  nodes_.erase(it);
  NameResolver::Forget(*path);
  return true;
}

// A directory that is not found gives the same empty result as an empty one; ListEntries tells
// them apart by its return value.
std::vector<std::string> MemoryFileSystem::List(std::string_view directory) {
  std::vector<std::string> names;
  ListEntries(directory, &names);
  return names;
}

bool MemoryFileSystem::ListEntries(std::string_view directory, std::vector<std::string>* names) {
  names->clear();
  auto path = Resolve(directory);
  return path && ListExact(*path, names);
}

}  // namespace quillon

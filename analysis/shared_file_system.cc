/*
 * Serializes calls to a file system by taking one mutex around each forwarded call, and swaps that
 * wrapper into a caller's pointer for a scope. Return values are built before the guard releases
 * the lock. The mutex is not recursive, so the inner file system must not call back into the
 * wrapper.
 */
#include "analysis/shared_file_system.h"

namespace quillon {

std::optional<std::string> SharedFileSystem::Resolve(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_.Resolve(name);
}

std::optional<std::string> SharedFileSystem::RealPath(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_.RealPath(name);
}

FileFacts SharedFileSystem::Stat(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_.Stat(name);
}

std::unique_ptr<InputFile> SharedFileSystem::OpenRead(std::string_view name, std::string* error) {
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_.OpenRead(name, error);
}

std::unique_ptr<OutputFile> SharedFileSystem::OpenWrite(std::string_view name, OpenMode mode,
                                                        std::string* error) {
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_.OpenWrite(name, mode, error);
}

bool SharedFileSystem::Remove(std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_.Remove(name);
}

bool SharedFileSystem::MakeDirectory(std::string_view name, std::string* error) {
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_.MakeDirectory(name, error);
}

std::vector<std::string> SharedFileSystem::List(std::string_view directory) {
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_.List(directory);
}

bool SharedFileSystem::ListEntries(std::string_view directory, std::vector<std::string>* names) {
  std::lock_guard<std::mutex> lock(mutex_);
  return inner_.ListEntries(directory, names);
}

void SharedFileSystem::ForgetCache() {
  std::lock_guard<std::mutex> lock(mutex_);
  inner_.ForgetCache();
}

// fs_ refers to the caller's pointer itself, so inner_ has to copy its value before the body
// overwrites it.
SharingFileSystem::SharingFileSystem(FileSystem*& fs) : fs_(fs), inner_(fs) {
  if (inner_ == nullptr) return;
  shared_ = std::make_unique<SharedFileSystem>(*inner_);
  fs_ = shared_.get();
}

// This body runs before shared_ is destroyed, so the caller's pointer is put back while the
// wrapper still exists. Nested instances on one pointer must end in reverse order.
SharingFileSystem::~SharingFileSystem() {
  if (inner_ != nullptr) fs_ = inner_;
}

}  // namespace quillon

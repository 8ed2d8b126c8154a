// The file entry of a library that a Declare statement names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillon {

struct Environment;
class FileSystem;
struct Session;

// The file-table index of the library (quotes already removed). A name without
// extension is looked for as .dll, .exe and .drv; the upper-cased result, or
// the name itself when nothing is found, is appended to the file table as a
// declared library unless an entry of exactly that name exists (the last one
// wins). Answers are cached per analysis.
int32_t LibraryFileIndex(Session& session, std::string_view library);

// Asks the file system what LibraryFileIndex would ask of it for the
// library, recording nothing: a reader ahead of the first pass's turns puts
// the answers in the analysis's cache of the disk, so the turn that records
// the Declare finds them there.
void WarmLibraryLookup(FileSystem& fs, const Environment& env, std::string_view project_file,
                       std::string_view library);

// WarmLibraryLookup on a thread of its own for each library handed to it
// (each name once), so no reader waits for a search along the path. The
// file system must serve several threads. Without a thread it does nothing.
class LibraryLookupWarmer {
 public:
  LibraryLookupWarmer(FileSystem& fs, const Environment& env, std::string project_file);
  ~LibraryLookupWarmer();
  LibraryLookupWarmer(const LibraryLookupWarmer&) = delete;
  LibraryLookupWarmer& operator=(const LibraryLookupWarmer&) = delete;
  // Any thread may call it.
  void Add(std::string_view library);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillon

// The file entry of a library that a Declare statement names.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
// The answers of the tables' library_lookups are taken where it has them.
int32_t LibraryFileIndex(Session& session, std::string_view library);

// The search LibraryFileIndex makes for a library, made ahead on a thread of
// its own for each library handed to it (each spelling once) while the first
// pass's readers read on: the turn that records the Declare takes the
// answer, which the same search of the same file system gives, rather than
// searching the path itself. The file system must serve several threads.
// Its thread starts with the first library; without one, each turn searches
// for itself.
class LibraryLookupWarmer {
 public:
  LibraryLookupWarmer(FileSystem& fs, const Environment& env, std::string project_file);
  ~LibraryLookupWarmer();
  LibraryLookupWarmer(const LibraryLookupWarmer&) = delete;
  LibraryLookupWarmer& operator=(const LibraryLookupWarmer&) = delete;
  // Any thread may call it.
  void Add(std::string_view library);
  // What the search found for the library (empty: nothing), once it is done;
  // nullopt before, or for a library never handed over.
  std::optional<std::string> Found(std::string_view library);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillon

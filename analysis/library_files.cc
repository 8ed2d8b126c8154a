// Library lookup for Declare statements, cached so a project with hundreds of
// Declares probes the file system once per library name.
#include "analysis/library_files.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "project/project_files.h"

namespace quillon {

namespace {

bool HasExtension(std::string_view name) {
  size_t slash = name.find_last_of("/\\:");
  size_t dot = name.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// The names a library is looked for under, in turn, until one is found.
template <typename Search>
std::string SearchLibrary(std::string_view library, const Search& search) {
  std::string found;
  if (HasExtension(library)) {
    found = search(library);
  } else {
    for (const char* extension : {".dll", ".exe", ".drv"}) {
      found = search(std::string(library) + extension);
      if (!found.empty()) break;
    }
  }
  return found;
}

std::string FindLibrary(Session& session, std::string_view library) {
  const std::string found = SearchLibrary(
      library, [&](std::string_view name) { return FindFile(session.Context(), name); });
  return ToUpper1252(found.empty() ? library : std::string_view(found));
}

}  // namespace

int32_t LibraryFileIndex(Session& session, std::string_view library) {
  FirstPassIndex& x = session.tables.first_pass_index;
  FileTable& files = session.files;
  // Keep the name map in step with the file table; start over when the table
  // was emptied or an indexed entry changed.
  if (x.files_seen > files.FileCount ||
      (x.files_seen > 0 && files[x.files_seen].Name != x.last_file_name)) {
    x.files.clear();
    x.files_seen = 0;
  }
  for (int32_t f = x.files_seen + 1; f <= files.FileCount; ++f) x.files[files[f].Name] = f;
  x.files_seen = files.FileCount;
  if (x.files_seen > 0) x.last_file_name = files[x.files_seen].Name;

  std::string resolved;
  auto cached = x.libraries.find(std::string(library));
  if (cached != x.libraries.end()) {
    resolved = cached->second;
  } else {
    // The warmer searched the same file system the same way.
    LibraryLookupWarmer* ahead = session.tables.library_lookups;
    std::optional<std::string> found = ahead != nullptr ? ahead->Found(library) : std::nullopt;
    resolved = found ? ToUpper1252(found->empty() ? library : std::string_view(*found))
                     : FindLibrary(session, library);
    x.libraries.emplace(std::string(library), resolved);
  }
  auto hit = x.files.find(resolved);
  if (hit != x.files.end() && hit->second <= files.FileCount && files[hit->second].Name == resolved)
    return hit->second;
  int32_t f = AddFile(session.Context(), resolved);
  if (f == 0) return 0;
  files[f].IsDeclaredLibrary = true;
  x.files[resolved] = f;
  x.files_seen = files.FileCount;
  x.last_file_name = files[x.files_seen].Name;
  return f;
}

struct LibraryLookupWarmer::State {
  FileSystem& fs;
  const Environment& env;
  const std::string project_file;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::string> waiting;           // guarded by mutex
  std::unordered_set<std::string> seen;      // guarded by mutex
  std::unordered_map<std::string, std::string> found;  // guarded by mutex
  bool quit = false;                         // guarded by mutex
  bool started = false;                      // guarded by mutex
  std::thread thread;                        // started under mutex

  State(FileSystem& f, const Environment& e, std::string p)
      : fs(f), env(e), project_file(std::move(p)) {}
  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return quit || !waiting.empty(); });
      if (quit) return;
      const std::string library = std::move(waiting.front());
      waiting.pop_front();
      lock.unlock();
      // Only a cache is at stake: a failure leaves the lookup to its turn.
      std::optional<std::string> answer;
      try {
        answer = SearchLibrary(library, [&](std::string_view name) {
          return SearchFile(fs, env, project_file, name);
        });
      } catch (const std::exception&) {
      }
      lock.lock();
      if (answer) found.emplace(library, std::move(*answer));
    }
  }
};

LibraryLookupWarmer::LibraryLookupWarmer(FileSystem& fs, const Environment& env,
                                         std::string project_file)
    : state_(std::make_unique<State>(fs, env, std::move(project_file))) {}

LibraryLookupWarmer::~LibraryLookupWarmer() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->quit = true;
  }
  state_->wake.notify_one();
  if (state_->thread.joinable()) state_->thread.join();
}

std::optional<std::string> LibraryLookupWarmer::Found(std::string_view library) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto it = state_->found.find(std::string(library));
  if (it == state_->found.end()) return std::nullopt;
  return it->second;
}

void LibraryLookupWarmer::Add(std::string_view library) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // The thread starts with the first library: most files declare none.
    if (!state_->started) {
      state_->started = true;
      try {
        state_->thread = std::thread([s = state_.get()] { s->Run(); });
      } catch (const std::exception&) {
      }
    }
    if (!state_->thread.joinable()) return;  // each turn searches for itself
    // Spelt otherwise, a name may find another file on a disk that tells
    // letter cases apart.
    if (!state_->seen.emplace(library).second) return;
    state_->waiting.emplace_back(library);
  }
  state_->wake.notify_one();
}

}  // namespace quillon

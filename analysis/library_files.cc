// Library lookup for Declare statements, cached so a project with hundreds of
// Declares probes the file system once per library name.
#include "analysis/library_files.h"

#include <string>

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

std::string FindLibrary(Session& session, std::string_view library) {
  std::string found;
  if (HasExtension(library)) {
    found = FindFile(session.Context(), library);
  } else {
    for (const char* extension : {".dll", ".exe", ".drv"}) {
      found = FindFile(session.Context(), std::string(library) + extension);
      if (!found.empty()) break;
    }
  }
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
    resolved = FindLibrary(session, library);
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

}  // namespace quillon

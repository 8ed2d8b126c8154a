// File table services: see project_files.h.
#include "project/project_files.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <type_traits>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "project/project_context.h"
#include "shell/paths.h"

namespace quillon {

namespace {

bool IsExistingFile(FileSystem& fs, const std::string& path) {
  FileFacts facts = fs.Stat(path);
  return facts.exists && !facts.is_directory;
}

// The capacity the messages speak of steps by 30; the vector under it at
// least doubles, so a project of many thousand files is not moved over every
// 30 entries. Short of memory for the doubling, the exact room will still do.
void ReserveFileEntries(std::vector<FileRecord>& entries, size_t needed) {
  if (entries.capacity() >= needed) return;
  try {
    entries.reserve(std::max(needed, 2 * entries.capacity()));
  } catch (const std::bad_alloc&) {
    entries.reserve(needed);
  }
}

// Growing moves the records; a copying fallback would copy every name and
// dependency list each time.
static_assert(std::is_nothrow_move_constructible_v<FileRecord>);

}  // namespace

std::string FileDateText(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::string FileSizeText(int64_t length) {
  return std::to_string((length + 512) / 1024) + " kB";
}

std::string FileListLine(const FileRecord& file) {
  return FileNamePart(file.Name) + "\t" + file.DateText + "\t" + file.SizeText;
}

int32_t AddFile(const ProjectContext& context, std::string_view name) {
  FileTable& table = context.files;
  int32_t index = table.FileCount + 1;
  if (index > table.FileCapacity) {
    try {
      ReserveFileEntries(table.entries, static_cast<size_t>(index) + 30 + 1);
      table.FileCapacity = index + 30;
    } catch (const std::bad_alloc&) {
      context.observer.ShowMessage(*context.platform.ui, "Out of memory",
                                   "Error adding new file " + std::string(TrimRight(name)),
                                   Icon::kExclamation, Buttons::kOk);
    }
  }
  try {
    table.entries.emplace_back();
  } catch (const std::bad_alloc&) {
    // Not even one more entry: a count past the table would corrupt every
    // later lookup, so the file is left out.
    return 0;
  }
  table.FileCount = index;
  FileRecord& file = table.entries[index];
  file.Name = std::string(name);

  FileFacts facts = context.platform.fs->Stat(name);
  if (facts.exists && !facts.is_directory) {
    file.Found = true;
    file.Length = facts.length;
    file.Modified = facts.modified;
    file.DateText = FileDateText(facts.modified.year, facts.modified.month, facts.modified.day);
    file.SizeText = FileSizeText(facts.length);
  } else if (EqualsNoCase(Trim(name), "KERNEL")) {
    file.DateText = "";
  } else {
    file.DateText = "Not found";
  }

  context.observer.FileListLine(index, FileListLine(file));
  context.observer.Counter(CounterId::kAllFiles, table.FileCount);
  return index;
}

bool IsMissingProjectFile(const FileRecord& file) { return !file.Found && !file.IsDeclaredLibrary; }

bool IsBasicFile(std::string_view name) {
  // The second row: companions of the files Visual Basic 5.0 added (user
  // controls, property pages, user documents, designers), control caches,
  // type libraries, and the project and group files themselves.
  static constexpr const char* kBinaryKinds[] = {
      "FRX", "MAK", "VBX", "OCX", "DLL", "EXE", "DRV", "286", "386", "RES",
      "CTX", "PGX", "DOX", "DSX", "DCA", "OCA", "TLB", "OLB", "VBP", "VBG"};
  std::string extension = ExtensionPart(name);
  for (const char* kind : kBinaryKinds) {
    if (EqualsNoCase(extension, kind)) return false;
  }
  return true;
}

std::string FindFile(const ProjectContext& context, std::string_view name) {
  auto& cache = context.files.find_cache;
  std::string key(name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string found = SearchFile(*context.platform.fs, context.platform.env,
                                 context.project.FileName, name);
  cache.emplace(std::move(key), found);
  return found;
}

std::string SearchFile(FileSystem& fs, const Environment& env, std::string_view project_file,
                       std::string_view name) {
  std::string found;
  auto probe = [&](const std::string& directory) {
    std::string candidate = FullPath(fs, env, directory, name);
    if (IsExistingFile(fs, candidate)) {
      found = candidate;
      return true;
    }
    return false;
  };
  if (!probe(DirectoryPart(project_file)) &&
      (env.windows_dir.empty() || !probe(env.windows_dir)) &&
      (env.system_dir.empty() || !probe(env.system_dir))) {
    for (const std::string& entry : env.path) {
      if (!entry.empty() && probe(entry)) break;
    }
  }
  return found;
}

}  // namespace quillon

// Telling an output path from the files of the project.
#include "report/project_file_guard.h"

#include <optional>
#include <vector>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace quillon {

namespace {

std::string Slashed(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

bool SamePath(std::string_view a, std::string_view b) {
  // Slashed swaps single characters and keeps the length, so paths of different size can be told
  // apart before any copy is made.
  return a.size() == b.size() && EqualsNoCase(Slashed(a), Slashed(b));
}

}  // namespace

std::string ProjectFileNamed(Session& session, std::string_view path) {
  // These point at the strings inside the session, which must not change during the search. The
  // project file comes first, then the files numbered from 1.
  std::vector<const std::string*> names;
  if (!session.project.FileName.empty()) names.push_back(&session.project.FileName);
  for (int32_t f = 1; f <= session.files.FileCount; ++f) names.push_back(&session.files[f].Name);
  for (const std::string* name : names) {
    // Spelling is compared first, so a match needs neither a file system nor an existing file.
    if (SamePath(*name, path)) return *name;
  }
  // Another spelling of an existing file: a link, "..", a mapped drive.
  FileSystem* fs = session.platform.fs;
  // Without a file system, or when the path does not resolve, the spelling was the only test and
  // the answer is empty.
  const std::optional<std::string> real = fs ? fs->RealPath(path) : std::nullopt;
  if (!real) return "";
  for (const std::string* name : names) {
    // Both sides are resolved before they are compared, so a link on either side is seen through.
    // The name returned is the one the session holds, not the resolved path.
    const std::optional<std::string> other = fs->RealPath(*name);
    if (other && SamePath(*other, *real)) return *name;
  }
  return "";
}

std::string ProjectFileRefusal(std::string_view path) {
  return std::string(path) +
         " is a file of the project. Reports are not written into it; choose another file.";
}

}  // namespace quillon

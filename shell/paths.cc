// Path and word helpers: see paths.h.
#include "shell/paths.h"

#include <optional>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/native_paths.h"
#include "platform/platform.h"

namespace quillon {

namespace {

// Builds absolute upper-case paths from names with either separator and cuts paths and text into
// pieces. FullPath takes a root and a stack of components from the start directory or from the
// name's own root, applies the name's components, and joins the result with "/". SplitPath does
// the cutting for the small functions that return a single part. Most of the work is on text
// alone; only FolderOnDisk and the AddBackslash overload taking a FileSystem ask the disk.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasDrive(std::string_view name) {
  unsigned char c = name.size() >= 2 ? static_cast<unsigned char>(name[0]) : 0;
  return name.size() >= 2 && name[1] == ':' &&
         ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

// The length of the UNC root ("\\SERVER\SHARE") a name starts with, 0 when
// it has none.
size_t UncRootLength(std::string_view name) {
  // A third separator rules out a UNC name, so "///X" counts as an ordinary rooted path.
  if (!kUncPaths || name.size() < 3 || !IsSeparator(name[0]) || !IsSeparator(name[1]) ||
      IsSeparator(name[2]))
    return 0;
  // For "\\SRV\DATA\X" the server ends at 5, the share runs from 6 to 10, and 10 is returned,
  // leaving "\X" for the caller.
  size_t i = 2;
  while (i < name.size() && !IsSeparator(name[i])) ++i;  // the server
  if (i < name.size()) ++i;
  while (i < name.size() && !IsSeparator(name[i])) ++i;  // the share
  return i;
}

// A UNC root with "/" separators, as the program builds paths.
std::string UncRoot(std::string_view name, size_t length) {
  std::string root(name.substr(0, length));
  for (char& c : root) {
    if (c == '\\') c = '/';
  }
  return root;
}

// Upper case of one component. A component that is valid UTF-8 beyond ASCII
// came from the disk (the project's own folder), so only its ASCII letters
// are raised: raising its bytes as code page 1252 would break the encoding
// and the file system could no longer match it.
void AppendUpper(std::string& out, std::string_view component) {
  bool plain = true;
  for (char c : component) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      plain = false;
      break;
    }
  }
  if (plain || !IsValidUtf8(component)) {
    for (char c : component) out += static_cast<char>(Upper1252(static_cast<unsigned char>(c)));
    return;
  }
  // Bytes of a multi-byte UTF-8 character are 0x80 or above, outside a..z, so they pass through
  // unchanged.
  for (char c : component) out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Root ("/" or "C:") and the components of an absolute start directory.
void SplitStart(std::string_view start, std::string* root, std::vector<std::string_view>* parts) {
  if (HasDrive(start)) {
    *root = std::string(start.substr(0, 2));
    start.remove_prefix(2);
  } else if (size_t unc = UncRootLength(start)) {
    *root = UncRoot(start, unc);
    start.remove_prefix(unc);
  } else {
    *root = "";
  }
  size_t i = 0;
  while (i < start.size()) {
    size_t j = i;
    while (j < start.size() && !IsSeparator(start[j])) ++j;
    std::string_view c = start.substr(i, j - i);
    // A ".." at the root has nothing to remove and is dropped; doubled separators give empty
    // components, which are skipped.
    if (c == "..") {
      if (!parts->empty()) parts->pop_back();
    } else if (!c.empty() && c != ".") {
      parts->push_back(c);
    }
    i = j + 1;
  }
}

}  // namespace

// With directory "C:\PROJ\SUB" and name "..\main.bas", the stack is PROJ, SUB; ".." removes SUB,
// and the result is "C:/PROJ/MAIN.BAS".
std::string FullPath(FileSystem& /*fs*/, const Environment& env, std::string_view directory,
                     std::string_view name) {
  std::string root;
  std::vector<std::string_view> parts;
  // Declared out here because parts holds views into it: inside the branch below, the text would
  // be gone before the components are joined.
  std::string start_storage;
  if (HasDrive(name)) {
    // The current directory of another drive is unknown here: its root it is.
    root = std::string(name.substr(0, 2));
    name.remove_prefix(2);
  } else if (size_t unc = UncRootLength(name)) {
    root = UncRoot(name, unc);
    name.remove_prefix(unc);
  } else {
    std::string_view start = directory.empty() ? std::string_view(env.current_dir) : directory;
    if (!HasDrive(start) && (start.empty() || !IsSeparator(start[0]))) {
      // A relative start directory is taken from the current directory.
      start_storage = AddBackslash(env.current_dir.empty() ? "/" : env.current_dir);
      start_storage += start;
      start = start_storage;
    }
    SplitStart(start, &root, &parts);
  }
  // A leading separator drops the start directory's components but keeps its root: "\B" from
  // "C:/A" gives "C:/B".
  if (!name.empty() && IsSeparator(name[0])) parts.clear();
  size_t i = 0;
  while (i < name.size()) {
    size_t j = i;
    while (j < name.size() && !IsSeparator(name[j])) ++j;
    std::string_view c = name.substr(i, j - i);
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!c.empty() && c != ".") {
      parts.push_back(c);
    }
    i = j + 1;
  }
  std::string out;
  AppendUpper(out, root);
  out += '/';
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k) out += '/';
    AppendUpper(out, parts[k]);
  }
  return out;
}

std::string AddBackslash(std::string_view directory) {
  if (directory.empty()) return "";
  char last = directory.back();
  if (last == ':' || IsSeparator(last)) return std::string(directory);
  std::string out(directory);
  out += '/';
  return out;
}

std::string AddBackslash(FileSystem& fs, std::string_view directory) {
  if (directory.empty()) return "";
  char last = directory.back();
  if (last == ':' || IsSeparator(last)) return std::string(directory);
  // Asked only when no separator ends the name. A name that does not exist is taken as a
  // directory.
  FileFacts facts = fs.Stat(directory);
  if (facts.exists && !facts.is_directory) return AddBackslash(DirectoryPart(directory));
  return AddBackslash(directory);
}

bool SplitPath(std::string_view path, PathParts* parts) {
  *parts = PathParts{};
  if (path.empty()) return false;
  if (HasDrive(path)) {
    parts->drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  size_t slash = path.find_last_of("/\\");
  std::string_view file = path;
  if (slash != std::string_view::npos) {
    std::string_view dir = path.substr(0, slash);
    // Cutting at a slash in first position would leave nothing, so the separator itself is kept as
    // the root directory.
    parts->directory = std::string(dir.empty() ? path.substr(0, 1) : dir);
    file = path.substr(slash + 1);
  }
  parts->file_name = std::string(file);
  // Searching the file name alone ignores dots in folders. The last dot counts: "A.B.FRM" gives
  // base "A.B" and extension "FRM".
  size_t dot = file.find_last_of('.');
  if (dot == std::string_view::npos) {
    parts->base_name = std::string(file);
  } else {
    parts->base_name = std::string(file.substr(0, dot));
    parts->extension = std::string(file.substr(dot + 1));
  }
  return true;
}

// An empty path gives an empty string, since SplitPath clears the parts before it returns false.
std::string DirectoryPart(std::string_view path) {
  PathParts p;
  SplitPath(path, &p);
  return p.drive + p.directory;
}

std::string FolderOnDisk(FileSystem& fs, std::string_view path) {
  if (path.empty()) return "";
  // Resolve may find nothing, and what it finds may not be a directory; both cases end as an empty
  // string.
  std::optional<std::string> real = fs.Resolve(DirectoryPart(path));
  if (!real || !fs.Stat(*real).is_directory) return "";
  return *real;
}

std::string FileNamePart(std::string_view path) {
  PathParts p;
  SplitPath(path, &p);
  return p.file_name;
}

std::string ExtensionPart(std::string_view path) {
  PathParts p;
  SplitPath(path, &p);
  return p.extension;
}

std::string BaseNamePart(std::string_view path) {
  PathParts p;
  SplitPath(path, &p);
  return p.base_name;
}

// Shortens the caller's text, so repeated calls walk through it until it is empty: "well-known"
// gives "well-", then "known". The ending character stays with the word, so joining the pieces
// restores the text.
std::string NextWord(std::string& text) {
  size_t k = text.find_first_of(" \n-");
  std::string word;
  if (k == std::string::npos) {
    word.swap(text);
    text.clear();
  } else {
    word = text.substr(0, k + 1);
    text.erase(0, k + 1);
  }
  return word;
}

std::string ChangeExtension(std::string_view name, std::string_view extension) {
  // Guards against a dot in a folder name: in "C:/A.B/MAIN" the last dot is at 4, before the slash
  // at 6, so the extension is appended. Pass extension without its dot.
  size_t slash = name.find_last_of("/\\:");
  size_t dot = name.find_last_of('.');
  std::string out(name);
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    out.resize(dot);
  out += '.';
  out += extension;
  return out;
}

}  // namespace quillon

// Path and word helpers shared by start-up and the project loader. Names
// arrive DOS-style (either separator, any letter case); the paths this
// program builds are absolute, upper case and use "/" separators, and the
// file system maps them case-insensitively onto the real files.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

class FileSystem;
struct Environment;

// The absolute, upper-case path of name taken relative to directory (the
// current directory when directory is empty). A name on a drive ("C:\X")
// starts at that drive's root and keeps the drive, which the file system
// maps when it knows the drive and otherwise never finds.
std::string FullPath(FileSystem& fs, const Environment& env, std::string_view directory,
                     std::string_view name);

// The directory with one trailing separator: unchanged when empty or ending
// in ":", "/" or "\"; else with "/" appended.
std::string AddBackslash(std::string_view directory);
// As above, but a name of an existing file gives the file's directory.
std::string AddBackslash(FileSystem& fs, std::string_view directory);

struct PathParts {
  std::string drive;      // "C:" or empty
  std::string directory;  // without trailing separator, except a root ("/")
  std::string file_name;  // with extension
  std::string base_name;  // without extension
  std::string extension;  // without the dot
};
// False only for an empty path.
bool SplitPath(std::string_view path, PathParts* parts);
// Drive and directory of a path: what a name in the same folder is relative to.
std::string DirectoryPart(std::string_view path);
std::string FileNamePart(std::string_view path);
std::string ExtensionPart(std::string_view path);
std::string BaseNamePart(std::string_view path);

// The folder of a path as the disk spells it, for a file dialog to open in
// (the tables keep paths in upper case). Empty when there is no such folder.
std::string FolderOnDisk(FileSystem& fs, std::string_view path);

// Removes and returns the first word of text together with the blank, line
// feed or hyphen that ends it; the whole text when it has none.
std::string NextWord(std::string& text);

// The name with its extension replaced (appended when it has none).
std::string ChangeExtension(std::string_view name, std::string_view extension);

}  // namespace quillon

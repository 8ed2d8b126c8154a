// File-level services of the project loader: appending files to the file
// table and its list line, telling Basic source from binary companions, and
// searching files the way Windows searches libraries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

struct FileRecord;
struct Environment;
class FileSystem;
struct ProjectContext;

// Appends a file with its date and size texts, sends its file-list line and
// the "AllFiles" counter to the observer. The new index, or 0 when the table
// could not hold another entry at all (after the "Error adding new file "
// message).
int32_t AddFile(const ProjectContext& context, std::string_view name);

// A file the project names (not a library a Declare names) that was not on
// the disk when it was added: it cannot be analysed.
bool IsMissingProjectFile(const FileRecord& file);

// The main window's file-list line of an entry: name without directory, TAB,
// date text, TAB, size text.
std::string FileListLine(const FileRecord& file);

// False for the binary companion kinds (FRX, MAK, VBX, OCX, DLL, EXE, DRV,
// 286, 386, RES; CTX, PGX, DOX, DSX, DCA, OCA, TLB, OLB, VBP, VBG), true
// for every other extension and for none.
bool IsBasicFile(std::string_view name);

// The full path of the first existing file of that name relative to the
// project's directory, the Windows directory, the system directory and each
// PATH entry; empty when there is none. Answers are kept for the analysis.
std::string FindFile(const ProjectContext& context, std::string_view name);

// The same search without the analysis's answers, for the project file
// named: it writes nothing, so any thread may ask (the file system allowing).
std::string SearchFile(FileSystem& fs, const Environment& env, std::string_view project_file,
                       std::string_view name);

// "yyyy-mm-dd"; "n kB" with the length in kilobytes rounded to the nearest.
std::string FileDateText(int year, int month, int day);
std::string FileSizeText(int64_t length);

}  // namespace quillon

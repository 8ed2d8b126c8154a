// File services the engine uses. Names given to these calls may be DOS-style
// (`\` or `/` separators, any letter case, code page 1252 bytes); `Resolve`
// maps such a name to the file that really exists on disk.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// A local calendar date and time, as a file's modification stamp.
struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

struct FileFacts {
  bool exists = false;
  bool is_directory = false;
  int64_t length = 0;
  DateTime modified;
};

// Sequential reading with seeking by byte offset.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to n bytes; returns the count read, 0 at the end, -1 on error.
  virtual int64_t Read(char* buffer, int64_t n) = 0;
  virtual bool Seek(int64_t position) = 0;
  virtual int64_t Length() = 0;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual bool Write(std::string_view bytes) = 0;
  // Current length; writing continues at `position` after SeekWrite.
  virtual int64_t Length() = 0;
  virtual bool SeekWrite(int64_t position) = 0;
  virtual bool Close() = 0;
};

// kTruncate empties the file; kAppend keeps it and writes at its end;
// kUpdate keeps it and writes from its start (SeekWrite to rewrite a tail).
// Each mode creates a missing file.
enum class OpenMode { kTruncate, kAppend, kUpdate };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The real path of an existing file or directory named DOS-style: the exact
  // name first, then a case-insensitive match per component. Empty when none.
  virtual std::optional<std::string> Resolve(std::string_view name) = 0;

  // The path of the file Resolve finds with every symbolic link followed, so
  // that two names of one file compare equal. Empty when there is none; a
  // file system without links answers as Resolve does.
  virtual std::optional<std::string> RealPath(std::string_view name) { return Resolve(name); }

  // Facts of the file Resolve finds; `exists` false when there is none.
  virtual FileFacts Stat(std::string_view name) = 0;

  // Opens the file Resolve finds. On failure returns null and sets *error to
  // the platform's error text.
  virtual std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) = 0;

  // Opens for writing; an existing file is found as Resolve finds it, a new
  // one is created under the name with its directories resolved.
  virtual std::unique_ptr<OutputFile> OpenWrite(std::string_view name, OpenMode mode,
                                                std::string* error) = 0;

  // Kept for the picture list, which deletes the temporary picture files it
  // made.
  virtual bool Remove(std::string_view name) = 0;

  // Makes the directory (its parent must exist), or finds it made; an
  // existing one is found as Resolve finds it. False, with *error set, when
  // there is none afterwards. A file system that holds no directories of
  // its own making says so.
  virtual bool MakeDirectory(std::string_view name, std::string* error) {
    (void)name;
    if (error) *error = "Cannot create directories";
    return false;
  }

  // Names (without directory) of the entries of a directory; empty on error.
  virtual std::vector<std::string> List(std::string_view directory) = 0;

  // The same into *names, telling an empty directory (true) from one that
  // cannot be listed (false). A file system that cannot tell answers false
  // for both.
  virtual bool ListEntries(std::string_view directory, std::vector<std::string>* names) {
    *names = List(directory);
    return !names->empty();
  }

  // Forgets cached directory listings (after the program itself wrote files).
  virtual void ForgetCache() = 0;
};

// Reads a whole file; false (with *error set) when it cannot be read.
bool ReadWholeFile(FileSystem& fs, std::string_view name, std::string* contents,
                   std::string* error);

}  // namespace quillon

// Disk files through the wide-character Windows calls, buffered as the
// POSIX implementation is, so that reading a source file byte-range by
// byte-range stays cheap.
#include "platform/windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/buffered_input.h"
#include "platform/buffered_output.h"
#include "platform/codepage.h"
#include "platform/windows_text.h"

namespace quillon {

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The first call returns the size with the closing NUL, the second the length without it. The
// second can still fail to fit if the working directory changes in between, which gives an empty
// result like any other failure. Nothing here checks that the file exists.
std::wstring FullWidePath(const std::wstring& name) {
  DWORD n = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(name.c_str(), n, full.data(), nullptr);
  if (n == 0 || n >= full.size()) return {};
  full.resize(n);
  return full;
}

// A full path as the calls take it however long it is: past MAX_PATH only
// in the "\\?\" form, which the calls take as it is, so "\" must separate
// its components and no "." or ".." be left (GetFullPathNameW has seen to
// that).
std::wstring Long(const std::wstring& full) {
  // MAX_PATH is 260, so a path of 247 characters goes out unchanged and one of 248 is given the
  // prefix.
  if (full.size() < MAX_PATH - 12) return full;  // 12: the room CreateDirectoryW keeps
  std::wstring path = full;
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  // "C:\X" becomes "\\?\C:\X". A share loses its two leading backslashes first: "\\SERVER\SHARE\X"
  // becomes "\\?\UNC\SERVER\SHARE\X". A path that already has the prefix matches neither case and
  // is returned as it came.
  if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return L"\\\\?\\" + path;
  if (path.rfind(L"\\\\", 0) == 0 && path.rfind(L"\\\\?\\", 0) != 0)
    return L"\\\\?\\UNC\\" + path.substr(2);
  return full;
}

// Length of the root of a full path: "C:\" or "\\SERVER\SHARE\".
size_t RootLength(const std::wstring& full) {
  if (full.size() >= 3 && full[1] == L':' && IsSeparator(full[2])) return 3;
  if (full.size() >= 2 && IsSeparator(full[0]) && IsSeparator(full[1])) {
    // In "\\SERVER\SHARE\X" the separators after the server and the share are at 8 and 14, so the
    // root is 15 long. Where either is missing, the whole path is root.
    size_t server = full.find_first_of(L"\\/", 2);
    if (server == std::wstring::npos) return full.size();
    size_t share = full.find_first_of(L"\\/", server + 1);
    return share == std::wstring::npos ? full.size() : share + 1;
  }
  return 0;
}

// The full path with each component after the root as the disk spells it
// (its case, the long name of a short alias). Empty when a component does
// not exist.
std::wstring DiskSpelling(const std::wstring& full) {
  size_t root = RootLength(full);
  std::wstring out = full.substr(0, root);
  // A drive letter has no directory entry to take its spelling from, so it is raised to upper case
  // by hand; 32 is the ASCII distance between the cases.
  if (root == 3 && out[0] >= L'a' && out[0] <= L'z') out[0] = static_cast<wchar_t>(out[0] - 32);
  size_t i = root;
  while (i < full.size()) {
    size_t j = full.find_first_of(L"\\/", i);
    if (j == std::wstring::npos) j = full.size();
    std::wstring component = full.substr(i, j - i);
    i = j + 1;
    // Doubled and trailing separators yield empty components, which are skipped.
    if (component.empty()) continue;
    // A root such as "C:\" already ends in a separator; a component just added does not.
    if (!out.empty() && !IsSeparator(out.back())) out += L'\\';
    WIN32_FIND_DATAW found;
    // Each component is looked up beneath the part already respelled. The entry found carries the
    // long name even when the search was for its short alias, so "PROGRA~1" is replaced as well as
    // wrong case.
    HANDLE h = FindFirstFileExW(Long(out + component).c_str(), FindExInfoBasic, &found,
                                FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return {};
    FindClose(h);
    out += found.cFileName;
  }
  return out;
}

// A name with a NUL or a wildcard names no file here: the calls would end
// it early or match patterns. Nor does a device path ("\\.\CON").
bool IsPlainName(std::string_view name) {
  // The length 3 is needed because the set begins with a NUL; as a plain C string it would be
  // empty and match nothing.
  if (name.empty() || name.find_first_of(std::string_view("\0*?", 3)) != std::string_view::npos)
    return false;
  return name.substr(0, 4) != "\\\\.\\" && name.substr(0, 4) != "//./";
}

// The long form of a path ("\\?\C:\X", "\\?\UNC\SERVER\SHARE\X") as
// the plain path it stands for, which the calls are given (in the long form
// again where it is long: Long).
std::string_view WithoutLongPrefix(std::string_view name, std::string* storage) {
  if (name.substr(0, 4) != "\\\\?\\" && name.substr(0, 4) != "//?/") return name;
  std::string_view rest = name.substr(4);
  if (rest.size() >= 4 && EqualsNoCase(rest.substr(0, 3), "UNC") &&
      (rest[3] == '\\' || rest[3] == '/')) {
    *storage = "\\\\" + std::string(rest.substr(4));
    // This view leads into storage, the others into name itself, so the caller must keep both for
    // as long as it uses the result.
    return *storage;
  }
  return rest;
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
unsigned long long Ticks(const FILETIME& t) {
  return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// Owns the handle from construction on and closes it when destroyed. The buffering is the base
// class's; this class supplies the raw calls.
class WindowsInput : public BufferedInput {
 public:
  explicit WindowsInput(HANDLE h) : h_(h) {}
  ~WindowsInput() override { CloseHandle(h_); }

  int64_t Length() override {
    LARGE_INTEGER size;
    return GetFileSizeEx(h_, &size) ? size.QuadPart : -1;
  }

 protected:
  int64_t RawRead(char* to, int64_t n) override {
    // ReadFile takes a 32-bit count, and a larger request would lose its upper bits in the cast.
    // Capped at 1 GiB, it comes back short instead, and the return value says by how much. At the
    // end of the file that value is 0, on failure -1.
    DWORD want = static_cast<DWORD>(std::min<int64_t>(n, 1 << 30));
    DWORD got = 0;
    if (!ReadFile(h_, to, want, &got, nullptr)) return -1;
    return got;
  }
  bool RawSeek(int64_t position) override {
    LARGE_INTEGER to;
    to.QuadPart = position;
    return SetFilePointerEx(h_, to, nullptr, FILE_BEGIN);
  }

 private:
  HANDLE h_;
};

class WindowsOutput : public BufferedOutput {
 public:
  WindowsOutput(HANDLE h, int64_t position) : BufferedOutput(position), h_(h) {}
  // Closing has to happen here: once the base destructor runs, the RawClose of this class can no
  // longer be reached.
  ~WindowsOutput() override { Close(); }

 protected:
  // Each write brings its own position and seeks there first, so nothing depends on where the
  // handle's pointer was left. As with reading, fewer bytes than asked may be written, and the
  // count tells.
  int64_t RawWriteAt(const char* bytes, int64_t n, int64_t position) override {
    LARGE_INTEGER to;
    to.QuadPart = position;
    if (!SetFilePointerEx(h_, to, nullptr, FILE_BEGIN)) return -1;
    const DWORD want = static_cast<DWORD>(std::min<int64_t>(n, 1 << 30));
    DWORD wrote = 0;
    if (!WriteFile(h_, bytes, want, &wrote, nullptr)) return -1;
    return wrote;
  }
  int64_t RawLength() override {
    LARGE_INTEGER size;
    return GetFileSizeEx(h_, &size) ? size.QuadPart : -1;
  }
  bool RawClose() override { return CloseHandle(h_) != 0; }

 private:
  HANDLE h_;
};

}  // namespace

WindowsFileSystem::WindowsFileSystem() {
  // Each letter stands for its own drive, as 'C' for "C:/", with the "/" separators that Find also
  // uses when it asks the resolver.
  for (char letter = 'A'; letter <= 'Z'; ++letter) MapDrive(letter, std::string(1, letter) + ":/");
}

// The way from a caller's name to a path on disk: strip the long prefix, refuse names that are not
// plain, make the path full, check that it exists, then respell it. Since empty means "no such
// file", a refused name looks to callers like a missing one.
std::wstring WindowsFileSystem::Find(std::string_view name) {
  std::string storage;
  name = WithoutLongPrefix(name, &storage);
  if (!IsPlainName(name)) return {};
  std::wstring full = FullWidePath(WideFileName(name));
  if (full.empty()) return {};
  if (GetFileAttributesW(Long(full).c_str()) == INVALID_FILE_ATTRIBUTES) {
    // Without a "~" the name cannot be such a generated alias, so an ordinary missing file is
    // spared the search through long names.
    if (name.find('~') == std::string_view::npos) return {};
    auto found = NameResolver::Resolve(ForwardSlashes(Utf8FromWide(full)), "");
    if (!found) return {};
    full = FullWidePath(WideFromUtf8(*found));
  }
  std::wstring spelled = DiskSpelling(full);
  // The respelling can fail although the file is there, for instance where a parent folder may not
  // be listed. The path as typed still works then.
  return spelled.empty() ? full : spelled;
}

// Takes the path as it stands. Going through Find instead could lead back into the resolver.
bool WindowsFileSystem::ExistsExact(const std::string& path) {
  return GetFileAttributesW(Long(WideFromUtf8(path)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WindowsFileSystem::IsDirectoryExact(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Long(WideFromUtf8(path)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Adds to names without clearing it, in whatever order the file system yields the entries. False
// means that the search could not be started.
bool WindowsFileSystem::ListExact(const std::string& directory, std::vector<std::string>* names) {
  std::wstring pattern = WideFromUtf8(directory);
  // back() on the next line needs at least one character.
  if (pattern.empty()) return false;
  if (!IsSeparator(pattern.back())) pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileExW(Long(pattern).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                              nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    std::wstring_view entry = found.cFileName;
    if (entry != L"." && entry != L"..") names->push_back(Utf8FromWide(entry));
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return true;
}

// Takes the value apart again as Ticks put it together. The conversion goes through SYSTEMTIME
// because FileTimeToLocalFileTime applies today's offset: a file saved in July would show another
// hour when looked at in January. A time that cannot be converted gives a default DateTime.
DateTime LocalDateTime(unsigned long long file_time) {
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(file_time);
  ft.dwHighDateTime = static_cast<DWORD>(file_time >> 32);
  SYSTEMTIME utc, local;
  if (!FileTimeToSystemTime(&ft, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
    return {};
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

std::optional<std::string> WindowsFileSystem::Resolve(std::string_view name) {
  std::wstring path = Find(name);
  if (path.empty()) return std::nullopt;
  return ForwardSlashes(Utf8FromWide(path));
}

// Access 0 is enough to ask for the path and asks for no right to the contents, and the backup
// flag is what lets a directory be opened. If the opening or the query fails, the spelling from
// Find is the answer.
std::optional<std::string> WindowsFileSystem::RealPath(std::string_view name) {
  std::wstring path = Find(name);
  if (path.empty()) return std::nullopt;
  // The final path follows links and junctions, so two names of one file
  // compare equal.
  HANDLE h = CreateFileW(Long(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    wchar_t buffer[32768];
    DWORD n = GetFinalPathNameByHandleW(h, buffer, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(h);
    // A count of 32768 or more would be the size needed, with no usable path in the buffer.
    if (n > 0 && n < 32768) {
      std::wstring final_path(buffer, n);
      // The UNC form must be tested first, because it also begins with the shorter prefix.
      // "\\?\UNC\SERVER\SHARE\X" loses 8 characters and gets two backslashes back; "\\?\C:\X" just
      // loses 4.
      if (final_path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        final_path = L"\\\\" + final_path.substr(8);
      } else if (final_path.rfind(L"\\\\?\\", 0) == 0) {
        final_path = final_path.substr(4);
      }
      path = final_path;
    }
  }
  return ForwardSlashes(Utf8FromWide(path));
}

FileFacts WindowsFileSystem::Stat(std::string_view name) {
  FileFacts facts;
  std::wstring path = Find(name);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExW(Long(path).c_str(), GetFileExInfoStandard, &data))
    return facts;
  facts.exists = true;
  facts.is_directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // The size comes in two 32-bit halves: high 1 and low 1073741824 make 5368709120 bytes, or 5
  // GiB. A directory is reported with length 0.
  facts.length = facts.is_directory ? 0
                                    : static_cast<int64_t>(
                                          (static_cast<uint64_t>(data.nFileSizeHigh) << 32) |
                                          data.nFileSizeLow);
  facts.modified = LocalDateTime(Ticks(data.ftLastWriteTime));
  return facts;
}

std::unique_ptr<InputFile> WindowsFileSystem::OpenRead(std::string_view name, std::string* error) {
  std::wstring path = Find(name);
  if (path.empty()) {
    if (error) *error = WindowsErrorText(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // CreateFileW would refuse a directory with a mere "access denied", so it is recognized first
  // and named in the message.
  DWORD attributes = GetFileAttributesW(Long(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (error) *error = "Is a directory";
    return nullptr;
  }
  // Sharing everything lets other programs go on writing, renaming or deleting the file while it
  // is being read.
  HANDLE h = CreateFileW(Long(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    if (error) *error = WindowsErrorText(GetLastError());
    return nullptr;
  }
  // A device (CON, a pipe) would wait for input or never end: only disk
  // files are read.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    // No WindowsInput owns the handle yet, so it must be closed by hand on this way out.
    CloseHandle(h);
    if (error) *error = "Not a regular file";
    return nullptr;
  }
  return std::make_unique<WindowsInput>(h);
}

std::unique_ptr<OutputFile> WindowsFileSystem::OpenWrite(std::string_view name, OpenMode mode,
                                                         std::string* error) {
  std::string storage;
  name = WithoutLongPrefix(name, &storage);
  // Find knows only what exists. A file already there is opened under the disk's spelling,
  // whatever case or alias the caller used.
  std::wstring path = Find(name);
  // An empty path can also mean that Find refused the name, so it is tested again before anything
  // is created under it.
  if (path.empty() && IsPlainName(name)) {
    // A new file: its directory must exist; the name is created as given.
    size_t slash = name.find_last_of("/\\");
    // "C:/Sub Dir/new.txt" splits into the folder "C:/Sub Dir" and "new.txt". A name that ends in
    // a separator leaves this part empty and is turned down below.
    std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    std::wstring directory;
    if (slash == std::string_view::npos) {
      directory = FullWidePath(L".");
    } else if (slash == 0 || (slash == 2 && name[1] == ':')) {
      // The separator stays with a root: "C:" without it would mean the drive's current directory.
      directory = FullWidePath(WideFileName(name.substr(0, slash + 1)));
    } else {
      // Find lets the folder be given in any case or by its alias, even though the file itself is
      // new.
      directory = Find(name.substr(0, slash));
    }
    DWORD attributes = directory.empty() ? INVALID_FILE_ATTRIBUTES
                                         : GetFileAttributesW(Long(directory).c_str());
    if (!last.empty() && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      if (!IsSeparator(directory.back())) directory += L'\\';
      path = directory + WideFileName(last);
    }
  }
  if (path.empty()) {
    if (error) *error = WindowsErrorText(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  // Others may read the file meanwhile but not open it for writing. CREATE_ALWAYS empties an
  // existing file; OPEN_ALWAYS, for the other modes, keeps its contents and creates it when
  // missing.
  HANDLE h = CreateFileW(Long(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         mode == OpenMode::kTruncate ? CREATE_ALWAYS : OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    if (error) *error = WindowsErrorText(GetLastError());
    return nullptr;
  }
  int64_t position = 0;
  if (mode == OpenMode::kAppend) {
    // Without the length, appending would overwrite the file from its start.
    LARGE_INTEGER size;
    if (!GetFileSizeEx(h, &size)) {
      // Read before CloseHandle, which may set another error code.
      const DWORD code = GetLastError();
      CloseHandle(h);
      if (error) *error = WindowsErrorText(code);
      return nullptr;
    }
    // Appending to a file of 6 bytes starts at 6; the other modes start at 0.
    position = size.QuadPart;
  }
  // A new name may change what a short alias stands for.
  NameResolver::ForgetCache();
  return std::make_unique<WindowsOutput>(h, position);
}

bool WindowsFileSystem::Remove(std::string_view name) {
  std::wstring path = Find(name);
  if (path.empty()) return false;
  // The cache is dropped before the attempt, so a failed removal clears it too.
  NameResolver::ForgetCache();
  DWORD attributes = GetFileAttributesW(Long(path).c_str());
  // RemoveDirectoryW takes only an empty directory; one with files in it stays, and the result is
  // false.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return RemoveDirectoryW(Long(path).c_str()) != 0;
  return DeleteFileW(Long(path).c_str()) != 0;
}

// A missing directory, a plain file and an empty directory all give an empty list, so callers who
// must tell them apart need Stat.
std::vector<std::string> WindowsFileSystem::List(std::string_view directory) {
  std::vector<std::string> names;
  std::wstring path = Find(directory);
  if (!path.empty()) ListExact(Utf8FromWide(path), &names);
  return names;
}

}  // namespace quillon

// Profile files through the wide-character Windows calls.
#include <windows.h>

#include <string_view>

#include "platform/profile_io.h"
#include "platform/windows_text.h"

namespace quillon {

namespace {

// Works from the leaf up: an existing path ends the recursion, true for a directory and false for
// a plain file, and a missing one has its parent made first. For "C:\a\b" with neither present,
// the last slash is at 4, so "C:\a" is handled first; its slash is at 2 after a colon, so the
// recursion stops there and both are created in turn.
bool MakeDirectories(const std::wstring& dir) {
  if (dir.empty()) return true;
  DWORD attributes = GetFileAttributesW(dir.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  size_t slash = dir.find_last_of(L"\\/");
  // A root ("C:", "\\SERVER\SHARE") is not made.
  if (slash != std::wstring::npos && slash > 0 && !(slash == 2 && dir[1] == L':') &&
      !MakeDirectories(dir.substr(0, slash)))
    return false;
  // Another process may create the directory between the attribute check and this call, so
  // "already exists" counts as success.
  return CreateDirectoryW(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool Fail(std::string* error, DWORD code) {
  if (error) *error = WindowsErrorText(code);
  return false;
}

}  // namespace

// A missing file returns false with an empty error, which lets the caller tell "no profile yet"
// from a real failure. contents is cleared after the open succeeds, so a failed open leaves it as
// it was.
bool ReadProfileBytes(const std::string& path, std::string* contents, std::string* error) {
  HANDLE h = CreateFileW(WideFileName(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (error) {
      *error = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                   ? ""
                   : WindowsErrorText(code);
    }
    return false;
  }
  contents->clear();
  char buffer[16384];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) contents->append(buffer, got);
  CloseHandle(h);
  return true;
}

// Opening the file and asking for its final path resolves links, so a later replacement can hit
// the real file and not the link. Access 0 asks for no read or write right. A file that can't be
// opened, such as one not yet made, keeps the name given.
std::string ProfileTarget(const std::string& file) {
  HANDLE h = CreateFileW(WideFileName(file).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return file;
  wchar_t buffer[32768];
  DWORD n = GetFinalPathNameByHandleW(h, buffer, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(h);
  // On success n leaves out the terminator; when the buffer is too small it is the size needed, so
  // n at or above 32768 means there is no usable path.
  if (n == 0 || n >= 32768) return file;
  std::wstring path(buffer, n);
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    // "\\?\UNC\SERVER\SHARE\x" loses its first 8 characters and gets "\\" back, giving
    // "\\SERVER\SHARE\x"; a drive path below just loses the 4 of "\\?\".
    path = L"\\\\" + path.substr(8);
  } else if (path.rfind(L"\\\\?\\", 0) == 0) {
    path = path.substr(4);
  }
  return Utf8FromWide(path);
}

// A temporary file beside the target, then MoveFileExW over it: the old
// file stays whole until the new one is complete on disk.
bool ReplaceProfileFile(const std::string& target, const std::string& contents, bool /*existed*/,
                        std::string* error) {
  std::wstring wide = WideFileName(target);
  size_t slash = wide.find_last_of(L"\\/");
  std::wstring dir = slash == std::wstring::npos ? L"." : wide.substr(0, slash);
  // For a file in a root the slash belongs to the directory: "C:\a.ini" must give "C:\", since
  // "C:" alone means the current directory of that drive, and "\a.ini" must give "\", not an empty
  // name.
  if (slash != std::wstring::npos && (slash == 0 || (slash == 2 && wide[1] == L':')))
    dir = wide.substr(0, slash + 1);
  if (!MakeDirectories(dir)) return Fail(error, GetLastError());
  std::wstring prefix = slash == std::wstring::npos ? L"" : wide.substr(0, slash + 1);
  HANDLE h = INVALID_HANDLE_VALUE;
  std::wstring temp;
  // CREATE_NEW refuses a name already taken, so no existing file is overwritten; each further
  // attempt adds one to the tick count for a new name. Failures other than a taken name end the
  // loop at once, as another name would not help.
  for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = prefix + L".quillon-ini-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount() + attempt);
    h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) return Fail(error, GetLastError());
  std::string_view rest = contents;
  while (!rest.empty()) {
    DWORD wrote = 0;
    if (!WriteFile(h, rest.data(), static_cast<DWORD>(rest.size()), &wrote, nullptr) ||
        wrote == 0) {
      // The code is read before the cleanup calls, which may change the last error. A write of
      // zero bytes that left no error code is reported as a full disk.
      DWORD code = GetLastError();
      CloseHandle(h);
      DeleteFileW(temp.c_str());
      return Fail(error, code ? code : ERROR_DISK_FULL);
    }
    rest.remove_prefix(wrote);
  }
  // The data must reach the disk before the move, or a crash could leave the new name on
  // incomplete contents.
  if (!FlushFileBuffers(h)) {
    DWORD code = GetLastError();
    CloseHandle(h);
    DeleteFileW(temp.c_str());
    return Fail(error, code);
  }
  // The handle was opened without sharing, so it must be closed before the file can be moved or
  // deleted.
  CloseHandle(h);
  if (!MoveFileExW(temp.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DWORD code = GetLastError();
    DeleteFileW(temp.c_str());
    return Fail(error, code);
  }
  return true;
}

}  // namespace quillon

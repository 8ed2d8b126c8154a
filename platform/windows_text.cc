// UTF-8 <-> UTF-16 through the Windows API's own converters.
#include "platform/windows_text.h"

#include <windows.h>

#include "platform/codepage.h"

namespace quillon {

// The first call counts the UTF-16 units and the second fills them. The length is passed
// explicitly, so the text needs no terminator and none is counted. Empty text returns early
// because the converter treats a length of 0 as an error.
std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::wstring WideFileName(std::string_view name) {
  std::wstring out;
  size_t i = 0;
  // The bound includes name.size(), so the empty component after a trailing separator gets its
  // pass: "a/" takes "a/" at i = 0, then nothing at i = 2, and ends at 3.
  while (i <= name.size()) {
    size_t j = name.find_first_of("/\\", i);
    if (j == std::string_view::npos) j = name.size();
    std::string_view component = name.substr(i, j - i);
    // Each component is decided alone, so one path can mix a folder in code page 1252 with a file
    // name in UTF-8.
    out += IsValidUtf8(component) ? WideFromUtf8(component)
                                  : WideFromUtf8(Utf8From1252(component));
    if (j < name.size()) out += static_cast<wchar_t>(name[j]);
    i = j + 1;
  }
  return out;
}

std::string WindowsErrorText(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return "Permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "File exists";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "Cannot allocate memory";
    default:
      break;
  }
  wchar_t* buffer = nullptr;
  // The system allocates the buffer and stores its address through the cast pointer, so it is
  // released with LocalFree. Inserts are ignored because there are no arguments to fill
  // placeholders such as %1.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, static_cast<DWORD>(code), 0,
                           reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text;
  if (n > 0 && buffer) text = Utf8FromWide(std::wstring_view(buffer, n));
  if (buffer) LocalFree(buffer);
  // System messages end in a full stop and a line break, which are cut so the text can stand
  // inside another message.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '.'))
    text.pop_back();
  return text.empty() ? "Error " + std::to_string(code) : text;
}

// A quote toggles the state and is not copied: "C:\a;b";C:\c gives C:\a;b and C:\c. After an
// unclosed quote the rest of the list is one entry.
std::vector<std::wstring> SplitSearchPath(std::wstring_view list) {
  std::vector<std::wstring> entries;
  std::wstring entry;
  bool quoted = false;
  for (wchar_t c : list) {
    if (c == L'"') {
      quoted = !quoted;
    } else if (c == L';' && !quoted) {
      if (!entry.empty()) entries.push_back(entry);
      entry.clear();
    } else {
      entry += c;
    }
  }
  // The last entry has no ";" after it to push it.
  if (!entry.empty()) entries.push_back(entry);
  return entries;
}

// Replacing byte by byte is right for UTF-8 and code page 1252 alike, as in neither is the
// backslash byte part of another character.
std::string ForwardSlashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

}  // namespace quillon

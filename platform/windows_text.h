// Text at the border of the Windows API: the program keeps UTF-8 (or code
// page 1252 bytes from old project files), the wide-character calls take
// UTF-16.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// A file name as the engine hands it over: each component that is valid
// UTF-8 is read as UTF-8 (it came from the disk or the command line), any
// other as code page 1252 (it came from a project file). Separators stay.
std::wstring WideFileName(std::string_view name);

// The text of a Windows error code. The common ones read as the POSIX build
// words them, so messages and reports are the same on both systems.
std::string WindowsErrorText(unsigned long code);

// The entries of a search path such as %PATH%: split at ";" except inside
// quotes, the quotes dropped, empty entries left out.
std::vector<std::wstring> SplitSearchPath(std::wstring_view list);

// "\" to "/", the separator the engine builds paths with ("C:/X/Y.BAS",
// "//SERVER/SHARE/Y.BAS"); Windows takes either.
std::string ForwardSlashes(std::string path);

}  // namespace quillon

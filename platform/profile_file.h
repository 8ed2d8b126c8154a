// Profile (INI) files as the program's settings live in them: "[section]"
// lines, then "key=value" lines; sections and keys compared without regard
// to case; values are text. Paths are real paths on this machine.
#pragma once

#include <cstdint>
#include <string>

namespace quillon {

// Text reads are made into a 256-byte buffer, so at most this many bytes
// come back.
constexpr size_t kProfileTextLimit = 255;

// The value of the key, blanks around it removed and one pair of enclosing
// quotes dropped; `default_value` when the file, section or key is missing.
// Either result is cut to kProfileTextLimit.
std::string GetProfileText(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& default_value);

// The leading decimal number of the value (an optional sign, then digits;
// 0 when there are none); `default_value` when the key is missing.
int32_t GetProfileInteger(const std::string& file, const std::string& section,
                          const std::string& key, int32_t default_value);

// Sets the key, creating the file (and its directory), the section or the key
// when missing. Every other byte of the file stays as it was, line ends
// included. The new contents go to a temporary file beside it that is renamed
// over the old one, so a failed write leaves the old file whole. Line breaks
// inside the value become blanks: they would otherwise start new keys or
// sections. False with *error set on failure.
bool WriteProfileText(const std::string& file, const std::string& section,
                      const std::string& key, const std::string& value,
                      std::string* error = nullptr);

}  // namespace quillon

// Code page 1252 text rules: case folding as the program compares names, and
// conversion to UTF-8 at the edges that need it (widgets, disk names).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

// Byte-wise case mapping of code page 1252 (letters without a partner, such
// as 0xDF, map to themselves).
unsigned char Lower1252(unsigned char c);
unsigned char Upper1252(unsigned char c);
std::string ToLower1252(std::string_view text);
std::string ToUpper1252(std::string_view text);

// Comparisons that ignore case; the trailing-blank variants also ignore
// trailing blanks of both sides, as stored record texts are compared.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool EqualsNoCaseTrimmed(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b);  // <0, 0, >0

std::string_view TrimRight(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);

// Code page 1252 bytes to UTF-8, and UTF-8 to code page 1252 ("?" for what
// the code page cannot hold).
std::string Utf8From1252(std::string_view text);
std::string Utf8To1252(std::string_view text);
// True when the bytes are valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace quillon

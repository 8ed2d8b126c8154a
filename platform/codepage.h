// Code page 1252 text rules: case folding as the program compares names, and
// conversion to UTF-8 at the edges that need it (widgets, disk names).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

namespace codepage_detail {

struct CaseTables {
  unsigned char lower[256]{}, upper[256]{};
  constexpr CaseTables() {
    for (int c = 0; c < 256; ++c) lower[c] = upper[c] = static_cast<unsigned char>(c);
    auto pair = [this](int up, int low) {
      lower[up] = static_cast<unsigned char>(low);
      upper[low] = static_cast<unsigned char>(up);
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    pair(0x8A, 0x9A);  // S caron
    pair(0x8C, 0x9C);  // OE
    pair(0x8E, 0x9E);  // Z caron
    pair(0x9F, 0xFF);  // Y diaeresis
    for (int c = 0xC0; c <= 0xDE; ++c) {
      if (c != 0xD7) pair(c, c + 32);  // 0xD7 and 0xF7 are the multiply and divide signs
    }
  }
};

// Built by the compiler and inlined into the callers: these run per
// character of every name the analysis compares.
inline constexpr CaseTables kCase;

}  // namespace codepage_detail

// Byte-wise case mapping of code page 1252 (letters without a partner, such
// as 0xDF, map to themselves).
inline unsigned char Lower1252(unsigned char c) { return codepage_detail::kCase.lower[c]; }
inline unsigned char Upper1252(unsigned char c) { return codepage_detail::kCase.upper[c]; }
std::string ToLower1252(std::string_view text);
std::string ToUpper1252(std::string_view text);

// Comparisons that ignore case; the trailing-blank variants also ignore
// trailing blanks of both sides, as stored record texts are compared.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const unsigned char* t = codepage_detail::kCase.lower;
  for (size_t i = 0; i < a.size(); ++i) {
    if (t[static_cast<unsigned char>(a[i])] != t[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}

inline int CompareNoCase(std::string_view a, std::string_view b) {  // <0, 0, >0
  const unsigned char* t = codepage_detail::kCase.lower;
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const int x = t[static_cast<unsigned char>(a[i])], y = t[static_cast<unsigned char>(b[i])];
    if (x != y) return x - y;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

inline std::string_view TrimRight(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

inline std::string_view TrimLeft(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return text.substr(i);
}

inline std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

inline bool EqualsNoCaseTrimmed(std::string_view a, std::string_view b) {
  return EqualsNoCase(TrimRight(a), TrimRight(b));
}

// Code page 1252 bytes to UTF-8, and UTF-8 to code page 1252 ("?" for what
// the code page cannot hold).
std::string Utf8From1252(std::string_view text);
std::string Utf8To1252(std::string_view text);
// True when the bytes are valid UTF-8.
bool IsValidUtf8(std::string_view text);

// One code point appended as UTF-8; one sequence at text[i] decoded into *cp,
// returning its length, or 0 when the bytes there are not UTF-8.
void AppendUtf8(std::string& out, uint32_t cp);
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t* cp);

}  // namespace quillon

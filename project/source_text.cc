// Source text rules: see source_text.h.
#include "project/source_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"

namespace quillon {

namespace {

// The number of leading blanks of text; an indentation is passed over eight
// bytes at a time, as every code line of a procedure has one.
size_t LeadingBlanks(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = 0;
  // Only in this byte order is the first character the lowest byte of x; elsewhere the loop below
  // does all the work.
  if constexpr (std::endian::native == std::endian::little) {
    // Runs only while eight whole bytes remain, so the copy never reads past the end of text.
    for (; i + 8 <= n; i += 8) {
      uint64_t x;
      std::memcpy(&x, p + i, 8);
      x ^= 0x2020202020202020ull;  // blanks become zero bytes
      // The lowest byte that is not zero is the first non-blank. Three blanks and an "x" give 27
      // trailing zero bits, and 27 / 8 = 3.
      if (x != 0) return i + static_cast<size_t>(std::countr_zero(x) / 8);
    }
  }
  while (i < n && p[i] == ' ') ++i;
  return i;
}

}  // namespace

std::string_view NormalizeLine(std::string_view text) {
  text = TrimRight(text);
  text.remove_prefix(LeadingBlanks(text));
  // Only leading tabs go: " \t \tx\t" becomes "x\t".
  while (!text.empty() && text[0] == '\t') {
    text.remove_prefix(1);
    text.remove_prefix(LeadingBlanks(text));
  }
  return text;
}

bool StartsWith(std::string_view prefix, std::string_view text) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

void SplitAssignment(std::string_view text, std::string_view* name, std::string_view* value) {
  // Later "=" signs stay in the value.
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    *name = Trim(text);
    *value = {};
    return;
  }
  *name = Trim(text.substr(0, eq));
  *value = Trim(text.substr(eq + 1));
}

std::string_view StripQuotes(std::string_view text) {
  // A single quote character is both front and back, and size() - 2 would wrap around.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

int64_t HexNumber(std::string_view text) {
  uint64_t n = 0;
  // Sixteen digits fill 64 bits; further ones are not read.
  for (size_t i = 0; i < text.size() && i < 16; ++i) {
    char c = text[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    n = n * 16 + static_cast<uint64_t>(d);
  }
  return static_cast<int64_t>(n);
}

int64_t ValNumber(std::string_view text) {
  text = TrimLeft(text);
  // Tested before the sign, so "-&H1F" gives 0.
  if (text.size() >= 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H'))
    return HexNumber(text.substr(2));
  bool negative = false;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Below 2^59 another digit cannot overflow; past it, digits are skipped.
    if (n < (int64_t{1} << 59)) n = n * 10 + (text[i] - '0');
  }
  return negative ? -n : n;
}

}  // namespace quillon

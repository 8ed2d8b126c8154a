// The identifier search of the token walker.
#include "analysis/token_walker.h"

#include <cstring>

#include "analysis/line_scanner.h"

namespace quillon {

namespace {

// The scanner's character classes as one table, so the walk over a line
// costs one load per byte: identifier start, identifier part, and the bytes
// that open a literal, a bracketed name or a comment.
enum : unsigned char { kStart = 1, kPart = 2, kOpener = 4 };

struct CharClasses {
  unsigned char of[256]{};
  constexpr CharClasses() {
    for (int c = 0; c < 256; ++c) {
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 192;
      if (letter || c == '.') of[c] |= kStart;
      if (letter || (c >= '0' && c <= '9') || c == '_') of[c] |= kPart;
      if (c == '"' || c == '[' || c == '\'') of[c] |= kOpener;
    }
  }
};

constexpr CharClasses kClasses;

}  // namespace

bool FindIdentifierAt(std::string_view text, size_t from, size_t* begin, size_t* end) {
  const size_t n = text.size();
  const char* data = text.data();
  const unsigned char* of = kClasses.of;
  size_t i = from;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    const unsigned char k = of[c];
    if (k & kStart) {
      size_t j = i + 1;
      while (j < n && (of[static_cast<unsigned char>(data[j])] & kPart)) ++j;
      *begin = i;
      *end = j;
      return true;
    }
    if (!(k & kOpener)) {
      ++i;
    } else if (c == '\'') {
      return false;
    } else {
      const void* close = std::memchr(data + i + 1, c == '"' ? '"' : ']', n - i - 1);
      if (close == nullptr) return false;
      i = static_cast<size_t>(static_cast<const char*>(close) - data) + 1;
    }
  }
  return false;
}

}  // namespace quillon

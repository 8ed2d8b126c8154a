// The identifier search of the token walker.
#include "analysis/token_walker.h"

#include <cstring>

#include "analysis/line_scanner.h"

namespace quillon {

bool FindIdentifierAt(std::string_view text, size_t from, size_t* begin, size_t* end) {
  const size_t n = text.size();
  const char* data = text.data();
  size_t i = from;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (IsIdentStartChar(c)) {
      size_t j = i + 1;
      while (j < n && IsIdentChar(static_cast<unsigned char>(data[j]))) ++j;
      *begin = i;
      *end = j;
      return true;
    }
    if (c == '"' || c == '[') {
      const void* close = std::memchr(data + i + 1, c == '"' ? '"' : ']', n - i - 1);
      if (close == nullptr) return false;
      i = static_cast<size_t>(static_cast<const char*>(close) - data) + 1;
    } else if (c == '\'') {
      return false;
    } else {
      ++i;
    }
  }
  return false;
}

}  // namespace quillon

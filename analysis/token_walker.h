// A position-based walk over the identifiers of one lower-cased source line,
// with the identifier rules of the line scanner but without copying the rest
// of the line for every word: tokens and the unread rest are views.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quillon {

namespace token_walker_detail {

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

inline constexpr CharClasses kClasses;

}  // namespace token_walker_detail

// Finds the next identifier of text at or after from, passing over string
// literals, bracketed names and stopping at a comment. False when the
// examination ends without one (end, comment, unclosed literal or bracket).
// Inline: the token loop asks it for every word.
inline bool FindIdentifierAt(std::string_view text, size_t from, size_t* begin, size_t* end) {
  using namespace token_walker_detail;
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

class TokenWalker {
 public:
  TokenWalker() = default;
  explicit TokenWalker(std::string_view line) : text_(line) {}

  void Reset(std::string_view line) {
    text_ = line;
    pos_ = 0;
    gap_begin_ = 0;
    token_begin_ = 0;
  }

  // The next identifier; empty (and the rest emptied) when none is left.
  std::string_view Next() {
    size_t begin = 0, end = 0;
    gap_begin_ = pos_;
    if (!FindIdentifierAt(text_, pos_, &begin, &end)) {
      token_begin_ = pos_ = text_.size();
      return {};
    }
    token_begin_ = begin;
    pos_ = end;
    return text_.substr(begin, end - begin);
  }

  // The identifier Next would return, without consuming it.
  std::string_view Peek() const {
    size_t begin = 0, end = 0;
    if (!FindIdentifierAt(text_, pos_, &begin, &end)) return {};
    return text_.substr(begin, end - begin);
  }

  // What has not been consumed yet (the scanner's ScanLine).
  std::string_view Rest() const { return text_.substr(pos_); }
  // Consumes n more characters of the rest (a qualifier's period).
  void Skip(size_t n) { pos_ = pos_ + n < text_.size() ? pos_ + n : text_.size(); }
  // Consumes the rest's leading blanks and tabs.
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  // The text Next passed over before the token it returned last: operators,
  // punctuation and string literals, never part of an identifier.
  std::string_view Gap() const { return text_.substr(gap_begin_, token_begin_ - gap_begin_); }
  // Offset in the line of the token Next returned last.
  size_t TokenBegin() const { return token_begin_; }
  size_t Position() const { return pos_; }
  std::string_view Line() const { return text_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t gap_begin_ = 0;
  size_t token_begin_ = 0;
};

}  // namespace quillon

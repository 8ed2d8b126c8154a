// The pattern is parsed into one token per character position first, so a
// bad pattern is refused before anything matches. Matching then runs the
// usual two cursors: every token but "*" consumes exactly one character;
// at a mismatch the last "*" takes one more character and matching resumes
// after it. That is linear in practice and never worse than text × pattern.
#include "browse/like_pattern.h"

#include <bitset>
#include <optional>
#include <vector>

namespace quillon {

namespace {

struct Token {
  enum Kind { kStar, kAny, kDigit, kSet } kind = kAny;
  std::bitset<256> set;  // kSet: the characters that match
};

std::optional<std::vector<Token>> Parse(std::string_view pattern) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(pattern[i]);
    Token t;
    if (c == '*') {
      if (!tokens.empty() && tokens.back().kind == Token::kStar) continue;
      t.kind = Token::kStar;
    } else if (c == '?') {
      t.kind = Token::kAny;
    } else if (c == '#') {
      t.kind = Token::kDigit;
    } else if (c == '[') {
      const size_t close = pattern.find(']', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      std::string_view list = pattern.substr(i + 1, close - i - 1);
      i = close;
      // "[]" matches the empty text: no character is consumed.
      if (list.empty()) continue;
      t.kind = Token::kSet;
      bool negate = false;
      if (list[0] == '!') {
        negate = true;
        list.remove_prefix(1);
      }
      for (size_t j = 0; j < list.size(); ++j) {
        const unsigned char from = static_cast<unsigned char>(list[j]);
        if (j + 2 < list.size() && list[j + 1] == '-') {
          const unsigned char to = static_cast<unsigned char>(list[j + 2]);
          if (to < from) return std::nullopt;
          for (unsigned k = from; k <= to; ++k) t.set.set(k);
          j += 2;
        } else {
          t.set.set(from);
        }
      }
      if (negate) t.set.flip();
    } else {
      t.kind = Token::kSet;
      t.set.set(c);
    }
    tokens.push_back(t);
  }
  return tokens;
}

bool Matches(const Token& t, unsigned char c) {
  switch (t.kind) {
    case Token::kStar:
    case Token::kAny:
      return true;
    case Token::kDigit:
      return c >= '0' && c <= '9';
    case Token::kSet:
      return t.set.test(c);
  }
  return false;
}

}  // namespace

bool MatchesLike(std::string_view text, std::string_view pattern) {
  const std::optional<std::vector<Token>> parsed = Parse(pattern);
  if (!parsed) return false;
  const std::vector<Token>& tokens = *parsed;
  size_t t = 0, p = 0;
  size_t star = std::string_view::npos, star_text = 0;
  while (t < text.size()) {
    if (p < tokens.size() && tokens[p].kind == Token::kStar) {
      star = p++;
      star_text = t;
    } else if (p < tokens.size() && Matches(tokens[p], static_cast<unsigned char>(text[t]))) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < tokens.size() && tokens[p].kind == Token::kStar) ++p;
  return p == tokens.size();
}

}  // namespace quillon

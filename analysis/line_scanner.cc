// The line scanner: word, token and comment rules shared by the declaration
// parser, the reference pass and the source viewer.
#include "analysis/line_scanner.h"

#include "platform/codepage.h"

namespace quillon {

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
  return text.substr(i);
}

// Finds the next identifier of text at or after from. Returns false when
// the examination ends without one (end, comment, unclosed literal/bracket).
bool FindIdentifier(std::string_view text, size_t from, size_t& begin, size_t& end) {
  size_t i = from;
  const size_t n = text.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsIdentStartChar(c)) {
      size_t j = i + 1;
      while (j < n && IsIdentChar(static_cast<unsigned char>(text[j]))) ++j;
      begin = i;
      end = j;
      return true;
    }
    if (c == '"' || c == '[') {
      size_t close = text.find(c == '"' ? '"' : ']', i + 1);
      if (close == std::string_view::npos) return false;
      i = close + 1;
    } else if (c == '\'') {
      return false;
    } else {
      ++i;
    }
  }
  return false;
}

// A "rem" at p opens a comment only as a statement of its own: nothing but
// blanks between it and the line start or a ":", and a blank or the end after
// it. Names such as Theorem or MAX_REM are not comments.
bool IsRemStatement(std::string_view text, size_t p) {
  if (p + 3 > text.size()) return false;
  if (!EqualsNoCase(text.substr(p, 3), "rem")) return false;
  if (p + 3 < text.size() && !IsBlank(static_cast<unsigned char>(text[p + 3]))) return false;
  size_t k = p;
  while (k > 0 && IsBlank(static_cast<unsigned char>(text[k - 1]))) --k;
  return k == 0 || text[k - 1] == ':';
}

size_t FindRemStatement(std::string_view text, size_t from) {
  for (size_t p = from; p + 3 <= text.size(); ++p) {
    if ((text[p] == 'r' || text[p] == 'R') && IsRemStatement(text, p)) return p;
  }
  return std::string_view::npos;
}

}  // namespace

std::string_view NextIdentifierAt(std::string_view text, size_t& pos) {
  size_t begin = 0, end = 0;
  if (pos >= text.size() || !FindIdentifier(text, pos, begin, end)) {
    pos = text.size();
    return {};
  }
  pos = end;
  return text.substr(begin, end - begin);
}

std::string NextIdentifier(std::string& text) {
  size_t pos = 0;
  std::string result(NextIdentifierAt(text, pos));
  text.erase(0, pos);
  return result;
}

std::string NextTokenAt(std::string_view text, size_t& pos) {
  const size_t n = text.size();
  size_t i = pos;
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!IsBlank(c) && !IsTypeDeclarationChar(c)) break;
    ++i;
  }
  if (i >= n || text[i] == '\'') {
    pos = n;
    return {};
  }
  char c = text[i];
  if (c == '=' || c == '(' || c == ')' || c == ',') {
    pos = i + 1;
    return std::string(1, c);
  }
  if (c == '"') {
    std::string literal = "\"";
    size_t k = i + 1;
    while (k < n) {
      if (text[k] == '"') {
        literal += '"';
        if (k + 1 < n && text[k + 1] == '"') {
          k += 2;
          continue;
        }
        pos = k + 1;
        return literal;
      }
      literal += text[k++];
    }
    pos = n;
    return literal;
  }
  size_t j = i;
  while (j < n && !IsTokenSeparator(static_cast<unsigned char>(text[j]))) ++j;
  pos = j;
  return std::string(text.substr(i, j - i));
}

// Each string literal that stands before the comment start is passed over in
// turn and the search goes on after it. The first apostrophe and the first
// rem statement at or after a point stay valid while the point moves forward
// and lies before them, so the scan stays linear on long lines.
std::string_view WithoutComment(std::string_view text) {
  constexpr size_t npos = std::string_view::npos;
  size_t base = 0;
  size_t apostrophe = text.find('\'');
  size_t rem = FindRemStatement(text, 0);
  while (true) {
    if (apostrophe != npos && apostrophe < base) apostrophe = text.find('\'', base);
    if (rem != npos && rem < base) rem = FindRemStatement(text, base);
    size_t start = apostrophe != npos ? apostrophe : rem;
    if (start == npos) return text;
    size_t quote = text.find('"', base);
    if (quote != npos && quote < start) {
      size_t close = text.find('"', quote + 1);
      if (close == npos) return text;
      base = close + 1;
      continue;
    }
    return text.substr(0, start);
  }
}

std::string StripComment(std::string_view text) { return std::string(WithoutComment(text)); }

bool IsAssignedHere(std::string_view scan_line, bool at_statement_start, bool prefix) {
  if (!at_statement_start) return false;
  std::string_view rest = SkipBlanks(scan_line);
  // With the prefix the rest reads as if a period stood in front of it; the
  // period branch then looks at the rest from its first character.
  size_t member_from = 1;
  if (prefix) {
    member_from = 0;
  } else if (rest.empty()) {
    return false;
  } else if (rest[0] == '=') {
    return true;
  } else if (rest[0] == '(') {
    size_t close = rest.find(')');
    if (close == std::string_view::npos) return false;
    std::string_view after = SkipBlanks(rest.substr(close + 1));
    return !after.empty() && after[0] == '=';
  } else if (rest[0] != '.') {
    return false;
  }
  for (size_t k = member_from; k < rest.size(); ++k) {
    char c = rest[k];
    if (c == '=') return true;
    if (IsBlank(static_cast<unsigned char>(c))) {
      std::string_view after = SkipBlanks(rest.substr(k));
      return !after.empty() && after[0] == '=';
    }
  }
  return false;
}

bool ContinuesOnNextLine(std::string_view line) {
  size_t n = line.size();
  while (n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\t' || line[n - 1] == '\r')) --n;
  return n >= 2 && line[n - 1] == '_' && (line[n - 2] == ' ' || line[n - 2] == '\t');
}

std::string NthIdentifier(std::string_view text, int n) {
  size_t from = 0, begin = 0, end = 0;
  std::string_view last;
  for (int k = 0; k < n; ++k) {
    if (!FindIdentifier(text, from, begin, end)) return {};
    last = text.substr(begin, end - begin);
    from = end;
  }
  return std::string(last);
}

std::string CutAt(std::string& text, std::string_view delimiter) {
  size_t at = text.find(delimiter);
  if (at == std::string::npos) {
    std::string all = std::move(text);
    text.clear();
    return all;
  }
  std::string before = text.substr(0, at);
  text.erase(0, at + delimiter.size());
  return before;
}

std::string_view CutParenthesized(std::string_view& text) {
  size_t open = text.find('(');
  if (open == std::string_view::npos) return {};
  int depth = 0;
  for (size_t k = open; k < text.size(); ++k) {
    if (text[k] == '(') {
      ++depth;
    } else if (text[k] == ')' && --depth == 0) {
      std::string_view group = text.substr(open, k + 1 - open);
      text.remove_prefix(k + 1);
      return group;
    }
  }
  return {};
}

}  // namespace quillon

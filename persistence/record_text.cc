// Record line fields: see record_text.h.
#include "persistence/record_text.h"

#include <charconv>
#include <cstdio>

namespace quillon {

// Turns texts and numbers into the spelling used in a record line and back again. Escaping removes
// every raw TAB and line end from a text, so FieldCursor can split a line at TABs first and
// Unescape can work on each piece afterwards. The parsing functions return false on malformed
// input, and their callers must check that before using the result.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
        break;
    }
  }
}

// Text after the last TAB is still a field, even when empty: "a" plus TAB gives "a", then "", then
// false.
bool FieldCursor::Next(std::string_view* field) {
  if (done_) return false;
  const size_t tab = rest_.find('\t');
  if (tab == std::string_view::npos) {
    *field = rest_;
    rest_ = {};
    done_ = true;
  } else {
    *field = rest_.substr(0, tab);
    rest_.remove_prefix(tab + 1);
  }
  return true;
}

// The limit counts unescaped bytes: an escaped TAB is two bytes in field but one in *text. On
// false, *text may hold a partial result.
bool Unescape(std::string_view field, size_t max_bytes, std::string* text) {
  text->clear();
  if (field.find('\\') == std::string_view::npos) {
    if (field.size() > max_bytes) return false;
    text->assign(field);
    return true;
  }
  for (size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c == '\\') {
      if (++i == field.size()) return false;
      switch (field[i]) {
        case '\\':
          c = '\\';
          break;
        case 't':
          c = '\t';
          break;
        case 'r':
          c = '\r';
          break;
        case 'n':
          c = '\n';
          break;
        default:
          return false;
      }
    }
    if (text->size() == max_bytes) return false;
    text->push_back(c);
  }
  return true;
}

std::string HexText(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool ParseHex(std::string_view text, uint64_t* value) {
  // Sixteen hex digits fill exactly 64 bits, so the value cannot overflow.
  if (text.size() != 16) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseInteger(std::string_view field, int64_t min, int64_t max, int64_t* value) {
  // The longest int64_t, -9223372036854775808, takes 20 characters.
  if (field.empty() || field.size() > 20) return false;
  // from_chars takes no "+" and no blanks; a leading zero is accepted only
  // as the whole number, so every value has one spelling.
  const bool negative = field.front() == '-';
  const std::string_view digits = negative ? field.substr(1) : field;
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return false;
  int64_t v = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (error != std::errc() || end != field.data() + field.size()) return false;
  if (v < min || v > max) return false;
  *value = v;
  return true;
}

}  // namespace quillon

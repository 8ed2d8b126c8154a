// A strict little JSON reader for tests that check what a log holds rather
// than how it is laid out. Malformed input is a test failure, never a crash.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace quillon {

// Parses JSON text into a tree of JsonValue nodes by recursive descent. Parse creates a reader,
// and Value looks at the next character to pick the function for that kind of value; Array and
// Object call Value again for what they hold. All of them advance the shared position pos_. The
// first failure stores its reason and returns false through every caller, so Parse can report the
// reason together with the byte where reading stopped.
struct JsonValue {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;  // UTF-8
  std::vector<JsonValue> items;
  // Kept in document order. Names are unique in a parsed object, since Object refuses a repeated
  // one.
  std::vector<std::pair<std::string, JsonValue>> members;

  // The member `name`, or a null value when there is none.
  const JsonValue& operator[](std::string_view name) const {
    // Static, so the returned reference stays valid and lookups can be chained through members
    // that do not exist.
    static const JsonValue kNone;
    for (const auto& [key, value] : members) {
      if (key == name) return value;
    }
    return kNone;
  }
  bool Has(std::string_view name) const {
    for (const auto& member : members) {
      if (member.first == name) return true;
    }
    return false;
  }
  // The fraction is cut off, so 2.9 gives 2; a value that is not a number gives 0.
  int64_t Int() const { return static_cast<int64_t>(number); }
};

class JsonReader {
 public:
  // False, with *error saying where, when `text` is not one JSON value.
  static bool Parse(std::string_view text, JsonValue* value, std::string* error) {
    JsonReader reader(text);
    if (!reader.Value(value, 0)) {
      *error = reader.error_ + " at byte " + std::to_string(reader.pos_);
      return false;
    }
    // Blanks may follow the value, but nothing else may: "1 2" fails at byte 2.
    reader.Blanks();
    if (reader.pos_ != text.size()) {
      *error = "text after the value at byte " + std::to_string(reader.pos_);
      return false;
    }
    return true;
  }

 private:
  explicit JsonReader(std::string_view text) : text_(text) {}

  void Blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\t')) {
      ++pos_;
    }
  }
  bool Fail(const std::string& why) {
    error_ = why;
    return false;
  }
  bool Literal(std::string_view word) {
    // On a mismatch pos_ stays put, so the error points at the start of the word. substr shortens
    // itself at the end of the text, which makes a cut-off word a plain mismatch.
    if (text_.substr(pos_, word.size()) != word) return Fail("bad literal");
    pos_ += word.size();
    return true;
  }

  bool Value(JsonValue* v, int depth) {
    // Bounds the recursion, so deeply nested input ends in an error instead of exhausting the
    // stack. The outermost value has depth 0 and each array or object adds one.
    if (depth > 64) return Fail("nested too deep");
    Blanks();
    if (pos_ >= text_.size()) return Fail("value expected");
    const char c = text_[pos_];
    if (c == '{') return Object(v, depth);
    if (c == '[') return Array(v, depth);
    if (c == '"') {
      v->type = JsonValue::Type::kString;
      return String(&v->text);
    }
    if (c == 't' || c == 'f') {
      v->type = JsonValue::Type::kBool;
      v->boolean = c == 't';
      return Literal(c == 't' ? "true" : "false");
    }
    // Nothing needs storing for null, because elements and members start out with type kNull.
    if (c == 'n') return Literal("null");
    return Number(v);
  }

  bool Number(JsonValue* v) {
    const size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    while (pos_ < text_.size() && std::string_view("0123456789.eE+-").find(text_[pos_]) !=
                                      std::string_view::npos) {
      ++pos_;
    }
    // Nothing was consumed, so the character starts no kind of value. The "]" in "[1,]" ends up
    // here, which is how a trailing comma in an array is refused.
    if (pos_ == start) return Fail("value expected");
    v->type = JsonValue::Type::kNumber;
    v->number = std::stod(std::string(text_.substr(start, pos_ - start)));
    return true;
  }

  bool Hex4(uint32_t* cp) {
    // All four digits must be present before the loop reads them without further bounds checks.
    if (pos_ + 4 > text_.size()) return Fail("short \\u escape");
    *cp = 0;
    for (int i = 0; i < 4; ++i) {
      // Each digit shifts the earlier ones up four bits: 00e4 goes through 0, 0, 0xe and ends as
      // 0xe4.
      const char h = text_[pos_++];
      *cp <<= 4;
      if (h >= '0' && h <= '9') {
        *cp |= static_cast<uint32_t>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        *cp |= static_cast<uint32_t>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        *cp |= static_cast<uint32_t>(h - 'A' + 10);
      } else {
        return Fail("bad \\u escape");
      }
    }
    return true;
  }

  bool String(std::string* out) {
    ++pos_;  // the opening quote
    const size_t start = pos_;
    while (pos_ < text_.size()) {
      // Unsigned, because bytes from 0x80 up would be negative in a signed char and be taken for
      // control characters below.
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        // Checked only at the closing quote, since the characters of more than one byte are copied
        // byte by byte and are incomplete in between.
        if (!IsValidUtf8(*out)) return Fail("string is not UTF-8 (from byte " +
                                            std::to_string(start) + ")");
        return true;
      }
      if (c < 0x20) return Fail("unescaped control character");
      ++pos_;
      if (c != '\\') {
        *out += static_cast<char>(c);
        continue;
      }
      // The text ends right after a backslash; this leaves the loop for the "unterminated string"
      // failure.
      if (pos_ >= text_.size()) break;
      const char e = text_[pos_++];
      switch (e) {
        case '"': *out += '"'; break;
        case '\\': *out += '\\'; break;
        case '/': *out += '/'; break;
        case 'b': *out += '\b'; break;
        case 'f': *out += '\f'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        case 't': *out += '\t'; break;
        case 'u': {
          uint32_t cp = 0;
          // Hex4 has already set the error, so it is passed on as it is.
          if (!Hex4(&cp)) return false;
          AppendUtf8(*out, cp);
          break;
        }
        default:
          return Fail("bad escape");
      }
    }
    return Fail("unterminated string");
  }

  bool Array(JsonValue* v, int depth) {
    v->type = JsonValue::Type::kArray;
    ++pos_;
    Blanks();
    // The empty array is handled before the loop, which requires a value on every pass.
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      v->items.emplace_back();
      // The element is parsed in place. The pointer holds during the recursion, because deeper
      // calls add only to the element's own lists.
      if (!Value(&v->items.back(), depth + 1)) return false;
      Blanks();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return true;
      }
      return Fail("',' or ']' expected");
    }
  }

  bool Object(JsonValue* v, int depth) {
    v->type = JsonValue::Type::kObject;
    ++pos_;
    Blanks();
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      // Also skips the blanks after a comma. A "}" here is an error, so a trailing comma is
      // refused.
      Blanks();
      if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("member name expected");
      std::string key;
      if (!String(&key)) return false;
      // Lookup by name would return only the first of two equal members and hide the second.
      if (v->Has(key)) return Fail("member " + key + " given twice");
      Blanks();
      if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("':' expected");
      ++pos_;
      JsonValue member;
      if (!Value(&member, depth + 1)) return false;
      v->members.emplace_back(std::move(key), std::move(member));
      Blanks();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        return true;
      }
      return Fail("',' or '}' expected");
    }
  }

  // A view, not a copy: the caller's text must outlive the reader, which exists only during Parse.
  std::string_view text_;
  // Doubles as the error position, so a failing function must not move it once Fail has been
  // called.
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace quillon

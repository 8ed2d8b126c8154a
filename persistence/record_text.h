// The text form of one record line of a saved analysis: a tag, then fields
// separated by TAB. Texts escape the bytes that would end a line or a field
// (backslash, TAB, CR, LF); every other byte, code page 1252 letters
// included, stands as it is. Numbers are decimal, booleans 0 or 1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "persistence/checksum.h"

namespace quillon {

// Appends text escaped.
void AppendEscaped(std::string& out, std::string_view text);

// The fields of one line, taken from the left.
class FieldCursor {
 public:
  explicit FieldCursor(std::string_view rest) : rest_(rest) {}
  // The next field as written (still escaped); false when none is left.
  bool Next(std::string_view* field);
  bool AtEnd() const { return done_; }

 private:
  std::string_view rest_;
  bool done_ = false;
};

// Unescapes field into *text; false for a malformed escape or a text longer
// than max_bytes.
bool Unescape(std::string_view field, size_t max_bytes, std::string* text);
// Checksums, keys and digests: 16 lower-case hex digits.
std::string HexText(uint64_t value);
bool ParseHex(std::string_view text, uint64_t* value);
// Whole decimal numbers, optionally negative; false for anything else or a
// number outside [min, max].
bool ParseInteger(std::string_view field, int64_t min, int64_t max, int64_t* value);

// Texts longer than their record's width never come from an analysis; the
// widths of texts that are not cut stay generous but bounded.
constexpr size_t kUncutTextBytes = 64 * 1024;

// How a field of a table record takes part in a saved analysis. Every field
// of a record is listed once with its roles (table_fields.h), so a new field
// is one new line there.
enum FieldRole : unsigned {
  // Filled again when the tables are rebuilt: a link to another record or a
  // count of the appends, or a result of a later step.
  kRebuilt = 0,
  // Kept in the file's entry and read back.
  kKept = 1,
  // Read by the second pass of other files: part of the project's digest,
  // which must be unchanged for saved second-pass results to be taken.
  kSeen = 2,
};

// Bounds of a number field; the default fits counts, lines and positions.
struct Range {
  int64_t min = 0;
  int64_t max = INT32_MAX;
};
constexpr Range kSigned{INT32_MIN, INT32_MAX};

// Writes the kept fields of a record, each after a TAB.
class FieldWriter {
 public:
  explicit FieldWriter(std::string& line) : line_(line) {}
  template <typename T>
  void Field(unsigned roles, const T& value, Range = {}) {
    if ((roles & kKept) == 0) return;
    line_ += '\t';
    if constexpr (std::is_same_v<T, std::string>) {
      AppendEscaped(line_, value);
    } else if constexpr (std::is_same_v<T, bool>) {
      line_ += value ? '1' : '0';
    } else if constexpr (std::is_enum_v<T>) {
      line_ += std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
      static_assert(std::is_integral_v<T>, "a kept field is a number, a boolean or a text");
      line_ += std::to_string(value);
    }
  }
  void Text(unsigned roles, const std::string& value, size_t /*max_bytes*/) { Field(roles, value); }
  // A list of texts: its length, then each text.
  void Texts(unsigned roles, const std::vector<std::string>& values, size_t max_bytes) {
    if ((roles & kKept) == 0) return;
    Field(roles, static_cast<int32_t>(values.size()));
    for (const std::string& value : values) Text(roles, value, max_bytes);
  }
  template <typename T>
  void Rebuilt(const T&) {}

 private:
  std::string& line_;
};

// Reads the kept fields of a record in the order FieldWriter wrote them.
// ok() turns false at the first field that is missing or malformed.
class FieldReader {
 public:
  explicit FieldReader(FieldCursor& cursor) : cursor_(cursor) {}
  template <typename T>
  void Field(unsigned roles, T& value, Range range = {}) {
    if ((roles & kKept) == 0 || !ok_) return;
    std::string_view field;
    if (!cursor_.Next(&field)) {
      ok_ = false;
      return;
    }
    if constexpr (std::is_same_v<T, std::string>) {
      ok_ = Unescape(field, kUncutTextBytes, &value);
    } else if constexpr (std::is_same_v<T, bool>) {
      ok_ = field == "0" || field == "1";
      value = field == "1";
    } else if constexpr (std::is_enum_v<T>) {
      int64_t number = 0;
      ok_ = ParseInteger(field, range.min, range.max, &number);
      value = static_cast<T>(number);
    } else {
      static_assert(std::is_integral_v<T>, "a kept field is a number, a boolean or a text");
      int64_t number = 0;
      const int64_t min = std::is_signed_v<T> ? range.min : std::max<int64_t>(range.min, 0);
      const int64_t max =
          std::min<int64_t>(range.max, static_cast<int64_t>(std::numeric_limits<T>::max()));
      ok_ = ParseInteger(field, min, max, &number);
      value = static_cast<T>(number);
    }
  }
  void Text(unsigned roles, std::string& value, size_t max_bytes) {
    if ((roles & kKept) == 0 || !ok_) return;
    std::string_view field;
    ok_ = cursor_.Next(&field) && Unescape(field, max_bytes, &value);
  }
  void Texts(unsigned roles, std::vector<std::string>& values, size_t max_bytes) {
    if ((roles & kKept) == 0 || !ok_) return;
    int32_t count = 0;
    Field(roles, count);
    values.clear();
    for (int32_t i = 0; ok_ && i < count; ++i) Text(roles, values.emplace_back(), max_bytes);
  }
  template <typename T>
  void Rebuilt(const T&) {}
  bool ok() const { return ok_; }

 private:
  FieldCursor& cursor_;
  bool ok_ = true;
};

// Hashes the seen fields of the records it is given.
class FieldDigest {
 public:
  explicit FieldDigest(Checksum& sum) : sum_(sum) {}
  template <typename T>
  void Field(unsigned roles, const T& value, Range = {}) {
    if ((roles & kSeen) == 0) return;
    if constexpr (std::is_same_v<T, std::string>) {
      sum_.AddText(value);
    } else if constexpr (std::is_enum_v<T>) {
      sum_.AddNumber(static_cast<uint64_t>(value));
    } else {
      static_assert(std::is_integral_v<T>, "a seen field is a number, a boolean or a text");
      sum_.AddNumber(static_cast<uint64_t>(value));
    }
  }
  void Text(unsigned roles, const std::string& value, size_t /*max_bytes*/) { Field(roles, value); }
  void Texts(unsigned roles, const std::vector<std::string>& values, size_t /*max_bytes*/) {
    if ((roles & kSeen) == 0) return;
    sum_.AddNumber(values.size());
    for (const std::string& value : values) sum_.AddText(value);
  }
  template <typename T>
  void Rebuilt(const T&) {}

 private:
  Checksum& sum_;
};

}  // namespace quillon

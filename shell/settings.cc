// Typed settings over profile files.
#include "shell/settings.h"

#include "platform/codepage.h"
#include "platform/profile_file.h"

namespace quillon {

namespace {

// Reads a number the way the program reads numbers from text: leading
// blanks, a sign, digits, stopping at the first character that cannot
// belong to it; 0 when there is none.
int32_t Val(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  // Either sign is consumed here, but a minus alone sets the flag.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t n = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    n = n * 10 + (s[i] - '0');
    // Holding n at 2147483648, one above INT32_MAX, keeps the next multiplication far from
    // overflowing 64 bits, however many digits follow. The extra one is needed so that
    // "-2147483648" still gives INT32_MIN; a positive number is cut back to INT32_MAX below.
    if (n > INT32_MAX) n = static_cast<int64_t>(INT32_MAX) + 1;
  }
  n = negative ? -n : n;
  if (n > INT32_MAX) n = INT32_MAX;
  if (n < INT32_MIN) n = INT32_MIN;
  return static_cast<int32_t>(n);
}

}  // namespace

// ReadProfileValue takes this text apart again by its "ENUM" prefix, its comma and its "TO", so
// the two must change together.
std::string RangedDefault(int32_t default_value, int32_t low, int32_t high) {
  return "ENUM  " + std::to_string(default_value) + ", " + std::to_string(low) + " TO " +
         std::to_string(high);
}

std::string SettingText(const SettingValue& value) {
  if (auto b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  if (auto n = std::get_if<int32_t>(&value)) return std::to_string(*n);
  return std::get<std::string>(value);
}

// The alternative held by the default picks the branch, and with it the alternative returned.
// Integers are read without a range check; the boolean and ranged marker texts are recognised
// before a text is treated as plain.
SettingValue ReadProfileValue(const std::string& section, const std::string& key,
                              const SettingValue& default_value, const std::string& file) {
  if (auto n = std::get_if<int32_t>(&default_value))
    return GetProfileInteger(file, section, key, *n);
  if (auto b = std::get_if<bool>(&default_value)) {
    // A plain boolean default reads like its text form.
    return ReadProfileValue(section, key, *b ? kBooleanTrue : kBooleanFalse, file);
  }
  const std::string& text = std::get<std::string>(default_value);
  if (text == kBooleanTrue || text == kBooleanFalse) {
    std::string stored(TrimRight(ToLower1252(GetProfileText(file, section, key, ""))));
    // An entry with nothing after the equals sign counts as missing and gives the default.
    if (stored.empty()) return text == kBooleanTrue;
    // Anything except "0" and "false" is true, so "1", "-1" and even "no" read as true.
    return !(stored == "0" || stored == "false");
  }
  if (ToUpper1252(text.substr(0, 4)) == "ENUM") {
    // For "ENUM  2, 1 TO 15" Val skips the blanks and stops at the comma, giving 2; the text after
    // the comma gives 1 and the text after "TO" gives 15. A missing bound becomes 0.
    int32_t value = Val(std::string_view(text).substr(4));
    size_t comma = text.find(',');
    int32_t low = comma == std::string::npos ? 0 : Val(std::string_view(text).substr(comma + 1));
    // The position is found in the upper-cased copy but used in the original, which relies on
    // upper-casing keeping the length.
    size_t to = ToUpper1252(text).find("TO");
    int32_t high = to == std::string::npos ? 0 : Val(std::string_view(text).substr(to + 2));
    int32_t read = GetProfileInteger(file, section, key, value);
    // A number out of range gives the default, not the nearest bound: 16 read with the default
    // above gives 2.
    return read < low || read > high ? value : read;
  }
  return GetProfileText(file, section, key, text);
}

bool WriteProfileValue(const std::string& section, const std::string& key,
                       const SettingValue& value, const std::string& file) {
  return WriteProfileText(file, section, key, SettingText(value));
}

SettingValue Settings::ReadSetting(const std::string& section, const std::string& key,
                                   const SettingValue& default_value) const {
  return ReadProfileValue(section, key, default_value, file_);
}

SettingValue Settings::ReadRangedSetting(const std::string& section, const std::string& key,
                                         int32_t default_value, int32_t low,
                                         int32_t high) const {
  return ReadSetting(section, key, RangedDefault(default_value, low, high));
}

bool Settings::WriteSetting(const std::string& section, const std::string& key,
                            const SettingValue& value) const {
  return WriteProfileValue(section, key, value, file_);
}

bool Settings::ReadBool(const std::string& section, const std::string& key,
                        bool default_value) const {
  // The marker texts are passed so that ReadProfileValue returns a bool on every path; std::get
  // would throw on another alternative.
  return std::get<bool>(ReadSetting(section, key, default_value ? kBooleanTrue : kBooleanFalse));
}

int32_t Settings::ReadInt(const std::string& section, const std::string& key,
                          int32_t default_value) const {
  return std::get<int32_t>(ReadSetting(section, key, default_value));
}

std::string Settings::ReadText(const std::string& section, const std::string& key,
                               const std::string& default_value) const {
  // Read directly: a default that happens to look like a typed default
  // ("ENUM...") must still be a text here.
  return GetProfileText(file_, section, key, default_value);
}

bool Settings::Read(const BoolSetting& s) const {
  return ReadBool(s.section, s.key, s.default_value);
}
int32_t Settings::Read(const RangedSetting& s) const {
  return std::get<int32_t>(
      ReadRangedSetting(s.section, s.key, s.default_value, s.low, s.high));
}
int32_t Settings::Read(const IntSetting& s) const {
  return ReadInt(s.section, s.key, s.default_value);
}
std::string Settings::Read(const TextSetting& s) const {
  return ReadText(s.section, s.key, s.default_value);
}
bool Settings::Write(const BoolSetting& s, bool value) const {
  // The digits are wrapped in std::string because under older std::variant rules a bare literal
  // converts to bool and would be written as "True".
  if (s.text == BoolText::kDigit)
    return WriteSetting(s.section, s.key, std::string(value ? "1" : "0"));
  if (s.text == BoolText::kNegatedDigit)
    return WriteSetting(s.section, s.key, std::string(value ? "-1" : "0"));
  return WriteSetting(s.section, s.key, value);
}
// The range is not applied on writing. A value outside it is stored as given, and the next ranged
// read answers with the default.
bool Settings::Write(const RangedSetting& s, int32_t value) const {
  return WriteSetting(s.section, s.key, value);
}
bool Settings::Write(const IntSetting& s, int32_t value) const {
  return WriteSetting(s.section, s.key, value);
}
bool Settings::Write(const TextSetting& s, const std::string& value) const {
  return WriteSetting(s.section, s.key, value);
}

}  // namespace quillon

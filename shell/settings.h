// The settings service: typed reads and writes of profile values, the type
// of a setting being told by the form of the default the caller passes.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "shell/settings_table.h"

namespace quillon {

// A default or a value: a boolean, an integer, or a text. The texts
// "BOOLEAN_TRUE"/"BOOLEAN_FALSE" and the "ENUM  d, lo TO hi" text are
// defaults that ask for a boolean or ranged read.
using SettingValue = std::variant<bool, int32_t, std::string>;

inline const std::string kBooleanTrue = "BOOLEAN_TRUE";
inline const std::string kBooleanFalse = "BOOLEAN_FALSE";

// Reads with the rules the default selects: a boolean default gives a bool,
// a ranged or integer default an int32_t, any other text a text of at most
// 255 characters.
SettingValue ReadProfileValue(const std::string& section, const std::string& key,
                              const SettingValue& default_value, const std::string& file);
// Writes booleans as "True"/"False", numbers in decimal. False when the file
// could not be written.
bool WriteProfileValue(const std::string& section, const std::string& key,
                       const SettingValue& value, const std::string& file);

// "ENUM  " + default + ", " + low + " TO " + high.
std::string RangedDefault(int32_t default_value, int32_t low, int32_t high);

// The same texts as the program writes them.
std::string SettingText(const SettingValue& value);

// The service bound to the program's settings file.
class Settings {
 public:
  explicit Settings(std::string file) : file_(std::move(file)) {}
  const std::string& File() const { return file_; }

  SettingValue ReadSetting(const std::string& section, const std::string& key,
                           const SettingValue& default_value) const;
  SettingValue ReadRangedSetting(const std::string& section, const std::string& key,
                                 int32_t default_value, int32_t low, int32_t high) const;
  bool WriteSetting(const std::string& section, const std::string& key,
                    const SettingValue& value) const;

  // Typed reads and writes of the entries of the settings table; a boolean
  // is written in the form its entry names.
  bool Read(const BoolSetting& s) const;
  int32_t Read(const RangedSetting& s) const;
  int32_t Read(const IntSetting& s) const;
  std::string Read(const TextSetting& s) const;
  bool Write(const BoolSetting& s, bool value) const;
  bool Write(const RangedSetting& s, int32_t value) const;
  bool Write(const IntSetting& s, int32_t value) const;
  bool Write(const TextSetting& s, const std::string& value) const;

  // Convenience reads with a plain default.
  bool ReadBool(const std::string& section, const std::string& key, bool default_value) const;
  int32_t ReadInt(const std::string& section, const std::string& key,
                  int32_t default_value) const;
  std::string ReadText(const std::string& section, const std::string& key,
                       const std::string& default_value) const;

 private:
  std::string file_;
};

}  // namespace quillon

// A JSON document written by hand, indented two blanks a level, for logs that
// other tools read (SARIF). Texts given to it are UTF-8; it escapes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The JSON string literal of a UTF-8 text: quotes, backslashes and control
// characters escaped, every other byte kept.
std::string JsonQuoted(std::string_view utf8);

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next value inside an object.
  void Key(std::string_view name);
  void String(std::string_view utf8);
  void Number(int64_t value);

  void StringMember(std::string_view name, std::string_view utf8) {
    Key(name);
    String(utf8);
  }
  void NumberMember(std::string_view name, int64_t value) {
    Key(name);
    Number(value);
  }

  // The document so far, ending in a line feed once the outermost value is
  // closed.
  const std::string& Text() const { return out_; }

 private:
  // Puts the separator and line break a new value or key needs.
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);

  struct Level {
    bool empty = true;
  };
  std::vector<Level> levels_;
  bool after_key_ = false;
  std::string out_;
};

}  // namespace quillon

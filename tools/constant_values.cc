// Reads Const statements the way the declaration parser splits them: the
// statement ends at a colon outside a string literal, its items are parted
// by the commas outside literals, and each item is "Name = value".
#include "tools/constant_values.h"

#include <vector>

#include "analysis/line_scanner.h"
#include "platform/codepage.h"

namespace quillon {

namespace {

// Splits at `separator` where it stands outside a string literal ("" inside
// a literal closes and reopens it, which leaves it inside).
std::vector<std::string_view> SplitOutsideLiterals(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  bool in_literal = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      in_literal = !in_literal;
    } else if (text[i] == separator && !in_literal) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The first word of text (up to a blank or tab), lower-cased; text moves past it.
std::string TakeWord(std::string_view& text) {
  text = TrimLeft(text);
  size_t end = 0;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
  std::string word = ToLower1252(text.substr(0, end));
  text = text.substr(end);
  while (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
  return word;
}

bool StartsProcedure(std::string_view line) {
  std::string word = TakeWord(line);
  if (word == "public" || word == "private" || word == "static" || word == "global") {
    word = TakeWord(line);
  }
  return word == "sub" || word == "function" || word == "property";
}

// The constant items of a statement, or nothing when it is no Const statement.
void ReadStatement(std::string_view statement, ConstantValues* values) {
  std::string word = TakeWord(statement);
  if (word == "global" || word == "public" || word == "private") word = TakeWord(statement);
  if (word != "const") return;
  for (std::string_view item : SplitOutsideLiterals(statement, ',')) {
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos) continue;
    std::string rest(Trim(item.substr(0, eq)));
    std::string name = NextIdentifier(rest);
    if (name.empty()) continue;
    values->emplace(ConstantKey(name), std::string(Trim(item.substr(eq + 1))));
  }
}

}  // namespace

std::string ConstantKey(std::string_view name) { return ToLower1252(Trim(name)); }

ConstantValues ReadConstantValues(std::string_view source) {
  ConstantValues values;
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string code = StripComment(line);
    if (StartsProcedure(code)) break;
    // Only the first statement of a line can be a declaration.
    ReadStatement(SplitOutsideLiterals(code, ':').front(), &values);
  }
  return values;
}

}  // namespace quillon

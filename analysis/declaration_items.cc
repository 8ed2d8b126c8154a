// Reading declaration statements word by word for the second pass.
#include "analysis/declaration_items.h"

namespace quillon {

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The word of text at pos (after blanks), moving pos past it.
std::string_view WordAt(std::string_view text, size_t& pos) {
  while (pos < text.size() && IsBlankOrTab(text[pos])) ++pos;
  const size_t begin = pos;
  while (pos < text.size() && !IsBlankOrTab(text[pos]) && text[pos] != '(' && text[pos] != ',' &&
         text[pos] != ':' && text[pos] != '=' && text[pos] != '\'') {
    ++pos;
  }
  return text.substr(begin, pos - begin);
}

DeclarationItems Nothing() {
  DeclarationItems items;
  items.kind = DeclarationKind::kNothing;
  return items;
}

DeclarationItems ModuleItems() {
  DeclarationItems items;
  items.kind = DeclarationKind::kModule;
  items.expect_name = true;
  return items;
}

}  // namespace

DeclarationItems ModuleDeclaration(std::string_view lowered, DeclarationBlock& block) {
  size_t pos = 0;
  while (pos < lowered.size() && IsBlankOrTab(lowered[pos])) ++pos;
  // Conditional compilation names no identifier of the tables.
  if (pos < lowered.size() && lowered[pos] == '#') return Nothing();
  std::string_view word = WordAt(lowered, pos);
  if (block != DeclarationBlock::kNone) {
    // A field of a Type, a member of an Enum: the line starts with its name.
    if (word == "end") {
      block = DeclarationBlock::kNone;
      return Nothing();
    }
    return ModuleItems();
  }
  bool modified = false;
  while (IsModuleModifier(word)) {
    modified = true;
    word = WordAt(lowered, pos);
  }
  if (word == "type") {
    block = DeclarationBlock::kType;
    return Nothing();
  }
  if (word == "enum") {
    block = DeclarationBlock::kEnum;
    return Nothing();
  }
  // Declare, Event, Option, Def..., Attribute, Implements: their words are
  // parameters, options and names the tables do not hold.
  if (!modified || word == "declare" || word == "event" || word == "sub" || word == "function" ||
      word == "property") {
    return Nothing();
  }
  return ModuleItems();
}

}  // namespace quillon

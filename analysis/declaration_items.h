// How the token loop of the second pass reads a declaration statement: the
// name an item declares is no use of it, while the names in its array
// bounds, in a constant's value or in a fixed string's length are. The
// reading runs on over continued lines, and over the lines of a Type or
// Enum block of a declarations section.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillon {

// How the token loop wants a name used.
enum class UseMode : uint8_t {
  kNormal,
  kDeclared,  // the name a declaration statement declares: records nothing
  kAssigned,  // ReDim's array name: an assignment wherever it stands
};

enum class DeclarationKind : uint8_t {
  kNone,     // no declaration: every name is used
  kDim,      // a procedure's Dim, Static or Const after its keyword
  kReDim,    // a procedure's ReDim after its keyword
  kModule,   // a declarations section's variables, constants, Type fields, Enum members
  kNothing,  // a line of a declarations section whose names record nothing (Declare, Option, ...)
};

// The Type or Enum block a line of a declarations section stands in.
enum class DeclarationBlock : uint8_t { kNone, kType, kEnum };

// Follows the items of a declaration statement through its words and the
// text between them: a comma outside parentheses starts the next item, a
// colon ends the statement.
struct DeclarationItems {
  DeclarationKind kind = DeclarationKind::kNone;
  int depth = 0;
  bool expect_name = false;
  bool type_next = false;  // declarations section: the word after As names a type

  // The text the walker passed over before the token in hand.
  void Gap(std::string_view gap);
  // How the token in hand is used; first: it is the first word of a
  // procedure-level statement (its keyword).
  UseMode Mode(std::string_view token, bool first);
};

// The declaration a lower-cased code line of a procedure starts, if any.
DeclarationItems ProcedureDeclaration(std::string_view lowered);
// The declaration a lower-cased line of a declarations section holds; block
// is the Type or Enum block the line stands in, updated for the next line.
DeclarationItems ModuleDeclaration(std::string_view lowered, DeclarationBlock& block);

// Inline: the token loop asks these for every word of every line.

// Words that stand before the first name of a declarations-section
// statement.
inline bool IsModuleModifier(std::string_view word) {
  return word == "global" || word == "public" || word == "private" || word == "dim" ||
         word == "const" || word == "shared" || word == "withevents";
}

inline void DeclarationItems::Gap(std::string_view gap) {
  if (kind == DeclarationKind::kNone || kind == DeclarationKind::kNothing) return;
  for (size_t i = 0; i < gap.size() && kind != DeclarationKind::kNone; ++i) {
    const char c = gap[i];
    // A bracketed name ("[Light Blue] = 3" of an Enum) is the item's name.
    if (c == '[' && kind == DeclarationKind::kModule && depth == 0 && expect_name) {
      expect_name = false;
      type_next = false;
    }
    if (c == '"' || c == '[') {
      size_t close = gap.find(c == '"' ? '"' : ']', i + 1);
      if (close == std::string_view::npos) return;
      i = close;
    } else if (c == '\'') {
      return;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth > 0) --depth;
    } else if (c == ',' && depth == 0) {
      expect_name = true;
      type_next = false;
    } else if (c == ':' && depth == 0) {
      kind = DeclarationKind::kNone;
    }
  }
}

inline UseMode DeclarationItems::Mode(std::string_view token, bool first) {
  switch (kind) {
    case DeclarationKind::kNone:
      return UseMode::kNormal;
    case DeclarationKind::kNothing:
      return UseMode::kDeclared;
    case DeclarationKind::kModule:
      if (depth == 0 && expect_name) {
        if (IsModuleModifier(token)) return UseMode::kDeclared;
        expect_name = false;
        type_next = false;
        return UseMode::kDeclared;
      }
      if (depth == 0 && token == "as") {
        type_next = true;
        return UseMode::kNormal;
      }
      // The type after As (and New): a type, never a use. What follows it,
      // the length of "String * LEN", is.
      if (type_next && token != "new") {
        type_next = false;
        return UseMode::kDeclared;
      }
      return UseMode::kNormal;
    case DeclarationKind::kDim:
    case DeclarationKind::kReDim:
      break;
  }
  if (first) {
    expect_name = true;
    return UseMode::kNormal;
  }
  if (!expect_name || depth != 0) return UseMode::kNormal;
  if (kind == DeclarationKind::kReDim && token == "preserve") return UseMode::kNormal;
  expect_name = false;
  return kind == DeclarationKind::kReDim ? UseMode::kAssigned : UseMode::kDeclared;
}

inline DeclarationItems ProcedureDeclaration(std::string_view lowered) {
  size_t i = 0;
  while (i < lowered.size() && (lowered[i] == ' ' || lowered[i] == '\t')) ++i;
  std::string_view text = lowered.substr(i);
  DeclarationItems items;
  // Most lines start with none of the four words' letters.
  const char c = text.empty() ? '\0' : text[0];
  if ((c == 'd' || c == 's' || c == 'c') &&
      (text.starts_with("dim ") || text.starts_with("static ") || text.starts_with("const "))) {
    items.kind = DeclarationKind::kDim;
  } else if (c == 'r' && text.starts_with("redim ")) {
    items.kind = DeclarationKind::kReDim;
  }
  return items;
}

}  // namespace quillon

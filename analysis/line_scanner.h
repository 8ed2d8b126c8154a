// Lexical rules for reading one physical line of Basic source: identifiers,
// declaration tokens, comments and the assignment test of the reference pass.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

// Character classes over code page 1252 bytes; codes 192-255 are letters.
// The period starts a word (".Caption" inside a With block) but never
// continues one, so "frm.Caption" is "frm" and ".Caption".
inline bool IsAsciiLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsIdentStartChar(unsigned char c) {
  return IsAsciiLetter(c) || c >= 192 || c == '.';
}
inline bool IsIdentChar(unsigned char c) {
  return IsAsciiLetter(c) || c >= 192 || (c >= '0' && c <= '9') || c == '_';
}
// Opens a string literal, a bracketed name or a comment.
inline bool IsSkipOpener(unsigned char c) { return c == '"' || c == '[' || c == '\''; }
inline bool IsTypeDeclarationChar(unsigned char c) {
  return c == '!' || c == '#' || c == '%' || c == '&' || c == '$' || c == '@';
}
// Ends a word of NextTokenAt (the equals sign does not).
inline bool IsTokenSeparator(unsigned char c) {
  return IsTypeDeclarationChar(c) || c == ',' || c == '(' || c == ')' || c == ' ' || c == '\t';
}

// Removes and returns the next identifier of text, passing over string
// literals and bracketed names and stopping at a comment. text keeps what
// follows the identifier (a type character that ended it comes first). With
// no identifier left, returns "" and empties text.
std::string NextIdentifier(std::string& text);

// The position-based form of NextIdentifier for long lines: it reads text
// from pos and moves pos past what it takes (to the end when nothing is left).
std::string_view NextIdentifierAt(std::string_view text, size_t& pos);

// The next declaration token from pos: a word, a string literal with its
// quotes (doubled quotes reduced to one), or one of "=", "(", ")", ",". pos
// moves past it; at a comment or when nothing is left, "" with pos at the end.
std::string NextTokenAt(std::string_view text, size_t& pos);

// The line without its comment. "Rem" opens a comment only where a statement
// starts (line start or after ":") and when a blank or the end follows.
std::string StripComment(std::string_view text);
// The same as a view of text.
std::string_view WithoutComment(std::string_view text);

// Whether the word just taken from scan_line is the target of an assignment.
// scan_line is what the reference pass has not consumed yet; prefix puts a
// period in front of it (the word was a With member).
bool IsAssignedHere(std::string_view scan_line, bool at_statement_start, bool prefix = false);

// Whether the line goes on in the next one: it ends in an underscore after a
// blank or tab (trailing blanks aside).
bool ContinuesOnNextLine(std::string_view line);

// The n-th identifier (from 1) that NextIdentifier would return; text is kept.
std::string NthIdentifier(std::string_view text, int n);

// The text before the first delimiter; text keeps what follows it. Without the
// delimiter returns all of text and empties it.
std::string CutAt(std::string& text, std::string_view delimiter);

// The first balanced "(...)" group of text, parentheses included; text keeps
// what follows its ")". Without such a group returns "" and text is kept.
std::string_view CutParenthesized(std::string_view& text);

}  // namespace quillon

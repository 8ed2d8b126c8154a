// Small text rules of the source reader: normalising a line, prefix tests,
// "name = value" lines, quoted values and numbers as Basic's Val reads them.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillon {

// Without leading and trailing blanks and, repeatedly, without a leading tab
// and the blanks after it. A view into text.
std::string_view NormalizeLine(std::string_view text);

// The first characters of text, as many as prefix has, equal prefix
// ignoring case.
bool StartsWith(std::string_view prefix, std::string_view text);

// The trimmed text before the first "=" and the trimmed text after it (all
// of text and an empty value when there is no "=").
void SplitAssignment(std::string_view text, std::string_view* name, std::string_view* value);

// Without the first and last character when it is at least two characters
// long and both are double quotes.
std::string_view StripQuotes(std::string_view text);

// The number at the start of text as Basic's Val reads it: leading blanks,
// a sign, decimal digits, or "&H" and hexadecimal digits; 0 when none.
int64_t ValNumber(std::string_view text);
// Hexadecimal digits at the start of text as an unsigned number.
int64_t HexNumber(std::string_view text);

}  // namespace quillon

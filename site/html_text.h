// Text of code page 1252 made into HTML: UTF-8, with every character that
// HTML gives a meaning escaped, so that a source line shows as written and
// never becomes markup or a script.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

// Appends text (code page 1252) to out as UTF-8 HTML element content: '&',
// '<' and '>' escaped, line ends and TABs kept. Other control characters,
// which HTML does not allow, are shown by their control pictures.
void AppendHtml(std::string& out, std::string_view text);
std::string Html(std::string_view text);
// The same for a value in double quotes: '"' escaped too, and a line end
// kept as one (a tooltip of two lines).
std::string HtmlAttribute(std::string_view text);

}  // namespace quillon

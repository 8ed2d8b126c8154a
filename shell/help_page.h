// Where the program's help lives: one page beside the program, with an
// anchor per help topic, opened in the desktop's browser.
#pragma once

#include <string>

namespace quillon {

struct Environment;

// help/quillon.html in the program's directory.
std::string HelpPage(const Environment& env);

// The page as a file URL at a topic ("#topic-70"); topic 0 is the contents.
// Only the characters a path cannot keep in a URL are escaped.
std::string HelpUrl(const std::string& page, int topic);

}  // namespace quillon

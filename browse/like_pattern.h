// Visual Basic's Like operator with binary comparison: "*" matches any run
// of characters, "?" one character, "#" one digit, "[list]" one character of
// the list and "[!list]" one character not in it; a list holds characters
// and ascending ranges such as "a-z", and "[*]" or "[?]" match the character
// itself. Bytes compare as they are; callers fold case first.
#pragma once

#include <string_view>

namespace quillon {

// False also for a pattern Visual Basic refuses: an unclosed "[" or a
// descending range.
bool MatchesLike(std::string_view text, std::string_view pattern);

}  // namespace quillon

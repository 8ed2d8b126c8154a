// Windows ANSI (code page 1252) to DOS OEM (code page 437) text, as the DOS
// packers expect file names. Characters the OEM set lacks become their plain
// letter or sign where there is an obvious one ("Ã" -> "A"), else "?".
#pragma once

#include <string>
#include <string_view>

namespace quillon {

std::string AnsiToOem(std::string_view text);

}  // namespace quillon

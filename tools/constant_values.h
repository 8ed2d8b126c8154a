// The values of a file's module-level constants as its source spells them.
// The identifier table keeps a value in a field of 60 characters; a module
// that is to replace the file needs the whole value, so the generator reads
// the longer ones back from the source.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace quillon {

// Folded constant name -> value text (trimmed, comment removed) of every
// "Name = value" item of the Const statements before the first procedure of
// the source. A name declared twice keeps its first value.
using ConstantValues = std::unordered_map<std::string, std::string>;
ConstantValues ReadConstantValues(std::string_view source);

// The key ReadConstantValues files a name under.
std::string ConstantKey(std::string_view name);

}  // namespace quillon

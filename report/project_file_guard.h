// A report is never written over the project it reports on: text appended
// to the project file, RTF continued in a module, a Write file replacing a
// form. Both faces ask here before they take an output file.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

struct Session;

// The file of the analysed project that `path` names: the project file or a
// file of the file table, compared as the tables hold names (without regard
// to letter case, `\` or `/`), and through symbolic links when the file
// exists. Empty when `path` names none of them.
std::string ProjectFileNamed(Session& session, std::string_view path);

// The message that refuses `path`.
std::string ProjectFileRefusal(std::string_view path);

}  // namespace quillon

// The constants module generator: a new Basic module that holds only those
// declarations of one file (normally a large constants file) that the
// analysed project reads; the others are left out or kept as comment lines.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace quillon {

struct Session;

// The module: five comment lines naming the program, the project, the date
// and the source file, an empty line, then, in identifier-table order, the
// declaration of every module-level identifier of `file` that is read at
// least once (a variable also when it is assigned); with comment_out_unused
// the others follow "' " in their place.
// Lines end in CR LF.
std::string ConstantsModuleText(Session& session, int32_t file, bool comment_out_unused,
                                const DateTime& date);

// Writes that module to path (an existing file is replaced). False with
// *error the reason when it could not be created or written; a partly
// written file may then remain.
bool GenerateConstantsModule(Session& session, const std::string& path, int32_t file,
                             bool comment_out_unused, const DateTime& date, std::string* error);

// The date of the "' Date:" line: "yyyy-mm-dd".
std::string ModuleDateText(const DateTime& date);

}  // namespace quillon

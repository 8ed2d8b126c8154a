// The project's icon form: the form whose icon the project file names as the
// program's icon (`IconForm`). Its being there decides the main window's
// project icon and the problem report's "EXE file icon not specified".
#pragma once

#include <cstdint>

namespace quillon {

struct Session;

// The file index of the icon form among files 1..last_file, 0 when the
// project names none or has no form of that name.
int32_t IconFormFile(const Session& session, int32_t last_file);
// The same over the whole file table.
int32_t IconFormFile(const Session& session);

}  // namespace quillon

// The file entry of a library that a Declare statement names.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillon {

struct Session;

// The file-table index of the library (quotes already removed). A name without
// extension is looked for as .dll, .exe and .drv; the upper-cased result, or
// the name itself when nothing is found, is appended to the file table as a
// declared library unless an entry of exactly that name exists (the last one
// wins). Answers are cached per analysis.
int32_t LibraryFileIndex(Session& session, std::string_view library);

}  // namespace quillon

// The declarations-and-comments excerpt: the comment block and first code
// lines of a procedure (or the Declare of a DLL procedure), read back from
// its source file.
#pragma once

#include <cstdint>

namespace quillon {

struct Session;
class OutputWriter;

// Writes the excerpt of procedure entry `proc`. A source file that cannot be
// opened leaves the excerpt empty.
void WriteDeclarationsExcerpt(Session& session, OutputWriter& out, int32_t proc);

}  // namespace quillon

// The declarations-and-comments excerpt: the comment block and first code
// lines of a procedure (or the Declare of a DLL procedure), read back from
// its source file.
#pragma once

#include <cstdint>
#include <vector>

namespace quillon {

struct Session;
class OutputWriter;

// Writes the excerpt of procedure entry `proc`. A source file that cannot be
// opened leaves the excerpt empty. `dll_declarations` is
// DllDeclarationsByProc's answer, built once for the whole report.
void WriteDeclarationsExcerpt(Session& session, OutputWriter& out, int32_t proc,
                              const std::vector<int32_t>& dll_declarations);

}  // namespace quillon

// The project's digest: a hash of everything the second pass over one file
// may read of the other files, taken once the first pass and the steps
// between the passes are done (a saved analysis keeps the one of its own
// analysis). Under an equal digest a file that has not changed resolves
// every name to the same records as before, so its saved uses, calls and
// dependencies stand as they are; positions in other files (which move with
// every edit of their procedures' bodies) and their locals (out of sight,
// but for their names that are frequent keywords) do not count.
#pragma once

#include <cstdint>

namespace quillon {

struct Session;

uint64_t ProjectDigest(const Session& session);

}  // namespace quillon

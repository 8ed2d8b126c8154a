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
#include <string>

namespace quillon {

struct Session;
class SavedAnalysisFile;

uint64_t ProjectDigest(const Session& session);

// The lines after "#START REFS" that keep a digest: "#Q", 1 and the digest,
// then "#K" and the checksum of that line.
void AppendDigestLines(uint64_t digest, std::string& out);
// Reads them from where saved stands; false unless both are whole.
bool ReadDigestLines(SavedAnalysisFile& saved, uint64_t* digest);

}  // namespace quillon

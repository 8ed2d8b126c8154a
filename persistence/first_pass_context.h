// What the first pass over one file reads of the files before it: a
// parameter or a ReDim named like a global of an earlier file declares no
// local, and a Declare of a name an earlier file declared publicly is not
// recorded again. The key of a file sums up these names (as sets, in the
// tables' folded form), the project's Visual Basic version and the file's
// class flag; saved first-pass records are taken only under an equal key.
#pragma once

#include <cstdint>
#include <unordered_set>

namespace quillon {

struct Session;
struct AnalysisTables;

class EarlierNames {
 public:
  // Takes in the module identifiers and DLL declarations up to these
  // counts (the tables hold those of earlier files first).
  void CatchUp(const AnalysisTables& tables, int32_t ident_count, int32_t dll_count);
  // The key of file's first pass after the names taken in so far.
  uint64_t Key(const Session& session, int32_t file) const;

 private:
  int32_t idents_seen_ = 0, dlls_seen_ = 0;
  std::unordered_set<uint64_t> globals_, public_dlls_;
  // Sums over the sets: the order the names came in does not count.
  uint64_t globals_sum_ = 0, public_dlls_sum_ = 0;
};

}  // namespace quillon

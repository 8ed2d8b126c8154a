// Opening a project from its saved analysis: the SavedAnalysisOpener that
// OpenProject takes. The files whose entries match are not read; their
// records come from the entries, so that the tables end up exactly as a
// full analysis of the project as it stands builds them:
// - matching walks the file table in the entries' order (by path ignoring
//   case), so a project that lists its files in any order is matched;
// - a file's first-pass records are taken only when the names it read of
//   earlier files are the same (first_pass_context.h); its second-pass
//   records only when nothing the second pass reads of other files has
//   changed (project_digest.h); otherwise the file is read again, as every
//   changed, added or damaged file is;
// - everything that spans files (library files, global names, types, the
//   ReDim locals, liveness, complexity, needless globals) is worked out
//   again over the whole tables by the usual steps.
#pragma once

#include <cstdint>

#include "analysis/project_opener.h"

namespace quillon {

// What an opened saved analysis gave, for tests and benchmarks.
struct SavedAnalysisStats {
  int32_t matched = 0;           // entries whose date matched their file
  int32_t first_pass_taken = 0;  // files whose first-pass records were taken
  bool references_saved = false;
  int32_t second_pass_taken = 0;
};

// stats, when given, must outlive the opened analysis.
SavedAnalysisOpener SavedAnalysisReader(SavedAnalysisStats* stats = nullptr);

}  // namespace quillon

// What the driver asks of an open saved analysis while it walks the file
// table. The reader of the .ANL format stands above the analysis and
// implements it; the driver knows only these four steps and the files'
// Unchanged flags.
#pragma once

#include <cstdint>

namespace quillon {

struct Session;

class SavedAnalysis {
 public:
  virtual ~SavedAnalysis() = default;

  // Before the first pass: sets the Unchanged flag of every file whose saved
  // entry still matches it.
  virtual void MatchFiles(Session& session) = 0;

  // First pass, at an Unchanged file's turn: puts the file's saved records
  // into the tables as reading it would. When they cannot be taken whole it
  // changes nothing, clears the flag and returns false; the file is then
  // read from its source.
  virtual bool RestoreFirstPass(Session& session, int32_t file) = 0;

  // Before the second pass, once the steps between the passes and the
  // keyword table are done: whether the saved second-pass results can be
  // taken for the unchanged files, because nothing they depend on in other
  // files has changed.
  virtual bool ReferencesSaved(Session& session) = 0;

  // Second pass, at an Unchanged file's turn when ReferencesSaved gave true:
  // records the file's saved uses, calls and dependencies as reading it
  // would. False, with nothing changed, when they cannot be taken whole;
  // the file is then read again.
  virtual bool RestoreSecondPass(Session& session, int32_t file) = 0;
};

}  // namespace quillon

// The file details report: path, declarations excerpt, module-level
// declarations, the files it depends on and its controls.
#pragma once

#include <cstdint>

namespace quillon {

struct Session;
class OutputWriter;
class ExcerptReader;

// Real forms nest a handful of levels. A control deeper than this is written
// at this depth: with two more blanks for every level, a form of ten
// thousand nested blocks would otherwise make a report of a hundred
// megabytes. The control table keeps the true level.
constexpr int32_t kDeepestIndentedLevel = 32;

// The body, without StartReport/EndReport (the file list uses it too).
// `excerpts` is the report's one ExcerptReader.
void WriteFileDetails(Session& session, OutputWriter& out, int32_t file,
                      ExcerptReader& excerpts);

void FileDetailsReport(Session& session, OutputWriter& out, int32_t file);

}  // namespace quillon

// The file details report: path, declarations excerpt, module-level
// declarations, the files it depends on and its controls.
#pragma once

#include <cstdint>
#include <vector>

namespace quillon {

struct Session;
class OutputWriter;

// Real forms nest a handful of levels. A control deeper than this is written
// at this depth: with two more blanks for every level, a form of ten
// thousand nested blocks would otherwise make a report of a hundred
// megabytes. The control table keeps the true level.
constexpr int32_t kDeepestIndentedLevel = 32;

// The body, without StartReport/EndReport (the file list uses it too).
// `dll_declarations` is DllDeclarationsByProc's answer, built once per report.
void WriteFileDetails(Session& session, OutputWriter& out, int32_t file,
                      const std::vector<int32_t>& dll_declarations);

void FileDetailsReport(Session& session, OutputWriter& out, int32_t file);

}  // namespace quillon

// The file details report: path, declarations excerpt, module-level
// declarations, the files it depends on and its controls.
#pragma once

#include <cstdint>

namespace quillon {

struct Session;
class OutputWriter;

// The body, without StartReport/EndReport (the file list uses it too).
void WriteFileDetails(Session& session, OutputWriter& out, int32_t file);

void FileDetailsReport(Session& session, OutputWriter& out, int32_t file);

}  // namespace quillon

// Reading a project file: the file lines and settings of a .MAK project, or
// the key lines of a .VBP project, into the project record and the file
// table.
#pragma once

#include <string>

namespace quillon {

struct Session;
class LineReader;

// Resets the analysis state, then reads the project file name (a .MAK, or a
// .VBP recognised by its first line). False when the file could not be
// opened or read; the platform's error text has then been shown and the
// table keeps what was read.
bool ReadProjectFile(Session& session, const std::string& name);

// Reads a .VBP project from the start of the open file.
bool ReadVbpProject(Session& session, LineReader& reader);

}  // namespace quillon

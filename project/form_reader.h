// The description block of a text form (controls, picture properties, MDI
// flags), the class header block and the attribute lines that precede a
// module's code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "project/project_data.h"

namespace quillon {

class LineReader;

// Reads the form description block with the rules of the file's
// FormatVersion (4: VERSION 4.00, 5: VERSION 5.00, otherwise VERSION 2.00);
// the reader stands after the VERSION line. Returns the form name (for a
// user control, property page, user document or designer: the name of its
// outermost object). An unclosed block ends at
// the end of the file. yield runs after every line.
std::string ReadFormBlock(LineReader& reader, FileTable& files, ControlTable& controls,
                          int32_t file, const std::function<void()>& yield);

// Appends a control of file and extends the file's control range; its index.
int32_t AddControl(FileTable& files, ControlTable& controls, int32_t file, std::string_view type,
                   std::string_view name);

// Consumes the leading "Attribute" lines; VB_Name sets the file's
// ModuleName, VB_Exposed its IsExposed. With file null the lines are only passed over. The reader
// stops at the first other line, which is read again next.
void ReadAttributes(LineReader& reader, FileRecord* file);

// Passes over a text form's or class module's header block and then the
// attribute lines, leaving the reader at the first line of code. The reader
// stands at the start of the file; the file's FormatVersion comes from the
// first pass.
void SkipHeader(const FileRecord& file, LineReader& reader);

// Passes over a Begin ... End block up to the line that brings the depth back
// to 0 (or the end of the file).
void SkipBlock(LineReader& reader);

}  // namespace quillon

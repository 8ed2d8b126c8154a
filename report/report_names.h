// Names and small texts the reports print for files, procedures and numbers,
// so every report words a file or a count the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct Session;
struct IdentifierRecord;

// The module name when the file gives itself one, else the file name (no
// directory) in lower case.
std::string FileDisplayName(const Session& session, int32_t file);

// The file's path without its directory, letter case as stored
// (FileNamePart of shell/paths.h).
std::string FileNameOf(const Session& session, int32_t file);

// The extension of a path's file name in upper case, without the dot; empty
// when the name has none.
std::string UpperExtension(std::string_view path);

// A record name as its fixed 64-character field holds it: blank-padded.
std::string AsStored(std::string_view name);

// The procedure's name without surrounding blanks.
std::string ProcName(const Session& session, int32_t proc);

// "0.0" formatting, halves rounded away from zero.
std::string FormatOneDecimal(double value);

// A number right-aligned in `width` characters (wider numbers are kept whole).
std::string RightAligned(int64_t value, size_t width);

// Body of an identifier's declaration: "MAX = 10", "aName(1 To 5) As String".
std::string DeclarationBody(const IdentifierRecord& ident);
// The body behind its scope word: "Public Const MAX = 10" in a Visual Basic 4
// project, "Global Const MAX = 10" in a Visual Basic 3 one, "Parameter ByVal
// x As Integer" for a parameter.
std::string DeclarationWithScope(const Session& session, const IdentifierRecord& ident);

}  // namespace quillon

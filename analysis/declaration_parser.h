// Turns procedure headers and declaration lines of the first pass into
// procedure records, locals, module-level identifiers and DLL declarations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct Session;
class ConditionalBranches;

// branches, when given, holds the file's open #If blocks: a procedure or a
// declaration that an earlier branch of one of them already gave is not
// recorded again.

// A line's declarations split into their items as the parser splits them,
// apart from any table: the part of the parsing that a file's reader may do
// ahead of the file's turn, on any thread.
struct DeclaredItem {
  std::string name;
  std::string bounds;  // a constant's value
  std::string type;
};
struct SplitParameter {
  uint8_t passing = 1;  // 1 ByRef, 2 ByVal
  DeclaredItem item;
};
struct SplitLocals {
  // The folded Dim, ReDim, Static or Const; empty when the line declares no
  // local (a "Static Sub" header among them).
  std::string keyword;
  std::vector<DeclaredItem> items;
};
// The parameters of a procedure header line (vb_version: the project's).
std::vector<SplitParameter> SplitHeaderParameters(std::string_view line, int vb_version);
// A Dim, ReDim, Static or Const line.
SplitLocals SplitLocalDeclaration(std::string_view line);

// A Sub or Function header; the name is identifier number name_word of the
// line. Appends a procedure record and its parameters as locals. The caller
// keeps the procedure table large enough (GrowProcTableIfNeeded).
// parameters, when given, are SplitHeaderParameters of the line, and name
// the line's identifier name_word, both taken ahead.
void AddProcedure(Session& session, std::string_view line, int name_word, bool is_public,
                  bool is_function, int32_t file, ConditionalBranches* branches = nullptr,
                  const std::vector<SplitParameter>* parameters = nullptr,
                  const std::string* name = nullptr);

// A "[Public|Private|Friend] [Static] Property Get|Let|Set" header; other
// shapes record nothing.
void ParsePropertyHeader(Session& session, std::string_view line, int32_t file,
                         ConditionalBranches* branches = nullptr,
                         const std::vector<SplitParameter>* parameters = nullptr);

// The library a Declare line names (quotes removed), as ParseDeclare reads
// it; empty for any other line.
std::string DeclaredLibrary(std::string_view line);

// A possible Declare statement. True when a DllDeclaration was appended as
// DllTable[DllCount]; the caller then sets its DeclaringFile and the embedded
// StartLine and TextPosition. May append the library to the file table.
bool ParseDeclare(Session& session, std::string_view line, bool file_is_form,
                  ConditionalBranches* branches = nullptr);

// A declaration line of a file's declarations section.
void ParseModuleDeclaration(Session& session, int32_t file, std::string_view line,
                            ConditionalBranches* branches = nullptr);

// A member line of an Enum block of file's declarations section ("Red = 1",
// "[Light Blue]"): a constant of the module, global when the Enum is public,
// its TypeName the Enum's name. A member without a value has the one Visual
// Basic gives it: 0 for the first, else the member before it + 1; previous
// is that member as written ("" for the first), and becomes this one.
void ParseEnumMember(Session& session, int32_t file, std::string_view line, bool is_public,
                     std::string_view enum_name, std::string* previous,
                     ConditionalBranches* branches = nullptr);

// A Dim, ReDim, Static or Const line inside procedure proc; split, when
// given, is SplitLocalDeclaration of the line.
void ParseLocalDeclaration(Session& session, std::string_view line, int32_t proc,
                           ConditionalBranches* branches = nullptr,
                           const SplitLocals* split = nullptr);

// After the first pass: a local that only a ReDim declared and that is named
// like a global of the project is no local; the ReDim sizes the global.
void SettleReDimLocals(Session& session);

}  // namespace quillon

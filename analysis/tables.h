// Records of the analysis: procedures, identifiers, DLL declarations, uses,
// globally callable names and the frequent-keyword table. Indices are 32-bit;
// each table has a logical capacity with the program's growth rule and a
// named limit past which it reports "Out of memory" once per analysis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

struct ProcedureRecord {
  std::string Name;  // 64
  int32_t StartLine = 0;
  int64_t TextPosition = 0;
  int32_t LineCount = 0;
  bool LineCountSet = false;  // the record's line count has been closed
  int32_t FileIndex = 0;
  bool IsPublic = false;
  bool IsFunction = false;
  bool IsDeclarations = false;
  bool IsDll = false;
  uint8_t PropertyKind = 0;  // 0 none, 1 Get, 2 Let, 3 Set
  bool IsStatic = false;
  // Distinct callees in order of first call; every one is kept.
  std::vector<int32_t> Callees;
  int32_t FirstLocal = 0, LastLocal = 0;
  int32_t Complexity = 0;
  int32_t MaxLoopDepth = 0;
  bool IsLive = false;
  int32_t TreeMark = 0;

  int32_t CalleeCount() const { return static_cast<int32_t>(Callees.size()); }
};

struct IdentifierRecord {
  std::string Name;      // 64
  std::string TypeName;  // 64
  int32_t TypeFile = 0;
  uint8_t TypeIsModule = 0;
  bool IsConst = false;
  bool IsGlobal = false;
  std::string ValueOrBounds;  // 60
  int32_t FileIndex = 0;
  int32_t ProcIndex = 0;
  uint8_t Passing = 0;  // 0 not a parameter, 1 ByRef, 2 ByVal
  int32_t Assignments = 0;
  int32_t References = 0;
  int32_t OwnIndex = 0;
};

struct DllDeclaration {
  std::string EntryName;  // 64
  ProcedureRecord Proc;
  int32_t DeclaringFile = 0;
  std::string DeclareText;  // 180
};

struct ReferenceRecord {
  int32_t Procedure = 0;
  uint8_t IsLocal = 0;
  int32_t Identifier = 0;
  uint8_t IsReference = 0;  // 0 assignment, 1 reference
};

struct GlobalProcEntry {
  std::string Name;  // 64, trailing blanks removed
  int32_t ProcIndex = 0;
};

// Limits: large by default, smaller in tests that exercise the messages.
struct TableLimits {
  int32_t locals = 1 << 28;
  int32_t references = 1 << 28;
  int32_t idents = 1 << 28;
  int32_t procedures = 1 << 28;
  int32_t global_procs = 1 << 28;
  int32_t keywords = 100;
};

}  // namespace quillon

namespace quillon {

class Ui;

// The tables of one analysis. Entry 0 of every table exists and is unused.
struct AnalysisTables {
  std::vector<ProcedureRecord> Procs{1};
  int32_t ProcCount = 0;
  int32_t ProcCapacity = 100;

  std::vector<IdentifierRecord> LocalTable{1};
  int32_t LocalCount = 0;
  int32_t LocalCapacity = 100;

  std::vector<IdentifierRecord> IdentTable{1};
  int32_t IdentCount = 0;
  int32_t IdentCapacity = 100;

  std::vector<IdentifierRecord> SortedGlobals{1};
  int32_t SortedGlobalCount = 0;

  std::vector<GlobalProcEntry> GlobalProcs{1};
  int32_t GlobalProcCount = 0;
  int32_t GlobalProcCapacity = 100;

  std::vector<DllDeclaration> DllTable{1};
  int32_t DllCount = 0;

  std::vector<ReferenceRecord> RefTable{1};
  int32_t RefCount = 0;
  int32_t RefCapacity = 500;

  std::vector<std::string> KeywordTable{1};
  int32_t KeywordCount = 0;

  TableLimits limits;
  bool local_warning_shown = false;
  bool ref_warning_shown = false;

  // Empties every table and sets the capacities after a reset; re-arms the
  // exhaustion warnings. Limits are kept.
  void Reset();
};

}  // namespace quillon

// Judgements on the analysed tables: dead identifiers, globals that need not
// be global, and the finding lists of the problem report.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillon {

struct Session;
struct IdentifierRecord;

// Never read; a ByRef parameter that is assigned passes a value back and
// is not dead, nor is a WithEvents variable that is set, nor a part of the
// project's outward interface (InInterface).
bool IsDeadIdentifier(const IdentifierRecord& ident);
// Dead, but assigned somewhere.
bool UsedOnlyInAssignment(const IdentifierRecord& ident);

// Which procedures are called, and which IdentTable entries are used, from a
// file other than their own (a binary file's use among them): one pass over
// all Callees and RefTable, made once for as many questions as a report asks.
class OutsideUses {
 public:
  explicit OutsideUses(const Session& session);
  bool ProcCalledFromOtherFile(int32_t proc) const;
  bool IdentUsedFromOtherFile(int32_t ident) const;

 private:
  std::vector<bool> procs_;
  std::vector<bool> idents_;
};

// Live, public, neither a declarations section nor a DLL procedure nor a
// member of the project's outward interface, and called from no other file.
bool IsNeedlessGlobalProc(const Session& session, const OutsideUses& uses, int32_t proc);
// A global of IdentTable that is used, but only in its own file, and is no
// part of the project's outward interface nor an Enum's member (an Enum is
// public or private as a whole).
bool IsNeedlessGlobalIdent(const Session& session, const OutsideUses& uses, int32_t ident);

// The findings of the problem report, in the report's order.
enum class FindingKind {
  kBinaryFiles = 1,         // Basic files saved as binary
  kNoOptionExplicit = 2,    // files without Option Explicit
  kDeadProcedures = 3,
  kDeadIdentifiers = 4,     // dead variables and constants
  kComplexProcedures = 5,   // cyclomatic complexity >= kComplexityLimit
  kFormsWithoutIcon = 6,    // minimizable forms without an icon of their own
  kNoExeIcon = 7,           // no icon chosen for the EXE file
  kNoExeTitle = 8,          // no title given to the EXE file
};

struct DeadProcedureEntry {
  int32_t proc = 0;
  int32_t declaring_file = 0;  // DLL procedures: the Basic file of the Declare
  int32_t library_file = 0;    // DLL procedures: the library's file entry
};

struct DeadIdentifierEntry {
  bool is_local = false;  // index into LocalTable, else IdentTable
  int32_t index = 0;
  int32_t file = 0;       // the identifier's FileIndex
  bool only_assigned = false;
};

struct ComplexProcedureEntry {
  int32_t proc = 0;
  int32_t complexity = 0;
};

struct FindingList {
  FindingKind kind = FindingKind::kBinaryFiles;
  int needs_phase = 0;     // AnalysisPhase the finding needs
  bool available = false;  // that phase has been reached; else the list is empty
  std::vector<int32_t> files;                       // findings 1, 2, 6
  std::vector<DeadProcedureEntry> procedures;       // finding 3
  std::vector<DeadIdentifierEntry> identifiers;     // finding 4
  std::vector<ComplexProcedureEntry> complex;       // finding 5
  bool applies = false;                             // findings 7, 8
  bool empty() const {
    return files.empty() && procedures.empty() && identifiers.empty() && complex.empty() &&
           !applies;
  }
};

using ProblemFindingLists = std::array<FindingList, 8>;

// Finding k of the lists, in the order of FindingKind. Files without Option
// Explicit are only those whose text was read. Dead identifiers come file by
// file (file-table order): a file's module-level identifiers in IdentTable
// order, then its locals in LocalTable order; of an event procedure only the
// parameters are left out.
ProblemFindingLists ProblemFindings(const Session& session);

inline const FindingList& Finding(const ProblemFindingLists& lists, FindingKind kind) {
  return lists[static_cast<size_t>(kind) - 1];
}

}  // namespace quillon

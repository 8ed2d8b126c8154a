// Records of the analysis: procedures, identifiers, DLL declarations, uses,
// globally callable names and the frequent-keyword table. Indices are 32-bit;
// each table has a logical capacity with the program's growth rule and a
// named limit past which it reports "Out of memory" once per analysis.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analysis/name_index.h"
#include "analysis/project_names.h"
#include "analysis/scope_names.h"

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
  // Declared Friend (Visual Basic 5.0 and later): IsPublic within the
  // project, but no member of its outward interface.
  bool IsFriend = false;
  // Part of what the project offers to programs outside it or to the
  // designer (Visual Basic 5.0 and later): a public member of a class an
  // ActiveX project exposes, a property of a user control, a member of a
  // class that other classes implement, a member the program finds by its
  // name (CallByName). Live, whoever calls it, and public for a reason.
  bool InInterface = false;
  // DLL procedures: the DllTable entry the record was copied from, so that a
  // Declare repeated in several files is told apart by its declaring file.
  int32_t DllIndex = 0;
  // Distinct callees in order of first call; every one is kept.
  std::vector<int32_t> Callees;
  int32_t FirstLocal = 0, LastLocal = 0;
  int32_t Complexity = 0;
  int32_t MaxLoopDepth = 0;
  bool IsLive = false;
  // A file saved in binary format names it: it is live and called from
  // another file, though no record of a caller can say so.
  bool UsedInBinaryFile = false;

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
  // A file saved in binary format names it (one of References is its use).
  bool UsedInBinaryFile = false;
  // Declared WithEvents: procedures named Variable_Event answer its events.
  bool WithEvents = false;
  // A member of an Enum block (a constant; TypeName is the Enum's name):
  // public or not with its whole Enum, never alone.
  bool IsEnumMember = false;
  // Part of the project's outward interface, as ProcedureRecord's: a public
  // variable or Enum member of an exposed class, a parameter of a member of
  // the interface or of a procedure handed out with AddressOf. Never dead,
  // whoever reads it.
  bool InInterface = false;
  // The line that declares it, numbered like ProcedureRecord::StartLine from
  // the file's first line of code; 0 when no line of code declared it.
  int32_t DeclarationLine = 0;
};

struct DllDeclaration {
  std::string EntryName;  // 64
  ProcedureRecord Proc;
  int32_t DeclaringFile = 0;
  std::string DeclareText;  // 180
  // The library as the Declare names it, before the search for its file: a
  // saved analysis searches it again where the project stands then.
  std::string LibraryName;
};

// Millions of these: the flags sit together so a record takes 12 bytes.
struct ReferenceRecord {
  int32_t Procedure = 0;
  int32_t Identifier = 0;
  uint8_t IsLocal = 0;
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
  int32_t dlls = 1 << 28;
  int32_t keywords = 100;
};

// Name indexes that keep the first pass's searches (AddLocal's search of the
// module identifiers, the Declare duplicate test, the file-table search for a
// library) from scanning the whole project. They are caught up lazily from
// the tables' counts, so entries appended by any code are seen.
struct FirstPassIndex {
  int32_t idents_seen = 0;
  NameIndex global_names;               // the global identifiers
  std::vector<NameIndex> file_names;     // by file: the module identifiers
  int32_t dlls_seen = 0;
  std::unordered_set<std::string> public_dlls;  // folded names
  int32_t files_seen = 0;
  std::unordered_map<std::string, int32_t> files;  // exact name -> last index
  std::string last_file_name;  // name of entry files_seen, to notice a refilled table
  std::unordered_map<std::string, std::string> libraries;  // Declare's name -> file name
};

// Per-file maps for FindModuleIdent over files with many module identifiers;
// built on first use and rebuilt when the file's range changes.
struct ModuleIdentMap {
  int32_t first = 0, count = 0;
  NameIndex first_match;  // the first index of each name
};

}  // namespace quillon

namespace quillon {

class LibraryLookupWarmer;
class Ui;

// The tables of one analysis. Entry 0 of every table exists and is unused.
struct AnalysisTables {
  std::vector<ProcedureRecord> Procs{1};
  int32_t ProcCount = 0;
  int32_t ProcCapacity = 100;

  std::vector<IdentifierRecord> LocalTable{1};
  int32_t LocalCount = 0;
  int32_t LocalCapacity = 100;
  // Per local, made for the second pass (BuildLocalTags): its name's hash
  // (LocalTag). A procedure's locals are searched over this contiguous run,
  // and only a name with the same tag is compared; while the run is not in
  // step with the table (locals appended since), every name is compared.
  std::vector<uint32_t> local_tags{0};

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
  // During a first pass on several threads: the library searches made ahead.
  LibraryLookupWarmer* library_lookups = nullptr;
  bool local_warning_shown = false;
  bool ref_warning_shown = false;
  bool proc_warning_shown = false;
  bool ident_warning_shown = false;
  bool global_proc_warning_shown = false;
  bool dll_warning_shown = false;

  FirstPassIndex first_pass_index;
  // Locals that only a ReDim declared, while a global of a file not read
  // yet may still turn out to be the array the ReDim sizes.
  std::vector<int32_t> redim_locals;
  // What settling them did, for a saved analysis, which keeps the locals as
  // the first pass left them: the table's locals with the dropped ones back
  // at their places (before: the index before the settling).
  struct SettledReDim {
    int32_t before = 0;
    bool dropped = false;
    IdentifierRecord record;  // a dropped local as it was
  };
  std::vector<SettledReDim> settled_redims;
  // Per file, in line order: the lines that hold a procedure header which
  // an earlier branch of the same #If block already gave.
  std::unordered_map<int32_t, std::vector<int32_t>> alternative_headers;
  // Built by the sorts and the keyword load; a lookup uses one only while
  // its table is as it was built, and searches the table otherwise.
  NameIndex sorted_global_index;
  NameIndex global_proc_index;
  NameIndex keyword_index;
  std::unordered_map<int32_t, ModuleIdentMap> module_ident_maps;
  // Gathered for the second pass by CurrentProjectNames.
  ProjectNames project_names;
  // Gathered for the second pass by CurrentScopeNames.
  ScopeNames scope_names;

  // Empties every table and sets the capacities after a reset; re-arms the
  // exhaustion warnings. Limits are kept.
  void Reset();
};

}  // namespace quillon

namespace quillon {

struct Session;

// Table operations. Vectors hold exactly count + 1 entries (entry 0 unused);
// the capacities are the program's logical capacities with their growth
// rules. Appending past a table's limit shows "Out of memory" once per
// analysis and appends nothing (the functions then return 0 or false).

// A new zeroed procedure record; its index, or 0 when the table is full.
int32_t NewProcedure(Session& session);
// Called after each source line: when ProcCount has reached capacity - 2 the
// capacity becomes ProcCount + 100.
void GrowProcTableIfNeeded(AnalysisTables& tables);
// What a local's record holds besides its name and procedure.
struct LocalFacts {
  std::string_view type;             // cut to kNameWidth
  std::string_view value_or_bounds;  // cut to kValueWidth
  int32_t file = 0;
  uint8_t passing = 0;
  bool is_const = false;
};
// A new local named name (cut to kNameWidth) for procedure proc (FirstLocal/
// LastLocal kept); its index, or 0 when the table is full.
int32_t AppendLocal(Session& session, int32_t proc, std::string_view name,
                    const LocalFacts& facts = {});
// Removes the locals whose entry in drop (indexed like LocalTable) is true,
// keeping the others in order and each procedure's range contiguous.
void RemoveLocals(AnalysisTables& tables, const std::vector<bool>& drop);
// A new zeroed IdentTable entry with OwnIndex set; its index, or 0.
int32_t AppendModuleIdent(Session& session);
// A new zeroed DllDeclaration; its index, or 0.
int32_t AppendDll(Session& session);
// Registers procedure proc as globally callable under its name.
void AddGlobalProc(Session& session, int32_t proc);
// One recorded use; false (after the one-time warning) when the table is full.
bool AppendReference(Session& session, const ReferenceRecord& record);
// Uses in order, as AppendReference for each gives them.
void AppendReferences(Session& session, const std::vector<ReferenceRecord>& records);

// Steps between the passes.
void ProcessDLLProcs(Session& session);
void SetIdentTypes(Session& session);
// On up to threads threads; the order is the same on any number.
void SortGlobalIdents(AnalysisTables& tables, int threads = 1);
void SortGlobalProcs(AnalysisTables& tables, int threads = 1);

// The tag of local_tags for a name: its folded hash, as a NameKey of it
// has one, so a lookup compares the record of a local only when it is most
// likely the one looked for (the names a word is not are never read).
inline uint32_t LocalTag(const NameKey& key) { return static_cast<uint32_t>(key.hash()); }

// Tags every local of the table, on up to threads threads.
void BuildLocalTags(AnalysisTables& tables, int threads);

// Lookups; names compare ignoring case and trailing blanks. 0 when not found.
int32_t FindGlobalProc(const AnalysisTables& tables, std::string_view name);
// The position in GlobalProcs of the first entry of that name; the entries
// of the same name follow it.
int32_t FindGlobalProcEntry(const AnalysisTables& tables, const NameKey& key);
int32_t FindGlobal(const AnalysisTables& tables, std::string_view name);
int32_t FindModuleIdent(Session& session, std::string_view name, int32_t file);
// The same lookups for a name prepared once for several of them.
int32_t FindGlobalProc(const AnalysisTables& tables, const NameKey& key);
int32_t FindGlobal(const AnalysisTables& tables, const NameKey& key);
int32_t FindModuleIdent(Session& session, const NameKey& key, int32_t file);
int32_t FindLocal(const AnalysisTables& tables, std::string_view name, int32_t proc);
int32_t FindLocal(const AnalysisTables& tables, const NameKey& name, int32_t proc);
int32_t FindDllDeclaration(const AnalysisTables& tables, const ProcedureRecord& proc);
// The same for every procedure at once: entry i holds procedure i's
// declaration (0 for procedures that are not from a DLL).
std::vector<int32_t> DllDeclarationsByProc(const Session& session);

// Loads "freqkeyw.txt" from the files the program ships (DataDir); on failure the table is
// empty and "Cannot use frequent keyword table" is shown. True when loaded.
bool LoadKeywordTable(Session& session);
bool IsFrequentKeyword(const AnalysisTables& tables, std::string_view name);
bool IsFrequentKeyword(const AnalysisTables& tables, const NameKey& key);

// Texts naming identifiers and procedures in windows and reports.
std::string KindLabel(const IdentifierRecord& ident, int vb_version);
std::string DeclarationText(const IdentifierRecord& ident);
std::string ProcKindLabel(const ProcedureRecord& proc);
std::string ProcDisplayName(const ProcedureRecord& proc);

}  // namespace quillon

// Name resolution of the second pass: the scope stack, the lookup of one name
// through it, and the recording of what was found as an assignment or
// reference, a call or a file dependency.
//
// How it works: a name is looked up from the innermost scope outwards and the
// first scope that knows it wins. The stack always starts with the global
// scope, the module scope of the file being read and the procedure scope of
// the current procedure. A qualifier ("frm." or "arr(i).") whose variable is
// declared As a form or class pushes a temporary scope of that module, which
// alone is searched for the member that follows and is dropped after that one
// lookup; after parentheses the member is awaited by a pending-member scope
// while the names inside the parentheses resolve as usual. "With x" pushes a
// marker that the first name after it turns into a members-only scope of x's
// module (only ".name" is looked up there) until End With.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "analysis/complexity.h"
#include "analysis/declaration_items.h"
#include "analysis/name_index.h"
#include "analysis/tables.h"
#include "analysis/token_walker.h"

namespace quillon {

struct Session;
struct AnalysisTables;
struct ProjectNames;

// What a name resolved to.
enum class FoundKind : uint8_t {
  kNothing = 0,
  kOtherFileProc = 1,  // procedure of another file, or globally callable
  kModule = 2,         // form or module name: index is a file
  kIdent = 3,          // module-level or global identifier: IdentTable
  kSameFileProc = 4,   // procedure of the same file
  kLocal = 5,          // local identifier or parameter: LocalTable
};

struct Resolution {
  FoundKind kind = FoundKind::kNothing;
  int32_t index = 0;
  bool found() const { return kind != FoundKind::kNothing; }
};

enum class ScopeKind : uint8_t {
  kGlobal = 0,
  kModule = 1,
  kProcedure = 2,
  kWithMarker = 4,
  kPendingMember = 5,
  // A With block whose object named no module: it keeps its place on the
  // stack so that its End With closes it and not an enclosing block.
  kPlainWith = 6,
};

struct ScopeEntry {
  int32_t Id = 0;  // file (module scopes, pending members), procedure, or 0
  ScopeKind Kind = ScopeKind::kGlobal;
  int32_t FirstProc = 0, LastProc = 0;  // module scopes
  bool Temporary = false;
  bool MembersOnly = false;
  std::string MemberName;  // pending member, without its period
  int32_t MemberKind = 0;
  // Pending members: the member is the target of the line's assignment.
  bool MemberAssigned = false;
  // Plain With blocks: the object's class is not known (it is no control),
  // so its members are late bound.
  bool LateBound = false;
};

// The line being read, as the scanner's state: ScanLine is the walker's rest.
struct ScanState {
  TokenWalker walker;
  bool AtStatementStart = true;
  // Set by the reader of the lines: the line continues the previous one,
  // which ended in " _". It starts no statement, and the declaration
  // statement of the previous line runs on in it.
  bool Continued = false;
  DeclarationItems items;  // the declaration statement being read
  DeclarationBlock block = DeclarationBlock::kNone;  // declarations section: Type or Enum
};

// What the second pass of one file records beyond its own procedures'
// counters: kept apart while the files are read side by side, and merged
// into the tables in file order (MergeSecondPassRecords), so the tables come
// out as one thread reading the files in turn leaves them.
struct SecondPassRecords {
  int32_t file = 0;
  int32_t first_proc = 0;  // callees[k]: the Callees of procedure first_proc + k
  std::vector<std::vector<int32_t>> callees;
  std::vector<ProcedureCounts> counts;  // counts[k]: of procedure first_proc + k
  std::vector<int32_t> uses;  // the file's Uses
  size_t uses_before = 0;     // how many it had when the pass began
  // Uses of identifiers in order; their Assignments and References are
  // counted when merged.
  std::vector<ReferenceRecord> refs;
  std::vector<int32_t> interface_procs;  // made InInterface (found by name)
  std::vector<int32_t> callbacks;        // handed out with AddressOf
  // The file's marks in order (true: a callback, false: a member found by
  // name), for its Callbacks and NamedMembers.
  std::vector<std::pair<bool, int32_t>> marks;
  int64_t gauge_bytes = 0;               // how far the gauge moves for the file
};

// The Assignments and References that merged files add, counted apart from
// the tables while the pass merges them (eight bytes an identifier are
// touched for each use, not its whole record) and added to the tables at
// once by AddTo: the sums come out the same.
class UseCounts {
 public:
  explicit UseCounts(const AnalysisTables& tables);
  void Count(const ReferenceRecord& r) {
    Counts& counts = r.IsLocal ? locals_ : idents_;
    const size_t i = static_cast<size_t>(r.Identifier);
    if (i >= counts.size) counts.Grow(i + 1);
    ++counts.at[i][r.IsReference ? 1 : 0];
  }
  // Adds the counts to the tables' records, on up to threads threads, and
  // starts from nothing again.
  void AddTo(AnalysisTables& tables, int threads = 1);

 private:
  // Per identifier: its Assignments, its References. Taken zeroed from the
  // system, so no page is touched before a use is counted on it: the
  // pass's start does not wait for the whole table to be written.
  struct Counts {
    explicit Counts(size_t n);
    ~Counts();
    Counts(Counts&& other) noexcept;
    Counts& operator=(Counts&&) = delete;
    void Grow(size_t n);
    std::array<int32_t, 2>* at = nullptr;
    size_t size = 0;
  };
  Counts idents_, locals_;
};

// Starts records of file from what the tables hold for it now.
void BeginSecondPassRecords(const Session& session, int32_t file, SecondPassRecords& records);
// counts, when given, takes the uses' counts in place of the tables. The records
// are spent after it (callees and uses moved out); their owner frees them.
void MergeSecondPassRecords(Session& session, SecondPassRecords& records,
                            UseCounts* counts = nullptr);
// Builds what resolvers build when first asked, so that resolvers on several
// threads only read the shared tables.
void PrepareResolverTables(Session& session);

class Resolver {
 public:
  // file: the file whose code is read. With record false nothing is counted
  // or recorded (the lookup of a viewer).
  Resolver(Session& session, int32_t file, bool record);

  // Empties the stack and pushes the global, module and procedure scopes.
  void Begin(int32_t proc);
  // A new procedure: its scope replaces the old one; scopes of blocks left
  // open by the previous procedure are dropped.
  void EnterProcedure(int32_t proc);
  int32_t Procedure() const { return proc_; }
  int32_t File() const { return file_; }

  // The module scope of file (kind 1); FirstProc/LastProc as the file's
  // procedure range without its declarations section.
  ScopeEntry ModuleScope(int32_t file);

  void PushWithMarker();
  // End With: closes the innermost With block.
  void EndWith();
  // Start of a line: members awaited on the previous line are forgotten.
  void StartLine();
  // End of a line: qualifier scopes whose member never came are dropped.
  void EndLine();

  // Lets the user interface process pending events (the second pass only).
  void Yield();
  // Whether Yield can do anything, asked once a line rather than a word.
  bool MayYield() const;
  // Records go to records instead of the tables (a file read beside
  // others); may_yield false: the resolver runs off the interface's thread.
  void RecordInto(SecondPassRecords* records, bool may_yield) {
    records_ = records;
    may_yield_ = may_yield;
  }

  ScanState& Scan() { return scan_; }
  AnalysisTables& Tables();
  bool Recording() const { return record_; }

  // Looks name up and records the use. Returns true when the name was a
  // qualifier whose member stands in assignment position.
  bool UseName(std::string_view name, UseMode mode = UseMode::kNormal);
  // The result of the last lookup of UseName.
  const Resolution& Last() const { return last_; }

  // A member named only by a string the running program passes on
  // (CallByName obj, "Name", ...; Controls("Name")): a use of every public
  // procedure of that name in the forms, classes and other object modules,
  // each of which is then InInterface.
  void UseNamedMember(std::string_view name);
  // AddressOf proc: a caller outside the program calls it with parameters
  // of its own choosing, which are therefore never dead (InInterface).
  void MarkCallback(int32_t proc);
  // The project is a Visual Basic 5.0 or 6.0 one.
  bool Vb5() const { return vb5_; }

  // One scope level's lookup; pushes and pops scopes as the name demands.
  bool ResolveName(std::string_view name, int32_t proc, size_t level);
  void RecordUse(int32_t proc, bool force_assignment = false);
  void AddCall(int32_t caller, int32_t callee);
  void AddFileDependency(int32_t using_file, int32_t used_file);

  const std::vector<ScopeEntry>& Stack() const { return stack_; }
  void SetStack(std::vector<ScopeEntry> stack) { stack_ = std::move(stack); }

 private:
  struct Member {
    bool follows = false;
    bool after_parentheses = false;
    std::string_view name;  // after parentheses, without its period
    bool assigned = false;  // after parentheses: "(...).name = " starts the line
    size_t at = 0;          // offset in the line where the member's word begins
  };

  // The steps of ResolveName, by the kind of scope.
  Resolution LookUpGlobal(std::string_view n, const NameKey& key, int32_t proc);
  Resolution LookUpInModule(size_t level, std::string_view n, const NameKey& key, int32_t proc);
  Resolution LookUpLocal(int32_t procedure, const NameKey& key);
  bool ResolvePendingMember(std::string_view name, int32_t proc, size_t level);
  // The steps of UseName.
  bool IsIgnoredKeyword(std::string_view name);
  void DropScopeAwaiting(std::string_view name);
  void FindMemberAfterParentheses();
  bool SearchScopes(std::string_view name);
  void OpenWithBlock(bool found, std::string_view object);
  // The file of proc, or the resolver's file.
  int32_t ReadingFile(int32_t proc) const;

  // The global scope's entry of key; the word being used is looked up once.
  const ScopeNames::Global* GlobalOf(const NameKey& key);
  int32_t ChooseProperty(int32_t proc, const NameKey& folded_name);
  void PushMemberScope(int32_t type_file, const Member& member);
  int32_t VisibleGlobalProc(const NameKey& key, int32_t own_file);
  bool IsLateBoundMember(std::string_view name) const;
  bool IsControlName(std::string_view name) const;
  // A control of the file being read has this name (its form excluded).
  bool IsOwnControl(const NameKey& key);
  bool InnermostWithIsPlain() const;
  void UseLateBound(std::string_view member, bool found);
  void RecordCall(int32_t proc, int32_t callee);
  // Notes a mark of UseNamedMember (or of MarkCallback) in the reading
  // file's NamedMembers (Callbacks).
  void NoteMark(bool callback, int32_t proc);
  void PopAt(size_t level);
  bool IsAssigned() const;

  Session& session_;
  SecondPassRecords* records_ = nullptr;
  bool may_yield_ = true;
  const ProjectNames* names_;
  const ScopeNames* scopes_;
  int32_t file_;
  bool record_;
  bool vb5_ = false;
  int32_t proc_ = 0;
  std::vector<ScopeEntry> stack_;
  ScanState scan_;
  Resolution last_;
  Member member_;  // of the name being used
  // The name being used without a qualifier's period, prepared once for the
  // lookups of every scope level.
  std::string_view word_;
  NameKey word_key_{std::string_view()};
  const ScopeNames::Global* word_global_ = nullptr;
  bool word_global_known_ = false;
  bool stop_search_ = false;  // a pending member took the name
  bool member_assigned_ = false;  // the name is a pending member that is assigned
  bool member_scope_pushed_ = false;  // the name's lookup opened a scope for its member
  // Offsets in the line of members whose object's class is not known.
  std::vector<size_t> late_members_;
  // The names of the reading file's controls, gathered when first asked.
  NameIndex own_controls_;
  bool own_controls_built_ = false;

  // Membership of the current caller's Callees and the file's Uses once the
  // lists are long.
  int32_t callee_set_owner_ = 0;
  std::unordered_set<int32_t> callee_set_;
  std::unordered_set<int32_t> uses_set_;
  std::pair<int32_t, int32_t> last_dependency_{0, 0};  // using file, used file
};

// The parameters of a procedure handed out with AddressOf are InInterface.
void MarkCallbackParameters(AnalysisTables& t, int32_t proc);

}  // namespace quillon

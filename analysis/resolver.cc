// The scope stack of the second pass and the recording of resolved uses.
//
// How a name is resolved. The stack holds, from the bottom: the global
// scope, the module scope of the file being read, the procedure scope of the
// current procedure, and above them the scopes that qualifiers and With
// blocks open. UseName drops frequent keywords (unless the project declares
// one as a name), notes whether a member follows the name ("x." or
// "x(...).name"), and asks the scopes from the top down until one knows it:
//   - a pending member scope knows only its awaited member, which it looks
//     up in its class alone;
//   - a temporary module scope (a qualifier's form or class) is the only
//     scope searched for the member after the qualifier;
//   - a procedure scope: the procedure's locals and parameters;
//   - a module scope: the file's module-level identifiers, then the globals
//     (FindModuleIdent), then the file's procedures; a members-only scope of
//     a With block knows only names written ".name";
//   - the global scope: the globally callable procedures as the reading
//     file sees them (its own Declare, else a public one), then the forms
//     and modules by name.
// A variable of a form's or class's type, or a form or module name, opens
// the scope its member is looked up in. A member whose object's class is not
// known (no such scope was opened, and the object is no control) is in
// addition a use of every public procedure of its name in the forms and
// classes.
#include "analysis/resolver.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "analysis/file_pipeline.h"
#include "analysis/line_scanner.h"
#include "analysis/project_names.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"

namespace quillon {

namespace {

// Lists up to this long are searched linearly; longer ones through a set.
constexpr size_t kLinearListLimit = 16;

std::string_view WithoutPeriod(std::string_view name) {
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  return name;
}

// Offset of the ")" that closes the "(" at text[open], or npos.
size_t MatchingParenthesis(std::string_view text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) return std::string_view::npos;
      i = close;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

Resolver::Resolver(Session& session, int32_t file, bool record)
    : session_(session), names_(&CurrentProjectNames(session)),
      scopes_(&CurrentScopeNames(session)), file_(file), record_(record),
      vb5_(session.project.VBVersion >= 5) {
  stack_.reserve(16);
  late_members_.reserve(8);
}

ScopeEntry Resolver::ModuleScope(int32_t file) {
  ScopeEntry e;
  e.Id = file;
  e.Kind = ScopeKind::kModule;
  const ScopeNames::Module& m = scopes_->ModuleOf(file);
  e.FirstProc = m.first;
  e.LastProc = m.last;
  return e;
}

const ScopeNames::Global* Resolver::GlobalOf(const NameKey& key) {
  if (&key != &word_key_) return scopes_->FindGlobal(key);
  if (!word_global_known_) {
    word_global_ = scopes_->FindGlobal(key);
    word_global_known_ = true;
  }
  return word_global_;
}

void PrepareResolverTables(Session& session) {
  BuildLocalTags(session.tables, ThreadCount(session.threads));
  // The two read the tables alone and each fills its own names.
  RunParts(ThreadCount(session.threads), 2, [&](int32_t part) {
    if (part == 0) {
      CurrentScopeNames(session);
    } else {
      CurrentProjectNames(session);
    }
  });
}

AnalysisTables& Resolver::Tables() { return session_.tables; }

void Resolver::Yield() {
  if (record_ && may_yield_) session_.Yield();
}

bool Resolver::MayYield() const { return record_ && may_yield_ && session_.yield; }

bool Resolver::IsAssigned() const {
  return member_assigned_ || IsAssignedHere(scan_.walker.Rest(), scan_.AtStatementStart, false);
}

// Of the property procedures named like proc in proc's file, the Let or Set
// when the name is assigned here, else the Get; 0 when there is none.
int32_t Resolver::ChooseProperty(int32_t proc, const NameKey& folded_name) {
  const AnalysisTables& t = session_.tables;
  const int32_t file = t.Procs[proc].FileIndex;
  const ScopeNames::Member* names = scopes_->ModuleOf(file).Find(folded_name);
  if (names == nullptr) return 0;
  if (!IsAssigned()) return names->first_get;
  // Inside a Property Get, assigning its own name sets the value it returns;
  // it calls no Let.
  if (proc_ >= 1 && proc_ <= t.ProcCount && t.Procs[proc_].PropertyKind == 1 &&
      t.Procs[proc_].FileIndex == file &&
      EqualsNoCaseTrimmed(t.Procs[proc_].Name, folded_name.trimmed())) {
    return proc_;
  }
  return names->first_let;
}

void Resolver::PushMemberScope(int32_t type_file, const Member& member) {
  member_scope_pushed_ = true;
  if (member.after_parentheses) {
    ScopeEntry e;
    e.Id = type_file;
    e.Kind = ScopeKind::kPendingMember;
    e.MemberName = std::string(member.name);
    e.MemberKind = 1;
    e.MemberAssigned = member.assigned;
    stack_.push_back(std::move(e));
  } else {
    ScopeEntry e = ModuleScope(type_file);
    e.Temporary = true;
    stack_.push_back(std::move(e));
  }
}

void Resolver::PopAt(size_t level) {
  if (level < stack_.size()) stack_.erase(stack_.begin() + static_cast<ptrdiff_t>(level));
}

void Resolver::Begin(int32_t proc) {
  scan_.items = {};
  scan_.block = DeclarationBlock::kNone;
  stack_.clear();
  ScopeEntry global;
  stack_.push_back(global);
  stack_.push_back(ModuleScope(file_));
  ScopeEntry procedure;
  procedure.Id = proc;
  procedure.Kind = ScopeKind::kProcedure;
  stack_.push_back(procedure);
  proc_ = proc;
}

void Resolver::EnterProcedure(int32_t proc) {
  if (stack_.size() < 3) {
    Begin(proc);
    return;
  }
  scan_.items = {};
  scan_.block = DeclarationBlock::kNone;
  stack_.resize(3);
  stack_[2] = ScopeEntry{};
  stack_[2].Id = proc;
  stack_[2].Kind = ScopeKind::kProcedure;
  proc_ = proc;
}

void Resolver::PushWithMarker() {
  ScopeEntry e;
  e.Kind = ScopeKind::kWithMarker;
  stack_.push_back(e);
}

void Resolver::EndWith() {
  if (stack_.size() <= 3) return;
  const ScopeEntry& top = stack_.back();
  if (top.Kind == ScopeKind::kWithMarker || top.Kind == ScopeKind::kPlainWith ||
      (top.Kind == ScopeKind::kModule && top.MembersOnly)) {
    stack_.pop_back();
  }
}

void Resolver::StartLine() { late_members_.clear(); }

void Resolver::EndLine() {
  while (stack_.size() > 3 &&
         (stack_.back().Temporary || stack_.back().Kind == ScopeKind::kPendingMember)) {
    stack_.pop_back();
  }
}

inline int32_t Resolver::ReadingFile(int32_t proc) const {
  const AnalysisTables& t = session_.tables;
  return proc >= 1 && proc <= t.ProcCount ? t.Procs[proc].FileIndex : file_;
}

bool Resolver::ResolveName(std::string_view name, int32_t proc, size_t level) {
  if (level >= stack_.size()) return false;
  std::string_view n = name;
  if (!n.empty() && n.back() == '.') n.remove_suffix(1);
  // Prepared in UseName for the common case; a name asked for otherwise
  // gets its own key.
  const bool own_word = n.data() == word_.data() && n.size() == word_.size();
  const NameKey local_key(own_word ? std::string_view() : n);
  const NameKey& key = own_word ? word_key_ : local_key;

  Resolution found;
  switch (stack_[level].Kind) {
    case ScopeKind::kGlobal:
      found = LookUpGlobal(n, key, proc);
      break;
    case ScopeKind::kModule:
      found = LookUpInModule(level, n, key, proc);
      break;
    case ScopeKind::kProcedure:
      found = LookUpLocal(stack_[level].Id, key);
      break;
    case ScopeKind::kPendingMember:
      if (WithoutPeriod(n) == stack_[level].MemberName) return ResolvePendingMember(name, proc, level);
      break;
    case ScopeKind::kWithMarker:
    case ScopeKind::kPlainWith:
      break;
  }

  if (found.found()) last_ = found;
  if (level < stack_.size() && stack_[level].Temporary) PopAt(level);
  return found.found();
}

// A globally callable procedure, else a form or module name ("Me" is the
// reading file's own); a qualifier's module opens a temporary scope.
inline Resolution Resolver::LookUpGlobal(std::string_view n, const NameKey& key, int32_t proc) {
  const AnalysisTables& t = session_.tables;
  int32_t r = VisibleGlobalProc(key, ReadingFile(proc));
  if (r != 0) {
    if (t.Procs[r].PropertyKind != 0) r = ChooseProperty(r, key);
    if (r != 0) return {FoundKind::kOtherFileProc, r};
    return {};
  }
  std::string own;
  std::string_view module = n;
  if (n == "me") {
    const int32_t own_file = ReadingFile(proc);
    if (own_file >= 1 && own_file <= session_.files.FileCount) {
      own = ToLower1252(TrimRight(session_.files[own_file].ModuleName));
    }
    module = own;
  }
  if (module.empty()) return {};
  const ScopeNames::Global* g =
      module.data() == n.data() ? GlobalOf(key) : scopes_->FindGlobal(NameKey(module));
  const int32_t f = g != nullptr ? g->module : 0;
  if (f == 0) return {};
  // In a form the name of one of its controls is the control, though a
  // module bear it too (the control ucGauge11 of the user control ucGauge1
  // beside a user control ucGauge11).
  if (vb5_ && module.data() == n.data() && IsOwnControl(key)) return {};
  if (member_.follows) {
    member_scope_pushed_ = true;
    ScopeEntry e = ModuleScope(f);
    e.Temporary = true;
    stack_.push_back(std::move(e));
  }
  return {FoundKind::kModule, f};
}

// A module-level or global identifier of the scope's file, else one of its
// procedures. A members-only scope knows only names written ".name".
inline Resolution Resolver::LookUpInModule(size_t level, std::string_view n, const NameKey& key,
                                    int32_t proc) {
  const AnalysisTables& t = session_.tables;
  // Copies: a push below may move the stack.
  const int32_t id = stack_[level].Id;
  const int32_t first = stack_[level].FirstProc, last = stack_[level].LastProc;
  std::string_view m = n;
  if (!m.empty() && m.front() == '.') {
    m.remove_prefix(1);
  } else if (stack_[level].MembersOnly) {
    return {};
  }
  if (m.empty()) return {};
  const NameKey member_key(m.size() == n.size() ? std::string_view() : m);
  const NameKey& mkey = m.size() == n.size() ? key : member_key;
  // One lookup in the file's scope: its own identifier, else a global one
  // (as FindModuleIdent), else its procedure of the name.
  const ScopeNames::Member* own = scopes_->ModuleOf(id).Find(mkey);
  int32_t i = own != nullptr ? own->ident : 0;
  if (i == 0) {
    const ScopeNames::Global* g = GlobalOf(mkey);
    i = g != nullptr ? g->ident : 0;
  }
  if (i != 0) {
    const IdentifierRecord& ident = t.IdentTable[i];
    if (ident.TypeIsModule == 1 && member_.follows) PushMemberScope(ident.TypeFile, member_);
    return {FoundKind::kIdent, i};
  }
  if (own == nullptr || own->first == 0 || own->first < first || own->first > last) return {};
  int32_t r = own->first;
  if (t.Procs[r].PropertyKind != 0) r = ChooseProperty(r, mkey);
  if (r == 0) return {};
  return {t.Procs[r].FileIndex != ReadingFile(proc) ? FoundKind::kOtherFileProc
                                                    : FoundKind::kSameFileProc,
          r};
}

// A local or parameter of the procedure; one of a form's or class's type
// opens the scope its member is looked up in.
inline Resolution Resolver::LookUpLocal(int32_t procedure, const NameKey& key) {
  const AnalysisTables& t = session_.tables;
  const int32_t i = FindLocal(t, key, procedure);
  if (i == 0) return {};
  const IdentifierRecord& ident = t.LocalTable[i];
  if (ident.TypeIsModule == 1 && member_.follows) PushMemberScope(ident.TypeFile, member_);
  return {FoundKind::kLocal, i};
}

// The member a pending scope waited for: looked up one level further in,
// in its class alone; the pending scope is done with.
bool Resolver::ResolvePendingMember(std::string_view name, int32_t proc, size_t level) {
  // arr(i).Prop = 1 assigns Prop although the words inside the
  // parentheses have ended the line's assignment position.
  member_assigned_ = stack_[level].MemberAssigned;
  ScopeEntry e = ModuleScope(stack_[level].Id);
  e.Temporary = true;
  stack_.push_back(std::move(e));
  const bool inner = ResolveName(name, proc, level + 1);
  PopAt(level);
  stop_search_ = true;
  return inner;
}

bool Resolver::UseName(std::string_view name, UseMode mode) {
  last_ = {};
  if (mode == UseMode::kDeclared) return false;
  word_ = name;
  if (!word_.empty() && word_.back() == '.') word_.remove_suffix(1);
  // The token loop hands over words of a lower-cased line.
  word_key_ = NameKey(word_, AlreadyFolded{});
  word_global_known_ = false;
  if (IsIgnoredKeyword(name)) {
    DropScopeAwaiting(name);
    return false;
  }

  const bool late_bound =
      (!late_members_.empty() || (!name.empty() && name.front() == '.')) && IsLateBoundMember(name);
  const std::string_view member_word = WithoutPeriod(word_);
  member_ = Member{};
  member_assigned_ = false;
  member_scope_pushed_ = false;
  if (!name.empty() && name.back() == '.') {
    member_.follows = true;
    member_.at = scan_.walker.Position();
  } else if (!scan_.walker.Rest().empty() && scan_.walker.Rest().front() == '(') {
    FindMemberAfterParentheses();
  }
  const bool found = SearchScopes(name);
  // The key's view belongs to this line: no later call may take it for its own.
  word_ = {};

  bool member_assignment = false;
  if (found) {
    if (record_) RecordUse(proc_, mode == UseMode::kAssigned);
    if (!name.empty() && name.back() == '.') {
      member_assignment = IsAssignedHere(scan_.walker.Rest(), scan_.AtStatementStart, true);
    }
  }
  if (late_bound) UseLateBound(member_word, found);
  // No scope was opened for the member that follows: unless the object is a
  // control, its class is not known, and the member is looked for among all
  // forms and classes.
  if (member_.follows && !member_scope_pushed_ && (found || !IsControlName(member_word))) {
    late_members_.push_back(member_.at);
  }

  if (!stack_.empty() && stack_.back().Kind == ScopeKind::kWithMarker) {
    OpenWithBlock(found, member_word);
  }
  return member_assignment;
}

// A frequent keyword is no name, unless the project also declares it as
// one ("Sub Load"): then it is looked up like any name.
inline bool Resolver::IsIgnoredKeyword(std::string_view name) {
  const AnalysisTables& t = session_.tables;
  bool keyword;
  if (word_.size() == name.size()) {
    const ScopeNames::Global* g = GlobalOf(word_key_);
    keyword = g != nullptr && g->keyword;
  } else {
    keyword = IsFrequentKeyword(t, name);
  }
  return keyword &&
         (names_->declared_keywords.size() == 0 || names_->declared_keywords.Find(word_key_) == 0);
}

// A keyword can be the member a qualifier's scope waits for (x.Name); that
// scope is meant for it and must not catch the next name.
void Resolver::DropScopeAwaiting(std::string_view name) {
  if (stack_.size() <= 3) return;
  const ScopeEntry& top = stack_.back();
  if (top.Temporary ||
      (top.Kind == ScopeKind::kPendingMember && top.MemberName == WithoutPeriod(name))) {
    stack_.pop_back();
  }
}

// "x(...).name": a member after a call's or an array element's parentheses.
void Resolver::FindMemberAfterParentheses() {
  const std::string_view rest = scan_.walker.Rest();
  const size_t close = MatchingParenthesis(rest, 0);
  if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != '.') return;
  size_t b = 0, e = 0;
  if (!FindIdentifierAt(rest, close + 1, &b, &e)) return;
  member_.follows = true;
  member_.after_parentheses = true;
  member_.name = WithoutPeriod(rest.substr(b, e - b));
  member_.at = scan_.walker.Position() + b;
  member_.assigned = IsAssignedHere(rest.substr(close + 1), scan_.AtStatementStart, false);
}

// From the innermost scope outwards until one knows the name; a temporary
// scope, or a pending member that took the name, ends the search.
inline bool Resolver::SearchScopes(std::string_view name) {
  stop_search_ = false;
  for (size_t level = stack_.size(); level-- > 0;) {
    if (level >= stack_.size()) continue;
    const bool temporary = stack_[level].Temporary;
    if (ResolveName(name, proc_, level)) return true;
    if (temporary || stop_search_) break;
  }
  return false;
}

// The first name after With: the marker becomes the block's scope, the
// members-only scope of the form or class it names, or a plain block.
void Resolver::OpenWithBlock(bool found, std::string_view object) {
  const AnalysisTables& t = session_.tables;
  stack_.pop_back();
  int32_t module = 0;
  if (found && last_.kind == FoundKind::kModule) {
    module = last_.index;
  } else if (found && last_.kind == FoundKind::kIdent &&
             t.IdentTable[last_.index].TypeIsModule == 1) {
    module = t.IdentTable[last_.index].TypeFile;
  } else if (found && last_.kind == FoundKind::kLocal &&
             t.LocalTable[last_.index].TypeIsModule == 1) {
    // A local object variable is as much a With object as a module-level
    // one: without its class's scope, ".Member" would fall through to the
    // reading file's own names.
    module = t.LocalTable[last_.index].TypeFile;
  }
  if (module != 0) {
    ScopeEntry e = ModuleScope(module);
    e.MembersOnly = true;
    stack_.push_back(std::move(e));
  } else {
    ScopeEntry e;
    e.Kind = ScopeKind::kPlainWith;
    e.LateBound = found || !IsControlName(object);
    stack_.push_back(e);
  }
}

// Among the globally callable procedures of the name: the reading file's own
// (its Declare) first, then a public one; a Declare private to another file
// is not visible.
int32_t Resolver::VisibleGlobalProc(const NameKey& key, int32_t own_file) {
  const AnalysisTables& t = session_.tables;
  const ScopeNames::Global* g = GlobalOf(key);
  const int32_t first = g != nullptr ? g->proc_entry : 0;
  if (first == 0) return 0;
  const std::vector<int32_t>& runs = names_->global_run_end;
  const int32_t end = static_cast<size_t>(first) < runs.size() ? runs[static_cast<size_t>(first)]
                                                               : first + 1;
  // A private Declare whose Declare is unknown stays visible: better a use
  // too many than a dead Declare that is called.
  auto owner = [&](const ProcedureRecord& r) {
    if (!r.IsDll) return r.FileIndex;
    return r.DllIndex >= 1 && r.DllIndex <= t.DllCount ? t.DllTable[r.DllIndex].DeclaringFile : 0;
  };
  auto is_public = [&](const ProcedureRecord& r) { return r.IsPublic || !r.IsDll || owner(r) == 0; };
  const int32_t only = t.GlobalProcs[first].ProcIndex;
  if (end <= first + 1 && only >= 1 && only <= t.ProcCount && is_public(t.Procs[only])) return only;
  int32_t public_one = 0;
  for (int32_t k = first; k < end && k <= t.GlobalProcCount; ++k) {
    const int32_t r = t.GlobalProcs[k].ProcIndex;
    if (r < 1 || r > t.ProcCount) continue;
    if (owner(t.Procs[r]) == own_file) return r;
    if (public_one == 0 && is_public(t.Procs[r])) public_one = r;
  }
  return public_one;
}

// A member whose object's class is not known: the word a qualifier without
// a scope of its class left awaited, or ".name" inside a With block whose
// object named no form or class.
bool Resolver::IsLateBoundMember(std::string_view name) const {
  const size_t begin = scan_.walker.TokenBegin();
  for (size_t at : late_members_) {
    if (at == begin) return true;
  }
  if (name.empty() || name.front() != '.') return false;
  // "(...).name" is a member after parentheses, awaited or not, never a With member.
  const std::string_view line = scan_.walker.Line();
  if (begin > 0 && begin <= line.size() && line[begin - 1] == ')') return false;
  return InnermostWithIsPlain();
}

bool Resolver::InnermostWithIsPlain() const {
  for (size_t i = stack_.size(); i-- > 3;) {
    const ScopeEntry& e = stack_[i];
    if (e.Temporary || e.Kind == ScopeKind::kPendingMember || e.Kind == ScopeKind::kWithMarker) {
      continue;
    }
    return e.Kind == ScopeKind::kPlainWith && e.LateBound;
  }
  return false;
}

bool Resolver::IsOwnControl(const NameKey& key) {
  if (!own_controls_built_) {
    own_controls_built_ = true;
    const FileTable& files = session_.files;
    const ControlTable& controls = session_.controls;
    if (file_ >= 1 && file_ <= files.FileCount && files[file_].FirstControl >= 1) {
      const int32_t last = std::min(files[file_].LastControl, controls.ControlCount);
      // The first is the form itself, which its module name means.
      for (int32_t c = files[file_].FirstControl + 1; c <= last; ++c) {
        own_controls_.Add(controls[c].Name, c);
      }
    }
  }
  return own_controls_.size() != 0 && own_controls_.Find(key) != 0;
}

bool Resolver::IsControlName(std::string_view name) const {
  return names_->controls.Find(NameKey(name)) != 0;
}

// A late-bound member is a use of every public procedure and property
// procedure of its name in the forms and classes: which object it is only
// the running program knows, and a member taken for dead would be deleted.
void Resolver::UseLateBound(std::string_view member, bool found) {
  const int32_t slot = names_->members.Find(NameKey(member));
  if (slot == 0) return;
  const size_t s = static_cast<size_t>(slot);
  const int32_t begin = names_->member_begin[s], end = names_->member_begin[s + 1];
  if (record_) {
    for (int32_t k = begin; k < end; ++k) RecordCall(proc_, names_->member_procs[static_cast<size_t>(k)]);
  }
  if (!found && begin < end) {
    // What a viewer links the word to: the first of them.
    const AnalysisTables& t = session_.tables;
    const int32_t m = names_->member_procs[static_cast<size_t>(begin)];
    last_ = {t.Procs[m].FileIndex == ReadingFile(proc_) ? FoundKind::kSameFileProc : FoundKind::kOtherFileProc, m};
  }
}

void Resolver::UseNamedMember(std::string_view name) {
  name = Trim(name);
  if (name.empty()) return;
  const Resolution last = last_;
  UseLateBound(name, true);
  last_ = last;
  if (!record_) return;
  // Found by its name at run time, a member must stay public: it is no
  // needless global.
  const int32_t slot = names_->members.Find(NameKey(name));
  if (slot == 0) return;
  const size_t s = static_cast<size_t>(slot);
  AnalysisTables& t = session_.tables;
  for (int32_t k = names_->member_begin[s]; k < names_->member_begin[s + 1]; ++k) {
    const int32_t member = names_->member_procs[static_cast<size_t>(k)];
    if (records_ != nullptr) {
      records_->interface_procs.push_back(member);
    } else {
      t.Procs[member].InInterface = true;
    }
    // Kept with the file, so that a saved analysis marks it again.
    NoteMark(false, member);
  }
}

namespace {

void AddMark(FileRecord& file, bool callback, int32_t proc) {
  std::vector<int32_t>& marks = callback ? file.Callbacks : file.NamedMembers;
  if (std::find(marks.begin(), marks.end(), proc) == marks.end()) marks.push_back(proc);
}

}  // namespace

void Resolver::NoteMark(bool callback, int32_t proc) {
  if (file_ < 1 || file_ > session_.files.FileCount) return;
  // Made with the file's records, the marks reach it when they are merged:
  // a file read twice (its reader late) marks it once.
  if (records_ != nullptr && records_->file == file_) {
    records_->marks.emplace_back(callback, proc);
    return;
  }
  AddMark(session_.files[file_], callback, proc);
}

void Resolver::MarkCallback(int32_t proc) {
  AnalysisTables& t = session_.tables;
  if (proc < 1 || proc > t.ProcCount) return;
  NoteMark(true, proc);
  if (records_ != nullptr) {
    records_->callbacks.push_back(proc);
  } else {
    MarkCallbackParameters(t, proc);
  }
}

void BeginSecondPassRecords(const Session& session, int32_t file, SecondPassRecords& records) {
  const AnalysisTables& t = session.tables;
  records = SecondPassRecords{};
  records.file = file;
  if (file < 1 || file > session.files.FileCount) return;
  const FileRecord& f = session.files[file];
  records.uses = f.Uses;
  records.uses_before = f.Uses.size();
  if (f.FirstProc < 1 || f.FirstProc > t.ProcCount) return;
  records.first_proc = f.FirstProc;
  int32_t last = f.FirstProc;
  while (last + 1 <= t.ProcCount && t.Procs[last + 1].FileIndex == file) ++last;
  records.callees.resize(static_cast<size_t>(last - f.FirstProc + 1));
  records.counts.resize(records.callees.size());
  for (int32_t p = f.FirstProc; p <= last; ++p) {
    records.callees[static_cast<size_t>(p - f.FirstProc)] = t.Procs[p].Callees;
  }
}

UseCounts::Counts::Counts(size_t n)
    : at(static_cast<std::array<int32_t, 2>*>(std::calloc(std::max<size_t>(n, 1), sizeof(*at)))),
      size(at != nullptr ? std::max<size_t>(n, 1) : 0) {
  if (at == nullptr) throw std::bad_alloc();
}

UseCounts::Counts::~Counts() { std::free(at); }

UseCounts::Counts::Counts(Counts&& other) noexcept
    : at(std::exchange(other.at, nullptr)), size(std::exchange(other.size, 0)) {}

void UseCounts::Counts::Grow(size_t n) {
  void* grown = std::realloc(at, n * sizeof(*at));
  if (grown == nullptr) throw std::bad_alloc();
  at = static_cast<std::array<int32_t, 2>*>(grown);
  std::memset(at + size, 0, (n - size) * sizeof(*at));
  size = n;
}

UseCounts::UseCounts(const AnalysisTables& tables)
    : idents_(static_cast<size_t>(std::max(tables.IdentCount, 0)) + 1),
      locals_(static_cast<size_t>(std::max(tables.LocalCount, 0)) + 1) {}

void UseCounts::AddTo(AnalysisTables& tables, int threads) {
  // Each record takes its own counts alone, so the tables are shared out.
  auto add = [&](std::vector<IdentifierRecord>& records, Counts& counts) {
    const int32_t n = static_cast<int32_t>(std::min(records.size(), counts.size));
    RunRanges(threads, 0, n, 1 << 14, [&](int32_t begin, int32_t stop) {
      for (size_t i = static_cast<size_t>(begin); i < static_cast<size_t>(stop); ++i) {
        std::array<int32_t, 2>& c = counts.at[i];
        if (c[0] == 0 && c[1] == 0) continue;
        records[i].Assignments += c[0];
        records[i].References += c[1];
        c = {0, 0};
      }
    });
  };
  add(tables.IdentTable, idents_);
  add(tables.LocalTable, locals_);
}

void MergeSecondPassRecords(Session& session, SecondPassRecords& records, UseCounts* counts) {
  AnalysisTables& t = session.tables;
  FileTable& files = session.files;
  for (size_t k = 0; k < records.callees.size(); ++k) {
    ProcedureRecord& proc = t.Procs[records.first_proc + static_cast<int32_t>(k)];
    proc.Callees = std::move(records.callees[k]);
    if (k < records.counts.size()) {
      proc.Complexity += records.counts[k].Complexity;
      proc.MaxLoopDepth = std::max(proc.MaxLoopDepth, records.counts[k].MaxLoopDepth);
    }
  }
  if (records.file >= 1 && records.file <= files.FileCount) {
    for (const auto& [callback, proc] : records.marks) AddMark(files[records.file], callback, proc);
    // Every list of users grows as the files are merged, in file order: a
    // file listed already is the last one listed. Searching each list in
    // full made the merges grow with the square of the files.
    const int32_t file = records.file;
    for (size_t k = records.uses_before; k < records.uses.size(); ++k) {
      std::vector<int32_t>& used_by = files[records.uses[k]].UsedBy;
      const bool listed =
          !used_by.empty() &&
          (used_by.back() == file ||
           (used_by.back() > file && std::find(used_by.begin(), used_by.end(), file) != used_by.end()));
      if (!listed) used_by.push_back(file);
    }
    files[records.file].Uses = std::move(records.uses);
  }
  if (counts != nullptr) {
    for (const ReferenceRecord& r : records.refs) counts->Count(r);
  } else {
    for (const ReferenceRecord& r : records.refs) {
      IdentifierRecord& ident = r.IsLocal ? t.LocalTable[r.Identifier] : t.IdentTable[r.Identifier];
      if (r.IsReference) {
        ++ident.References;
      } else {
        ++ident.Assignments;
      }
    }
  }
  AppendReferences(session, records.refs);
  for (int32_t p : records.interface_procs) t.Procs[p].InInterface = true;
  for (int32_t p : records.callbacks) MarkCallbackParameters(t, p);
}

void MarkCallbackParameters(AnalysisTables& t, int32_t proc) {
  if (proc < 1 || proc > t.ProcCount) return;
  const ProcedureRecord& r = t.Procs[proc];
  for (int32_t i = r.FirstLocal; i >= 1 && i <= r.LastLocal && i <= t.LocalCount; ++i) {
    if (t.LocalTable[i].Passing != 0) t.LocalTable[i].InInterface = true;
  }
}

void Resolver::RecordCall(int32_t proc, int32_t callee) {
  AnalysisTables& t = session_.tables;
  if (proc < 1 || proc > t.ProcCount || callee < 1 || callee > t.ProcCount) return;
  AddCall(proc, callee);
  AddFileDependency(t.Procs[proc].FileIndex, t.Procs[callee].FileIndex);
}

void Resolver::RecordUse(int32_t proc, bool force_assignment) {
  AnalysisTables& t = session_.tables;
  if (proc < 1 || proc > t.ProcCount) return;
  const int32_t own_file = t.Procs[proc].FileIndex;
  const int32_t index = last_.index;
  switch (last_.kind) {
    case FoundKind::kNothing:
      break;
    case FoundKind::kOtherFileProc:
      AddCall(proc, index);
      AddFileDependency(own_file, t.Procs[index].FileIndex);
      break;
    case FoundKind::kSameFileProc:
      AddCall(proc, index);
      break;
    case FoundKind::kModule:
      AddFileDependency(own_file, index);
      break;
    case FoundKind::kIdent:
    case FoundKind::kLocal: {
      const bool local = last_.kind == FoundKind::kLocal;
      IdentifierRecord& ident = local ? t.LocalTable[index] : t.IdentTable[index];
      const bool assigned = force_assignment || IsAssigned();
      ReferenceRecord record;
      record.Procedure = proc;
      record.IsLocal = local ? 1 : 0;
      record.Identifier = index;
      record.IsReference = assigned ? 0 : 1;
      const int32_t declaring_file = ident.FileIndex;
      if (records_ != nullptr) {
        records_->refs.push_back(record);
      } else {
        if (assigned) {
          ++ident.Assignments;
        } else {
          ++ident.References;
        }
        AppendReference(session_, record);
      }
      if (!local) AddFileDependency(own_file, declaring_file);
      break;
    }
  }
}

void Resolver::AddCall(int32_t caller, int32_t callee) {
  AnalysisTables& t = session_.tables;
  if (caller == callee || caller < 1 || callee < 1 || caller > t.ProcCount) return;
  std::vector<int32_t>& callees =
      records_ != nullptr && caller >= records_->first_proc &&
              static_cast<size_t>(caller - records_->first_proc) < records_->callees.size()
          ? records_->callees[static_cast<size_t>(caller - records_->first_proc)]
          : t.Procs[caller].Callees;
  if (callees.size() < kLinearListLimit) {
    if (std::find(callees.begin(), callees.end(), callee) == callees.end()) callees.push_back(callee);
    return;
  }
  if (callee_set_owner_ != caller || callee_set_.size() != callees.size()) {
    callee_set_owner_ = caller;
    callee_set_.clear();
    callee_set_.insert(callees.begin(), callees.end());
  }
  if (callee_set_.insert(callee).second) callees.push_back(callee);
}

void Resolver::AddFileDependency(int32_t using_file, int32_t used_file) {
  FileTable& files = session_.files;
  if (using_file == used_file || using_file < 1 || used_file < 1 ||
      using_file > files.FileCount || used_file > files.FileCount) {
    return;
  }
  // Uses of one file follow each other (the calls of a line, a procedure's
  // uses of one module): the pair recorded last needs no search.
  if (using_file == last_dependency_.first && used_file == last_dependency_.second) return;
  last_dependency_ = {using_file, used_file};
  // The used file's UsedBy is another file's record: merged with the rest.
  const bool held = records_ != nullptr && using_file == records_->file;
  std::vector<int32_t>& uses = held ? records_->uses : files[using_file].Uses;
  bool known;
  if (using_file != file_ || uses.size() < kLinearListLimit) {
    known = std::find(uses.begin(), uses.end(), used_file) != uses.end();
  } else {
    if (uses_set_.size() != uses.size()) {
      uses_set_.clear();
      uses_set_.insert(uses.begin(), uses.end());
    }
    known = uses_set_.count(used_file) != 0;
  }
  // Uses and UsedBy are filled together, so a known pair is in both lists.
  if (known) return;
  uses.push_back(used_file);
  if (using_file == file_ && !uses_set_.empty()) uses_set_.insert(used_file);
  if (held) return;
  std::vector<int32_t>& used_by = files[used_file].UsedBy;
  if (std::find(used_by.begin(), used_by.end(), using_file) == used_by.end()) {
    used_by.push_back(using_file);
  }
}

}  // namespace quillon

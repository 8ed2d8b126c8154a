// Gathering the scope tables: each distinct name once, looked up in the
// tables it may stand in.
#include "analysis/scope_names.h"

#include <algorithm>
#include <vector>

#include "analysis/file_pipeline.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"

namespace quillon {

namespace {

ScopeNames::Basis BasisOf(const Session& session) {
  const AnalysisTables& t = session.tables;
  ScopeNames::Basis b;
  b.procs = t.ProcCount;
  b.idents = t.IdentCount;
  b.files = session.files.FileCount;
  b.global_procs = t.GlobalProcCount;
  b.sorted_globals = t.SortedGlobalCount;
  b.keywords = t.KeywordCount;
  b.sorted_built = t.sorted_global_index.built_count;
  b.global_procs_built = t.global_proc_index.built_count;
  b.keywords_built = t.keyword_index.built_count;
  b.proc_data = t.Procs.data();
  b.ident_data = t.IdentTable.data();
  b.file_data = session.files.entries.data();
  b.global_proc_data = t.GlobalProcs.data();
  b.sorted_data = t.SortedGlobals.data();
  return b;
}

void GatherGlobals(Session& session, ScopeNames& names) {
  const AnalysisTables& t = session.tables;
  const FileTable& files = session.files;
  names.global_index.Clear();
  names.globals.assign(1, {});
  names.global_index.Reserve(static_cast<size_t>(t.KeywordCount + t.SortedGlobalCount +
                                                 t.GlobalProcCount + files.FileCount));
  // The name each slot was made for, a view into the tables.
  std::vector<std::string_view> slot_names(1);
  auto slot_of = [&](std::string_view name) {
    const size_t before = names.globals.size();
    const int32_t slot = SlotOf(names.global_index, names.globals, name);
    if (names.globals.size() > before) slot_names.push_back(name);
    return slot;
  };
  for (int32_t k = 1; k <= t.KeywordCount; ++k) slot_of(t.KeywordTable[k]);
  for (int32_t g = 1; g <= t.SortedGlobalCount; ++g) slot_of(t.SortedGlobals[g].Name);
  for (int32_t g = 1; g <= t.GlobalProcCount; ++g) slot_of(t.GlobalProcs[g].Name);
  for (int32_t f = 1; f <= files.FileCount; ++f) {
    const std::string_view module = TrimRight(files[f].ModuleName);
    if (module.empty()) continue;
    ScopeNames::Global& g = names.globals[static_cast<size_t>(slot_of(module))];
    if (g.module == 0) g.module = f;
  }
  // Every slot holds what the tables' own lookups answer for its name (a
  // name none of them holds gets nothing from it); each slot is its own, so
  // they are shared out among threads.
  RunRanges(ThreadCount(session.threads), 1, static_cast<int32_t>(names.globals.size()), 4096,
            [&](int32_t begin, int32_t stop) {
              for (size_t s = static_cast<size_t>(begin); s < static_cast<size_t>(stop); ++s) {
                const NameKey key(slot_names[s]);
                ScopeNames::Global& g = names.globals[s];
                g.keyword = IsFrequentKeyword(t, key);
                g.ident = FindGlobal(t, key);
                g.proc_entry = FindGlobalProcEntry(t, key);
              }
            });
}

void GatherModule(const Session& session, int32_t file, ScopeNames::Module& m) {
  const AnalysisTables& t = session.tables;
  const FileTable& files = session.files;
  auto member = [&](std::string_view name) -> ScopeNames::Member& {
    return m.members[static_cast<size_t>(SlotOf(m.index, m.members, name))];
  };
  // The file's identifiers, as FindModuleIdent searches them.
  const FileRecord& f = files[file];
  const int32_t first_ident = f.FirstIdent, count = f.FileIdentCount;
  if (first_ident >= 1 && count > 0 && first_ident + count - 1 <= t.IdentCount) {
    for (int32_t i = first_ident; i < first_ident + count; ++i) {
      ScopeNames::Member& e = member(t.IdentTable[i].Name);
      if (e.ident == 0) e.ident = i;
    }
  }
  // Its procedures, the declarations section's record among them.
  const int32_t decl = f.FirstProc;
  if (decl < 1 || decl > t.ProcCount) return;
  m.first = decl + 1;
  int32_t last = decl + 1;
  while (last <= t.ProcCount && t.Procs[last].FileIndex == file) ++last;
  m.last = last - 1;
  for (int32_t k = decl; k <= m.last; ++k) {
    const ProcedureRecord& proc = t.Procs[k];
    ScopeNames::Member& e = member(proc.Name);
    if (k >= m.first && e.first == 0) e.first = k;
    if (proc.PropertyKind == 1 && e.first_get == 0) e.first_get = k;
    if ((proc.PropertyKind == 2 || proc.PropertyKind == 3) && e.first_let == 0) e.first_let = k;
  }
}

// Each file's scope is its own: the files are shared out among threads,
// one of which gathers the global scope first.
void GatherModules(Session& session, ScopeNames& names) {
  names.modules.clear();
  names.modules.resize(static_cast<size_t>(session.files.FileCount) + 1);
  const int threads =
      std::min<int>(ThreadCount(session.threads), session.files.FileCount / 16 + 1);
  RunParts(threads, session.files.FileCount + 1, [&](int32_t part) {
    if (part == 0) {
      GatherGlobals(session, names);
    } else {
      GatherModule(session, part, names.modules[static_cast<size_t>(part)]);
    }
  });
}

}  // namespace

const ScopeNames& CurrentScopeNames(Session& session) {
  ScopeNames& names = session.tables.scope_names;
  const ScopeNames::Basis basis = BasisOf(session);
  if (names.basis == basis) return names;
  GatherModules(session, names);
  names.basis = basis;
  return names;
}

}  // namespace quillon

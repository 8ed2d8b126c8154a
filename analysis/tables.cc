// Growth, limits and appends of the analysis tables.
#include "analysis/tables.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/file_pipeline.h"
#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/memory_advice.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "project/project_files.h"

namespace quillon {

void AnalysisTables::Reset() {
  TableLimits kept = limits;
  *this = AnalysisTables{};
  limits = kept;
}

namespace {

// The limit in the text is the one in force, so a test table with a small
// limit and the shipped program both say what actually ran out.
void WarnFull(Session& session, bool& shown, const std::string& table, int32_t limit,
              const std::string& what) {
  if (shown) return;
  shown = true;
  session.Observer().ShowMessage(*session.platform.ui,
                             table + " table exhausted (>" + std::to_string(limit) + " " + what +
                                   "). Analysis will be incomplete.",
                               "Out of memory", Icon::kExclamation, Buttons::kOk);
}

// Positions in sorted order, the first of equal names kept: the entry a
// binary search for the first equal name finds.
template <typename Entry>
void BuildIndex(NameIndex& index, const std::vector<Entry>& entries, int32_t count) {
  index.Clear();
  index.Reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = 1; i <= count; ++i) index.Add(entries[i].Name, i);
  index.built_count = count;
  index.built_data = entries.data();
}

// Source bytes of the project's Basic files: how many entries a table can
// come to need is bounded by them.
int64_t BasicSourceBytes(const Session& session) {
  int64_t bytes = 0;
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    const FileRecord& file = session.files[f];
    if (file.Found && IsBasicFile(file.Name)) bytes += file.Length;
  }
  return bytes;
}

// Makes room for one more entry. A full vector is reserved at once for what
// the source can hold (bytes_per_entry bytes of source per entry at the
// least), else doubled: growing a large table step by step copies it over
// and over and touches twice its memory. Room reserved and never used costs
// address space only, not resident memory.
template <typename T>
void MakeRoom(const Session& session, std::vector<T>& v, int64_t bytes_per_entry) {
  if (v.size() < v.capacity()) return;
  const size_t estimate = static_cast<size_t>(BasicSourceBytes(session) / bytes_per_entry);
  v.reserve(std::max({v.size() * 2, estimate, size_t{16}}));
  AdviseLargePages(v.data(), v.capacity() * sizeof(T));
}

// The order of n entries that a stable sort by name, compared without case
// and trailing blanks, gives: each name folded once, then compared as bytes,
// not folded again at every comparison. Keys and sorted runs of them are
// made side by side: no two keys are equal (the position decides between
// equal names), so any way of sorting them gives this one order.
template <typename NameOf>
std::vector<int32_t> OrderByName(size_t n, NameOf name_of, int threads) {
  using Key = std::pair<std::string, int32_t>;
  std::vector<Key> keys(n);
  constexpr int32_t kPart = 2048;
  const int32_t count = static_cast<int32_t>(n);
  RunRanges(threads, 0, count, kPart, [&](int32_t begin, int32_t stop) {
    for (int32_t k = begin; k < stop; ++k) {
      keys[static_cast<size_t>(k)] = {ToLower1252(TrimRight(name_of(static_cast<size_t>(k)))), k};
    }
    std::sort(keys.begin() + begin, keys.begin() + stop);
  });
  // Sorted runs of kPart, merged pairwise into runs twice as long.
  for (int64_t width = kPart; width < count; width *= 2) {
    const int64_t step = width * 2;
    RunParts(threads, static_cast<int32_t>((count + step - 1) / step), [&](int32_t part) {
      const int64_t begin = part * step;
      const int64_t middle = std::min<int64_t>(begin + width, count);
      const int64_t end = std::min<int64_t>(begin + step, count);
      std::inplace_merge(keys.begin() + begin, keys.begin() + middle, keys.begin() + end);
    });
  }
  std::vector<int32_t> order(n);
  for (size_t k = 0; k < n; ++k) order[k] = keys[k].second;
  return order;
}

}  // namespace

int32_t NewProcedure(Session& session) {
  AnalysisTables& t = session.tables;
  if (t.ProcCount >= t.limits.procedures) {
    WarnFull(session, t.proc_warning_shown, "Procedure", t.limits.procedures, "procedures");
    return 0;
  }
  ++t.ProcCount;
  MakeRoom(session, t.Procs, 512);
  // The new record ends the table, as new as any appended; what a longer
  // table left over after it goes.
  t.Procs.resize(t.ProcCount);
  t.Procs.emplace_back();
  // The reader normally grows the table first; never let the count pass it.
  if (t.ProcCount > t.ProcCapacity) t.ProcCapacity = t.ProcCount + 100;
  return t.ProcCount;
}

void GrowProcTableIfNeeded(AnalysisTables& tables) {
  if (tables.ProcCount >= tables.ProcCapacity - 2) tables.ProcCapacity = tables.ProcCount + 100;
}

int32_t AppendLocal(Session& session, int32_t proc, std::string_view name,
                    const LocalFacts& facts) {
  AnalysisTables& t = session.tables;
  if (t.LocalCount >= t.limits.locals) {
    WarnFull(session, t.local_warning_shown, "Local identifier", t.limits.locals, "identifiers");
    return 0;
  }
  ++t.LocalCount;
  MakeRoom(session, t.LocalTable, 64);
  // The new record ends the table; what a longer table left over after it
  // goes.
  t.LocalTable.resize(t.LocalCount);
  // Made whole at once: hundreds of thousands of these, each written once.
  t.LocalTable.push_back(IdentifierRecord{
      .Name = std::string(name.substr(0, kNameWidth)),
      .TypeName = std::string(facts.type.substr(0, kNameWidth)),
      .IsConst = facts.is_const,
      .ValueOrBounds = std::string(facts.value_or_bounds.substr(0, kValueWidth)),
      .FileIndex = facts.file,
      .ProcIndex = proc,
      .Passing = facts.passing,
  });
  if (t.LocalCount > t.LocalCapacity) t.LocalCapacity = std::min(t.LocalCount + 200, t.limits.locals);
  if (proc >= 1 && proc <= t.ProcCount) {
    ProcedureRecord& p = t.Procs[proc];
    if (p.FirstLocal == 0) p.FirstLocal = t.LocalCount;
    p.LastLocal = t.LocalCount;
  }
  return t.LocalCount;
}

void BuildLocalTags(AnalysisTables& t, int threads) {
  t.local_tags.assign(t.LocalTable.size(), 0);
  RunRanges(threads, 0, static_cast<int32_t>(t.LocalTable.size()), 1 << 13,
            [&](int32_t begin, int32_t stop) {
              for (size_t i = static_cast<size_t>(begin); i < static_cast<size_t>(stop); ++i) {
                t.local_tags[i] = LocalTag(NameKey(t.LocalTable[i].Name));
              }
            });
}

void RemoveLocals(AnalysisTables& t, const std::vector<bool>& drop) {
  const bool tags_in_step = t.local_tags.size() == t.LocalTable.size();
  std::vector<int32_t> moved_to(static_cast<size_t>(t.LocalCount) + 1, 0);
  int32_t kept = 0;
  for (int32_t i = 1; i <= t.LocalCount; ++i) {
    if (static_cast<size_t>(i) < drop.size() && drop[i]) continue;
    ++kept;
    if (kept != i) {
      t.LocalTable[kept] = std::move(t.LocalTable[i]);
      if (tags_in_step) t.local_tags[kept] = t.local_tags[i];
    }
    moved_to[i] = kept;
  }
  if (kept == t.LocalCount) return;
  t.LocalTable.resize(static_cast<size_t>(kept) + 1);
  if (tags_in_step) t.local_tags.resize(static_cast<size_t>(kept) + 1);
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    ProcedureRecord& r = t.Procs[p];
    if (r.FirstLocal < 1) continue;
    int32_t first = 0, last = 0;
    for (int32_t i = r.FirstLocal; i <= std::min(r.LastLocal, t.LocalCount); ++i) {
      if (moved_to[i] == 0) continue;
      if (first == 0) first = moved_to[i];
      last = moved_to[i];
    }
    r.FirstLocal = first;
    r.LastLocal = last;
  }
  t.LocalCount = kept;
}

int32_t AppendModuleIdent(Session& session) {
  AnalysisTables& t = session.tables;
  if (t.IdentCount >= t.limits.idents) {
    WarnFull(session, t.ident_warning_shown, "Module identifier", t.limits.idents, "identifiers");
    return 0;
  }
  if (t.IdentCount >= t.IdentCapacity) t.IdentCapacity += 200;
  ++t.IdentCount;
  MakeRoom(session, t.IdentTable, 256);
  t.IdentTable.resize(t.IdentCount + 1);
  t.IdentTable[t.IdentCount] = IdentifierRecord{};
  t.IdentTable[t.IdentCount].OwnIndex = t.IdentCount;
  return t.IdentCount;
}

int32_t AppendDll(Session& session) {
  AnalysisTables& t = session.tables;
  if (t.DllCount >= t.limits.dlls) {
    WarnFull(session, t.dll_warning_shown, "DLL declaration", t.limits.dlls, "declarations");
    return 0;
  }
  ++t.DllCount;
  t.DllTable.resize(t.DllCount + 1);
  t.DllTable[t.DllCount] = DllDeclaration{};
  return t.DllCount;
}

void AddGlobalProc(Session& session, int32_t proc) {
  AnalysisTables& t = session.tables;
  if (proc < 1 || proc > t.ProcCount) return;
  if (t.GlobalProcCount >= t.limits.global_procs) {
    WarnFull(session, t.global_proc_warning_shown, "Global procedure", t.limits.global_procs,
             "procedures");
    return;
  }
  if (t.GlobalProcCount >= t.GlobalProcCapacity) t.GlobalProcCapacity = t.GlobalProcCount + 200;
  ++t.GlobalProcCount;
  MakeRoom(session, t.GlobalProcs, 1024);
  t.GlobalProcs.resize(t.GlobalProcCount + 1);
  t.GlobalProcs[t.GlobalProcCount] =
      GlobalProcEntry{std::string(TrimRight(t.Procs[proc].Name)), proc};
}

bool AppendReference(Session& session, const ReferenceRecord& record) {
  AnalysisTables& t = session.tables;
  if (t.RefCount >= t.limits.references) {
    if (!t.ref_warning_shown) {
      t.ref_warning_shown = true;
      session.Observer().ShowMessage(*session.platform.ui,
                                 "Identifier reference table exhausted (>" +
                                       std::to_string(t.limits.references) +
                                       " identifiers). Analysis will be incomplete.",
                                   "Out of memory", Icon::kExclamation, Buttons::kOk);
    }
    return false;
  }
  ++t.RefCount;
  MakeRoom(session, t.RefTable, 8);
  t.RefTable.push_back(record);
  if (t.RefCount >= t.RefCapacity) t.RefCapacity = std::min(t.RefCount + 500, t.limits.references);
  return true;
}

void AppendReferences(Session& session, const std::vector<ReferenceRecord>& records) {
  AnalysisTables& t = session.tables;
  const size_t room =
      t.RefCount < t.limits.references ? static_cast<size_t>(t.limits.references - t.RefCount) : 0;
  const size_t n = std::min(records.size(), room);
  if (n > 0) {
    std::vector<ReferenceRecord>& v = t.RefTable;
    if (v.size() + n > v.capacity()) {
      const size_t estimate = static_cast<size_t>(BasicSourceBytes(session) / 8);
      v.reserve(std::max({v.size() * 2, estimate, v.size() + n, size_t{16}}));
      AdviseLargePages(v.data(), v.capacity() * sizeof(ReferenceRecord));
    }
    v.insert(v.end(), records.begin(), records.begin() + static_cast<ptrdiff_t>(n));
    // The capacity steps as one append after the other moves it: the first
    // count to reach it sets it 500 further, and so on every 500.
    const int32_t end = t.RefCount + static_cast<int32_t>(n);
    if (end >= t.RefCapacity) {
      const int32_t first = std::max(t.RefCapacity, t.RefCount + 1);
      const int32_t last = first + (end - first) / 500 * 500;
      t.RefCapacity = std::min(last + 500, t.limits.references);
    }
    t.RefCount = end;
  }
  // The first that does not fit shows the warning, once.
  if (n < records.size()) AppendReference(session, records[n]);
}

void ProcessDLLProcs(Session& session) {
  AnalysisTables& t = session.tables;
  t.ProcCapacity = t.ProcCount + t.DllCount;
  // Declarations grouped by library, each group in table order.
  std::unordered_map<int32_t, std::vector<int32_t>> by_library;
  for (int32_t d = 1; d <= t.DllCount; ++d) by_library[t.DllTable[d].Proc.FileIndex].push_back(d);
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    if (!session.files[f].IsDeclaredLibrary) continue;
    auto group = by_library.find(f);
    if (group == by_library.end()) continue;
    for (int32_t d : group->second) {
      int32_t p = NewProcedure(session);
      if (p == 0) return;
      t.Procs[p] = t.DllTable[d].Proc;
      t.Procs[p].DllIndex = d;
      // A private Declare is still callable from everywhere.
      AddGlobalProc(session, p);
    }
  }
}

void SetIdentTypes(Session& session) {
  AnalysisTables& t = session.tables;
  // Folded module name -> the last form, class module, user control, ... of
  // that name.
  std::unordered_map<std::string, int32_t> modules;
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    const FileRecord& file = session.files[f];
    if (!IsObjectModule(file)) continue;
    std::string_view name = TrimRight(file.ModuleName);
    // A file without a module name (a binary form) types nothing: an
    // identifier without As would otherwise match it.
    if (name.empty()) continue;
    modules[ToLower1252(name)] = f;
  }
  if (modules.empty()) return;
  // Each identifier is typed alone, so the tables are shared out in parts.
  auto type_all = [&](std::vector<IdentifierRecord>& table, int32_t count) {
    RunRanges(ThreadCount(session.threads), 1, count + 1, 1 << 13,
              [&](int32_t begin, int32_t stop) {
      // Most identifiers share a handful of types written the same way: a
      // type as written is folded and looked up once (0: no module of that
      // name).
      std::unordered_map<std::string, int32_t> written;
      std::string last_type;
      int32_t last_file = 0;
      for (int32_t i = begin; i < stop; ++i) {
        IdentifierRecord& ident = table[static_cast<size_t>(i)];
        std::string_view type = TrimRight(ident.TypeName);
        if (type.empty()) continue;
        if (type != last_type) {
          last_type.assign(type);
          auto known = written.find(last_type);
          if (known == written.end()) {
            auto hit = modules.find(ToLower1252(type));
            known = written.emplace(last_type, hit == modules.end() ? 0 : hit->second).first;
          }
          last_file = known->second;
        }
        if (last_file == 0) continue;
        ident.TypeFile = last_file;
        ident.TypeIsModule = 1;
      }
    });
  };
  type_all(t.IdentTable, t.IdentCount);
  type_all(t.LocalTable, t.LocalCount);
}

void SortGlobalIdents(AnalysisTables& tables, int threads) {
  std::vector<int32_t> globals;
  for (int32_t i = 1; i <= tables.IdentCount; ++i) {
    if (tables.IdentTable[i].IsGlobal) globals.push_back(i);
  }
  const std::vector<int32_t> order = OrderByName(
      globals.size(), [&](size_t k) -> const std::string& { return tables.IdentTable[globals[k]].Name; },
      threads);
  tables.SortedGlobals.assign(1, IdentifierRecord{});
  tables.SortedGlobals.reserve(globals.size() + 1);
  for (int32_t k : order) tables.SortedGlobals.push_back(tables.IdentTable[globals[k]]);
  tables.SortedGlobalCount = static_cast<int32_t>(tables.SortedGlobals.size()) - 1;
  BuildIndex(tables.sorted_global_index, tables.SortedGlobals, tables.SortedGlobalCount);
}

void SortGlobalProcs(AnalysisTables& tables, int threads) {
  tables.GlobalProcs.resize(tables.GlobalProcCount + 1);
  const size_t n = static_cast<size_t>(tables.GlobalProcCount);
  const std::vector<int32_t> order = OrderByName(
      n, [&](size_t k) -> const std::string& { return tables.GlobalProcs[k + 1].Name; }, threads);
  std::vector<GlobalProcEntry> sorted(1);
  sorted.reserve(n + 1);
  for (int32_t k : order) sorted.push_back(std::move(tables.GlobalProcs[static_cast<size_t>(k) + 1]));
  tables.GlobalProcs = std::move(sorted);
  BuildIndex(tables.global_proc_index, tables.GlobalProcs, tables.GlobalProcCount);
}

}  // namespace quillon

// Name lookups of the second pass and the windows: the hash indexes of the
// sorted global copies (a binary search when a copy changed since they were
// built), short linear scans over one file's or procedure's contiguous range.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"

namespace quillon {

namespace {

// Above this many module identifiers a file gets a hash map for its lookups
// (a constants module of a few thousand entries is common).
constexpr int32_t kLinearModuleRange = 24;

template <typename Entry>
const Entry* BinaryFind(const std::vector<Entry>& entries, int32_t count, const NameKey& name,
                        const NameIndex& index) {
  if (count <= 0 || static_cast<int32_t>(entries.size()) <= count) return nullptr;
  if (index.built_count == count && index.built_data == entries.data()) {
    const int32_t i = index.Find(name);
    return i == 0 ? nullptr : &entries[i];
  }
  std::string_view key = name.trimmed();
  auto first = entries.begin() + 1;
  auto last = entries.begin() + 1 + count;
  auto it = std::lower_bound(first, last, key, [](const Entry& e, std::string_view k) {
    return CompareNoCase(TrimRight(e.Name), k) < 0;
  });
  if (it == last || CompareNoCase(TrimRight(it->Name), key) != 0) return nullptr;
  return &*it;
}

// EqualsNoCaseTrimmed(stored, key) for a key already trimmed, rejecting on
// the length first: stored names rarely end in blanks.
bool MatchesTrimmedKey(std::string_view stored, std::string_view key) {
  if (stored.size() != key.size()) {
    if (stored.size() < key.size() || stored.back() != ' ') return false;
    stored = TrimRight(stored);
    if (stored.size() != key.size()) return false;
  }
  return EqualsNoCase(stored, key);
}

}  // namespace

int32_t FindGlobalProc(const AnalysisTables& tables, std::string_view name) {
  return FindGlobalProc(tables, NameKey(name));
}

int32_t FindGlobalProc(const AnalysisTables& tables, const NameKey& name) {
  const int32_t i = FindGlobalProcEntry(tables, name);
  return i == 0 ? 0 : tables.GlobalProcs[i].ProcIndex;
}

int32_t FindGlobalProcEntry(const AnalysisTables& tables, const NameKey& name) {
  const GlobalProcEntry* e = BinaryFind(tables.GlobalProcs, tables.GlobalProcCount, name, tables.global_proc_index);
  return e ? static_cast<int32_t>(e - tables.GlobalProcs.data()) : 0;
}

int32_t FindGlobal(const AnalysisTables& tables, std::string_view name) {
  return FindGlobal(tables, NameKey(name));
}

int32_t FindGlobal(const AnalysisTables& tables, const NameKey& name) {
  const IdentifierRecord* e = BinaryFind(tables.SortedGlobals, tables.SortedGlobalCount, name, tables.sorted_global_index);
  return e ? e->OwnIndex : 0;
}

int32_t FindModuleIdent(Session& session, std::string_view name, int32_t file) {
  return FindModuleIdent(session, NameKey(name), file);
}

int32_t FindModuleIdent(Session& session, const NameKey& name, int32_t file) {
  AnalysisTables& t = session.tables;
  if (file >= 1 && file <= session.files.FileCount) {
    const FileRecord& f = session.files[file];
    int32_t first = f.FirstIdent;
    int32_t count = f.FileIdentCount;
    if (first >= 1 && count > 0 && first + count - 1 <= t.IdentCount) {
      if (count <= kLinearModuleRange) {
        const std::string_view key = name.trimmed();
        for (int32_t i = first; i < first + count; ++i) {
          if (MatchesTrimmedKey(t.IdentTable[i].Name, key)) return i;
        }
      } else {
        ModuleIdentMap& map = t.module_ident_maps[file];
        if (map.first != first || map.count != count) {
          map.first = first;
          map.count = count;
          map.first_match.Clear();
          map.first_match.Reserve(static_cast<size_t>(count));
          for (int32_t i = first; i < first + count; ++i) map.first_match.Add(t.IdentTable[i].Name, i);
        }
        const int32_t hit = map.first_match.Find(name);
        if (hit != 0) return hit;
      }
    }
  }
  return FindGlobal(t, name);
}

int32_t FindLocal(const AnalysisTables& tables, std::string_view name, int32_t proc) {
  return FindLocal(tables, NameKey(name), proc);
}

int32_t FindLocal(const AnalysisTables& tables, const NameKey& name, int32_t proc) {
  if (proc < 1 || proc > tables.ProcCount) return 0;
  const ProcedureRecord& p = tables.Procs[proc];
  if (p.FirstLocal < 1) return 0;
  int32_t last = std::min(p.LastLocal, tables.LocalCount);
  const std::string_view key = name.trimmed();
  if (tables.local_tags.size() == tables.LocalTable.size()) {
    const uint32_t tag = LocalTag(name);
    const uint32_t* tags = tables.local_tags.data();
    for (int32_t i = p.FirstLocal; i <= last; ++i) {
      if (tags[i] == tag && EqualsNoCase(TrimRight(tables.LocalTable[i].Name), key)) return i;
    }
    return 0;
  }
  for (int32_t i = p.FirstLocal; i <= last; ++i) {
    if (MatchesTrimmedKey(tables.LocalTable[i].Name, key)) return i;
  }
  return 0;
}

int32_t FindDllDeclaration(const AnalysisTables& tables, const ProcedureRecord& proc) {
  // The Declare the procedure was copied from: with one Declare in several
  // files, the first of the name and library would name the wrong file.
  if (proc.IsDll && proc.DllIndex >= 1 && proc.DllIndex <= tables.DllCount) {
    const ProcedureRecord& e = tables.DllTable[proc.DllIndex].Proc;
    if (e.Name == proc.Name && e.FileIndex == proc.FileIndex) return proc.DllIndex;
  }
  for (int32_t d = 1; d <= tables.DllCount; ++d) {
    const ProcedureRecord& e = tables.DllTable[d].Proc;
    if (e.Name == proc.Name && e.FileIndex == proc.FileIndex) return d;
  }
  return 0;
}

std::vector<int32_t> DllDeclarationsByProc(const Session& session) {
  const AnalysisTables& t = session.tables;
  std::vector<int32_t> by_proc(static_cast<size_t>(t.ProcCount) + 1, 0);
  // Tables filled without the DLL step (by hand, or damaged) carry no index
  // back to their Declare: the first declaration of the same name and
  // library stands in, looked up by name so a long run stays linear.
  std::map<std::pair<int32_t, std::string>, int32_t> first_of_name;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    const ProcedureRecord& proc = t.Procs[p];
    if (!proc.IsDll) continue;
    if (proc.DllIndex >= 1 && proc.DllIndex <= t.DllCount) {
      const ProcedureRecord& e = t.DllTable[proc.DllIndex].Proc;
      if (e.Name == proc.Name && e.FileIndex == proc.FileIndex) {
        by_proc[p] = proc.DllIndex;
        continue;
      }
    }
    if (first_of_name.empty()) {
      for (int32_t d = t.DllCount; d >= 1; --d) {
        const ProcedureRecord& decl = t.DllTable[d].Proc;
        first_of_name[{decl.FileIndex, decl.Name}] = d;
      }
    }
    auto hit = first_of_name.find({proc.FileIndex, proc.Name});
    if (hit != first_of_name.end()) by_proc[p] = hit->second;
  }
  return by_proc;
}

}  // namespace quillon

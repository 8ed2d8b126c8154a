// Gathering the project's names for the second pass: one walk over the
// procedure, identifier and global-procedure tables.
#include "analysis/project_names.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "analysis/file_pipeline.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"

namespace quillon {

namespace {

ProjectNames::Basis BasisOf(const Session& session) {
  const AnalysisTables& t = session.tables;
  ProjectNames::Basis b;
  b.procs = t.ProcCount;
  b.global_procs = t.GlobalProcCount;
  b.idents = t.IdentCount;
  b.locals = t.LocalCount;
  b.keywords = t.KeywordCount;
  b.files = session.files.FileCount;
  b.controls = session.controls.ControlCount;
  b.proc_data = t.Procs.data();
  b.global_proc_data = t.GlobalProcs.data();
  return b;
}

void GatherGlobalRuns(const AnalysisTables& t, ProjectNames& names) {
  const int32_t count = std::min<int32_t>(t.GlobalProcCount, static_cast<int32_t>(t.GlobalProcs.size()) - 1);
  names.global_run_end.assign(static_cast<size_t>(std::max(count, 0)) + 2, 0);
  int32_t end = count + 1;
  for (int32_t i = count; i >= 1; --i) {
    if (i < count && !EqualsNoCaseTrimmed(t.GlobalProcs[i].Name, t.GlobalProcs[i + 1].Name)) {
      end = i + 1;
    }
    names.global_run_end[static_cast<size_t>(i)] = end;
  }
}

void GatherDeclaredKeywords(const AnalysisTables& t, ProjectNames& names, int threads) {
  names.declared_keywords.Clear();
  if (t.KeywordCount == 0) return;
  // Most names have no keyword's first letter and length: they are passed
  // over before the keyword table is asked.
  uint32_t lengths_by_first[256] = {};
  for (int32_t k = 1; k <= t.KeywordCount && k < static_cast<int32_t>(t.KeywordTable.size()); ++k) {
    const std::string_view w = TrimRight(t.KeywordTable[k]);
    if (!w.empty() && w.size() < 32) lengths_by_first[Lower1252(static_cast<unsigned char>(w[0]))] |= 1u << w.size();
  }
  auto is_keyword = [&](const std::string& name) {
    const NameKey key(name);
    const std::string_view n = key.trimmed();
    if (n.empty() || n.size() >= 32 ||
        (lengths_by_first[Lower1252(static_cast<unsigned char>(n[0]))] & (1u << n.size())) == 0) {
      return false;
    }
    return IsFrequentKeyword(t, key);
  };
  auto consider = [&](const std::string& name) {
    if (is_keyword(name)) names.declared_keywords.Add(name, 1);
  };
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    if (!t.Procs[p].IsDeclarations) consider(t.Procs[p].Name);
  }
  for (int32_t i = 1; i <= t.IdentCount; ++i) consider(t.IdentTable[i].Name);
  // The locals are the most by far: their runs are looked through side by
  // side, each keeping the few keywords it meets, which are added in order.
  constexpr int32_t kRun = 1 << 13;
  const int32_t end = t.LocalCount + 1;
  std::vector<std::vector<int32_t>> met(static_cast<size_t>((end - 1 + kRun - 1) / kRun));
  RunRanges(threads, 1, end, kRun, [&](int32_t begin, int32_t stop) {
    std::vector<int32_t>& mine = met[static_cast<size_t>((begin - 1) / kRun)];
    for (int32_t i = begin; i < stop; ++i) {
      if (is_keyword(t.LocalTable[i].Name)) mine.push_back(i);
    }
  });
  for (const std::vector<int32_t>& run : met) {
    for (int32_t i : run) names.declared_keywords.Add(t.LocalTable[i].Name, 1);
  }
}

void GatherMembers(const Session& session, ProjectNames& names) {
  const AnalysisTables& t = session.tables;
  const FileTable& files = session.files;
  auto is_member = [&](const ProcedureRecord& p) {
    if (!p.IsPublic || p.IsDeclarations || p.IsDll) return false;
    if (p.FileIndex < 1 || p.FileIndex > files.FileCount) return false;
    return IsObjectModule(files[p.FileIndex]);
  };
  names.members.Clear();
  // Counted per name first, then filled: one flat list, no list per name.
  std::vector<int32_t> counts(1, 0);
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    if (!is_member(t.Procs[p])) continue;
    ++counts[static_cast<size_t>(SlotOf(names.members, counts, t.Procs[p].Name))];
  }
  names.member_begin.assign(counts.size() + 1, 0);
  for (size_t s = 1; s < counts.size(); ++s) names.member_begin[s + 1] = names.member_begin[s] + counts[s];
  names.member_procs.assign(static_cast<size_t>(names.member_begin.back()), 0);
  std::vector<int32_t> next(names.member_begin.begin(), names.member_begin.end() - 1);
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    if (!is_member(t.Procs[p])) continue;
    const size_t slot = static_cast<size_t>(names.members.Find(t.Procs[p].Name));
    names.member_procs[static_cast<size_t>(next[slot]++)] = p;
  }
}

// The names of the controls whose class is one of the project's own user
// controls (Begin Project1.ucGauge ucGauge1): such a control's members are
// procedures of the project, which the second pass must not pass over as a
// control's properties.
NameIndex UserControlInstances(const Session& session, int32_t count) {
  NameIndex instances;
  NameIndex classes;
  const FileTable& files = session.files;
  for (int32_t f = 1; f <= files.FileCount; ++f) {
    if (files[f].Designer == DesignerKind::kUserControl && !TrimRight(files[f].ModuleName).empty()) {
      classes.Add(files[f].ModuleName, f);
    }
  }
  if (classes.size() == 0) return instances;
  const ControlTable& controls = session.controls;
  for (int32_t c = 1; c <= count; ++c) {
    std::string_view type = TrimRight(controls[c].TypeName);
    const size_t period = type.rfind('.');
    if (period != std::string_view::npos) type.remove_prefix(period + 1);
    if (!type.empty() && classes.Find(NameKey(type)) != 0) instances.Add(controls[c].Name, c);
  }
  return instances;
}

void GatherControls(const Session& session, ProjectNames& names) {
  const ControlTable& controls = session.controls;
  names.controls.Clear();
  const int32_t count = std::min<int32_t>(controls.ControlCount, static_cast<int32_t>(controls.entries.size()) - 1);
  names.controls.Reserve(static_cast<size_t>(std::max(count, 0)));
  const NameIndex instances = UserControlInstances(session, count);
  for (int32_t c = 1; c <= count; ++c) {
    if (TrimRight(controls[c].Name).empty()) continue;
    if (instances.size() != 0 && instances.Find(NameKey(controls[c].Name)) != 0) continue;
    names.controls.Add(controls[c].Name, c);
  }
}

}  // namespace

const ProjectNames& CurrentProjectNames(Session& session) {
  ProjectNames& names = session.tables.project_names;
  const ProjectNames::Basis basis = BasisOf(session);
  if (names.basis == basis) return names;
  // Each part fills facts of its own.
  const int threads = ThreadCount(session.threads);
  RunParts(threads, 4, [&](int32_t part) {
    switch (part) {
      case 0: GatherGlobalRuns(session.tables, names); break;
      case 1: GatherDeclaredKeywords(session.tables, names, threads); break;
      case 2: GatherMembers(session, names); break;
      default: GatherControls(session, names); break;
    }
  });
  names.basis = basis;
  return names;
}

}  // namespace quillon

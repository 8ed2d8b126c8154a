// Liveness: a depth-first walk over the recorded callees. The walk keeps its
// own stack, so a long chain of calls cannot exhaust the machine's stack.
#include "analysis/liveness.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "analysis/driver.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"

namespace quillon {

bool IsEventProcedure(const Session& session, int32_t proc) {
  const AnalysisTables& t = session.tables;
  if (proc < 1 || proc > t.ProcCount) return false;
  const ProcedureRecord& p = t.Procs[proc];
  if (p.IsDeclarations || p.IsDll) return false;
  if (p.FileIndex < 1 || p.FileIndex > session.files.FileCount) return false;
  const FileRecord& f = session.files[p.FileIndex];
  if (!f.IsForm && !f.IsClass) return false;
  std::string_view name = TrimRight(p.Name);
  const size_t underscore = name.rfind('_');
  if (underscore == std::string_view::npos) return false;
  std::string_view object = name.substr(0, underscore);
  if (EqualsNoCase(object, "Form") || EqualsNoCase(object, "MDIForm") ||
      EqualsNoCase(object, "Class")) {
    return true;
  }
  if (f.FirstControl < 1) return false;
  const int32_t last = std::min(f.LastControl, session.controls.ControlCount);
  for (int32_t c = f.FirstControl; c <= last; ++c) {
    if (EqualsNoCaseTrimmed(session.controls[c].Name, object)) return true;
  }
  return false;
}

void MarkLiveProceduresFrom(Session& session, int32_t start) {
  AnalysisTables& t = session.tables;
  std::vector<std::pair<int32_t, size_t>> path;  // procedure, next callee to follow
  auto mark = [&](int32_t proc) {
    t.Procs[proc].IsLive = true;
    session.Yield();
    path.emplace_back(proc, 0);
  };
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    if (t.Procs[p].IsLive) continue;
    if (p != start && !t.Procs[p].UsedInBinaryFile && !IsEventProcedure(session, p)) continue;
    mark(p);
    while (!path.empty()) {
      auto& [proc, next] = path.back();
      const std::vector<int32_t>& callees = t.Procs[proc].Callees;
      if (next >= callees.size()) {
        path.pop_back();
        continue;
      }
      const int32_t callee = callees[next++];
      if (callee >= 1 && callee <= t.ProcCount && !t.Procs[callee].IsLive) mark(callee);
    }
  }
}

void MarkLiveProcedures(Session& session) {
  MarkLiveProceduresFrom(session, FindStartProcedure(session));
}

bool IsDeadProcedure(const Session& session, int32_t proc) {
  const AnalysisTables& t = session.tables;
  if (proc < 1 || proc > t.ProcCount) return false;
  return !t.Procs[proc].IsLive && !t.Procs[proc].IsDeclarations;
}

}  // namespace quillon

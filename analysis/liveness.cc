// Liveness: a depth-first walk over the recorded callees. The walk keeps its
// own stack, so a long chain of calls cannot exhaust the machine's stack.
// Its roots: the event procedures, the start procedure, what binary files
// name, and the project's outward interface.
#include "analysis/liveness.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "analysis/driver.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"

namespace quillon {

namespace {

// name is prefix + "_" + something: a procedure named after an object whose
// events (or interface members) may hold underscores of their own.
bool NamedAfter(std::string_view name, std::string_view prefix) {
  prefix = TrimRight(prefix);
  return !prefix.empty() && name.size() > prefix.size() + 1 && name[prefix.size()] == '_' &&
         EqualsNoCase(name.substr(0, prefix.size()), prefix);
}

// The object whose events the module's own object raises, by the kind of
// module (Visual Basic 5.0 and later). A designer's events come from objects
// its description need not name (AddinInstance, DataEnvironment, its
// connections and commands), so every Object_Event of it counts.
bool IsOwnObjectOf(const FileRecord& f, std::string_view object) {
  switch (f.Designer) {
    case DesignerKind::kNone:
      return false;
    case DesignerKind::kUserControl:
      return EqualsNoCase(object, "UserControl");
    case DesignerKind::kPropertyPage:
      return EqualsNoCase(object, "PropertyPage");
    case DesignerKind::kUserDocument:
      return EqualsNoCase(object, "UserDocument");
    case DesignerKind::kDesigner:
      return true;
  }
  return false;
}

// A WithEvents variable of the file, or an interface it implements, that
// the procedure is named after.
bool AnswersEventsOrInterface(const Session& session, const FileRecord& f, std::string_view name) {
  for (const std::string& iface : f.Implements) {
    if (NamedAfter(name, iface)) return true;
  }
  const AnalysisTables& t = session.tables;
  const int32_t last = std::min(f.FirstIdent + f.FileIdentCount - 1, t.IdentCount);
  for (int32_t i = f.FirstIdent; i >= 1 && i <= last; ++i) {
    if (t.IdentTable[i].WithEvents && NamedAfter(name, t.IdentTable[i].Name)) return true;
  }
  return false;
}

}  // namespace

bool IsEventProcedure(const Session& session, int32_t proc) {
  const AnalysisTables& t = session.tables;
  if (proc < 1 || proc > t.ProcCount) return false;
  const ProcedureRecord& p = t.Procs[proc];
  if (p.IsDeclarations || p.IsDll) return false;
  if (p.FileIndex < 1 || p.FileIndex > session.files.FileCount) return false;
  const FileRecord& f = session.files[p.FileIndex];
  if (!IsObjectModule(f)) return false;
  std::string_view name = TrimRight(p.Name);
  const size_t underscore = name.rfind('_');
  if (underscore == std::string_view::npos) return false;
  std::string_view object = name.substr(0, underscore);
  if (EqualsNoCase(object, "Form") || EqualsNoCase(object, "MDIForm") ||
      EqualsNoCase(object, "Class") || IsOwnObjectOf(f, object)) {
    return true;
  }
  if (AnswersEventsOrInterface(session, f, name)) return true;
  if (f.FirstControl < 1) return false;
  const int32_t last = std::min(f.LastControl, session.controls.ControlCount);
  for (int32_t c = f.FirstControl; c <= last; ++c) {
    if (EqualsNoCaseTrimmed(session.controls[c].Name, object)) return true;
  }
  return false;
}

bool IsActiveXProject(const ProjectInfo& project) {
  if (project.VBVersion < 5) return false;
  const std::string_view type = Trim(project.ProjectType);
  return EqualsNoCase(type, "OleExe") || EqualsNoCase(type, "OleDll") ||
         EqualsNoCase(type, "Control");
}

void MarkProjectInterface(Session& session) {
  if (session.project.VBVersion < 5) return;
  AnalysisTables& t = session.tables;
  const FileTable& files = session.files;
  const bool activex = IsActiveXProject(session.project);
  // The object modules that some file's Implements names: their members are
  // the contract the implementing classes fulfil.
  std::vector<bool> implemented(static_cast<size_t>(files.FileCount) + 1, false);
  for (int32_t f = 1; f <= files.FileCount; ++f) {
    for (const std::string& iface : files[f].Implements) {
      for (int32_t g = 1; g <= files.FileCount; ++g) {
        if (IsObjectModule(files[g]) && EqualsNoCaseTrimmed(files[g].ModuleName, iface)) {
          implemented[g] = true;
        }
      }
    }
  }
  auto member_of_interface = [&](const ProcedureRecord& p) {
    if (p.IsDeclarations || p.IsDll || !p.IsPublic || p.IsFriend) return false;
    if (p.FileIndex < 1 || p.FileIndex > files.FileCount) return false;
    const FileRecord& f = files[p.FileIndex];
    if (!IsObjectModule(f)) return false;
    if (activex && f.IsExposed) return true;
    if (implemented[p.FileIndex]) return true;
    // What the property browser shows of a user control.
    return f.Designer == DesignerKind::kUserControl && p.PropertyKind != 0;
  };
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    ProcedureRecord& r = t.Procs[p];
    if (!member_of_interface(r)) continue;
    r.InInterface = true;
    for (int32_t i = r.FirstLocal; i >= 1 && i <= r.LastLocal && i <= t.LocalCount; ++i) {
      if (t.LocalTable[i].Passing != 0) t.LocalTable[i].InInterface = true;
    }
  }
  if (!activex) return;
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    IdentifierRecord& ident = t.IdentTable[i];
    if (!ident.IsGlobal || ident.FileIndex < 1 || ident.FileIndex > files.FileCount) continue;
    const FileRecord& f = files[ident.FileIndex];
    if (IsObjectModule(f) && f.IsExposed) ident.InInterface = true;
  }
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
    if (p != start && !t.Procs[p].UsedInBinaryFile && !t.Procs[p].InInterface &&
        !IsEventProcedure(session, p)) {
      continue;
    }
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
  MarkProjectInterface(session);
  MarkLiveProceduresFrom(session, FindStartProcedure(session));
}

bool IsDeadProcedure(const Session& session, int32_t proc) {
  const AnalysisTables& t = session.tables;
  if (proc < 1 || proc > t.ProcCount) return false;
  return !t.Procs[proc].IsLive && !t.Procs[proc].IsDeclarations;
}

}  // namespace quillon

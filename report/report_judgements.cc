// Judgements as the reports need them. Each needless-global list is made
// from one pass over the callee lists or the use records, not a scan of the
// whole table per entry.
#include "report/report_judgements.h"

#include <string_view>

#include "analysis/session.h"
#include "platform/codepage.h"

namespace quillon {

// Decides from the finished analysis tables whether a procedure or identifier is dead, an event
// handler or needlessly global, and changes nothing in the session. The judgements on one
// procedure take a number from 1 to ProcCount and do not check it. The two list functions work in
// two steps: they mark what is used from another file, then combine the mark with the record's own
// flags.
bool ReportIsDeadProcedure(const Session& session, int32_t proc) {
  const ProcedureRecord& p = session.tables.Procs[proc];
  return !p.IsLive && !p.IsDeclarations;
}

bool ReportIsEventProcedure(const Session& session, int32_t proc) {
  const ProcedureRecord& p = session.tables.Procs[proc];
  if (p.IsDeclarations || p.IsDll) return false;
  if (p.FileIndex < 1 || p.FileIndex > session.files.FileCount) return false;
  const FileRecord& f = session.files[p.FileIndex];
  if (!f.IsForm && !f.IsClass) return false;
  std::string_view name = TrimRight(p.Name);
  // The last underscore splits the name, since a control's own name may hold some:
  // "My_Button_Click" gives the object "My_Button". Only that part is compared below, not the
  // event.
  size_t bar = name.rfind('_');
  if (bar == std::string_view::npos) return false;
  std::string_view object = name.substr(0, bar);
  if (EqualsNoCase(object, "Form") || EqualsNoCase(object, "MDIForm") ||
      EqualsNoCase(object, "Class")) {
    return true;
  }
  // A form without controls has FirstControl 0 and skips the loop; the second bound keeps a stored
  // range inside the table.
  for (int32_t c = f.FirstControl; c >= 1 && c <= f.LastControl &&
                                   c <= session.controls.ControlCount;
       ++c) {
    if (EqualsNoCaseTrimmed(object, session.controls[c].Name)) return true;
  }
  return false;
}

bool ReportIsDeadIdentifier(const IdentifierRecord& x) {
  // An assignment saves an unread identifier only when Passing is 1. With no references and 3
  // assignments, Passing 0 is dead and Passing 1 is not.
  return x.References == 0 && (x.Assignments == 0 || x.Passing != 1);
}

bool ReportUsedOnlyInAssignment(const IdentifierRecord& x) {
  return ReportIsDeadIdentifier(x) && x.Assignments > 0;
}

std::vector<bool> ReportNeedlessGlobalProcs(const Session& session) {
  const AnalysisTables& t = session.tables;
  // One extra element lets a procedure's number be its index; entry 0 stays false.
  std::vector<bool> called_from_outside(static_cast<size_t>(t.ProcCount) + 1, false);
  for (int32_t caller = 1; caller <= t.ProcCount; ++caller) {
    for (int32_t callee : t.Procs[caller].Callees) {
      // The range test comes first because the number is used as an index right after it.
      if (callee >= 1 && callee <= t.ProcCount &&
          t.Procs[callee].FileIndex != t.Procs[caller].FileIndex) {
        called_from_outside[callee] = true;
      }
    }
  }
  std::vector<bool> needless(called_from_outside.size(), false);
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    const ProcedureRecord& r = t.Procs[p];
    // A live public procedure without callers in the table counts too, as nothing marked it.
    needless[p] = r.IsLive && !r.IsDeclarations && !r.IsDll && r.IsPublic && !called_from_outside[p];
  }
  return needless;
}

std::vector<bool> ReportNeedlessGlobalIdents(const Session& session) {
  const AnalysisTables& t = session.tables;
  std::vector<bool> used_outside(static_cast<size_t>(t.IdentCount) + 1, false);
  for (int32_t r = 1; r <= t.RefCount; ++r) {
    const ReferenceRecord& ref = t.RefTable[r];
    // Locals are skipped because used_outside is indexed by IdentTable numbers.
    if (ref.IsLocal != 0 || ref.Identifier < 1 || ref.Identifier > t.IdentCount) continue;
    if (ref.Procedure < 1 || ref.Procedure > t.ProcCount) continue;
    if (t.Procs[ref.Procedure].FileIndex != t.IdentTable[ref.Identifier].FileIndex) {
      used_outside[ref.Identifier] = true;
    }
  }
  std::vector<bool> needless(used_outside.size(), false);
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    const IdentifierRecord& x = t.IdentTable[i];
    // At least one use is required, so an identifier with no uses is left to
    // ReportIsDeadIdentifier and not listed twice.
    needless[i] = x.IsGlobal && x.References + x.Assignments > 0 && !used_outside[i];
  }
  return needless;
}

}  // namespace quillon

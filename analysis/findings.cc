// Dead and needless predicates and the problem report's finding lists.
#include "analysis/findings.h"

#include <algorithm>

#include "analysis/complexity.h"
#include "analysis/icon_form.h"
#include "analysis/liveness.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"

namespace quillon {

bool IsDeadIdentifier(const IdentifierRecord& ident) {
  // A WithEvents variable that is set receives its object's events.
  if (ident.WithEvents && ident.Assignments > 0) return false;
  // Passing 1 is a ByRef parameter: with one assignment and no reference it is alive, while with
  // neither it is dead. With Passing 0 or 2 an assignment does not save it.
  return !ident.InInterface && ident.References == 0 &&
         (ident.Assignments == 0 || ident.Passing != 1);
}

bool UsedOnlyInAssignment(const IdentifierRecord& ident) {
  return IsDeadIdentifier(ident) && ident.Assignments > 0;
}

// Takes a snapshot: changes made to the tables afterwards are not seen. Both vectors are numbered
// like their tables, from 1, and slot 0 stays false.
OutsideUses::OutsideUses(const Session& session) {
  const AnalysisTables& t = session.tables;
  procs_.assign(static_cast<size_t>(t.ProcCount) + 1, false);
  idents_.assign(static_cast<size_t>(t.IdentCount) + 1, false);
  // Gives 0 for a number outside the table. In the reference loop below, a use without a valid
  // procedure thus differs from any real file index and counts as a use from outside.
  auto file_of = [&](int32_t proc) {
    return proc >= 1 && proc <= t.ProcCount ? t.Procs[proc].FileIndex : 0;
  };
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    if (t.Procs[p].UsedInBinaryFile) procs_[p] = true;
    const int32_t caller_file = t.Procs[p].FileIndex;
    for (int32_t callee : t.Procs[p].Callees) {
      if (callee >= 1 && callee <= t.ProcCount && file_of(callee) != caller_file) {
        procs_[callee] = true;
      }
    }
  }
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    if (t.IdentTable[i].UsedInBinaryFile) idents_[i] = true;
  }
  // Slot 0 of RefTable is not a record, so the last usable index is size() - 1. An empty table
  // gives -1 and the loop does not run.
  const int32_t refs = std::min<int32_t>(t.RefCount, static_cast<int32_t>(t.RefTable.size()) - 1);
  for (int32_t r = 1; r <= refs; ++r) {
    const ReferenceRecord& ref = t.RefTable[r];
    // idents_ runs parallel to IdentTable, so references to locals have no slot in it.
    if (ref.IsLocal != 0 || ref.Identifier < 1 || ref.Identifier > t.IdentCount) continue;
    if (file_of(ref.Procedure) != t.IdentTable[ref.Identifier].FileIndex) {
      idents_[ref.Identifier] = true;
    }
  }
}

bool OutsideUses::ProcCalledFromOtherFile(int32_t proc) const {
  return proc >= 0 && static_cast<size_t>(proc) < procs_.size() && procs_[proc];
}

bool OutsideUses::IdentUsedFromOtherFile(int32_t ident) const {
  return ident >= 0 && static_cast<size_t>(ident) < idents_.size() && idents_[ident];
}

// The uses must have been built from this same session, since they are looked up by bare number.
bool IsNeedlessGlobalProc(const Session& session, const OutsideUses& uses, int32_t proc) {
  const AnalysisTables& t = session.tables;
  if (proc < 1 || proc > t.ProcCount) return false;
  const ProcedureRecord& p = t.Procs[proc];
  return p.IsLive && !p.IsDeclarations && !p.IsDll && p.IsPublic && !p.InInterface &&
         !uses.ProcCalledFromOtherFile(proc);
}

bool IsNeedlessGlobalIdent(const Session& session, const OutsideUses& uses, int32_t ident) {
  const AnalysisTables& t = session.tables;
  if (ident < 1 || ident > t.IdentCount) return false;
  const IdentifierRecord& i = t.IdentTable[ident];
  // A global with neither reads nor assignments is left to the dead identifiers. One that is only
  // assigned can pass both tests.
  return i.IsGlobal && !i.InInterface && !i.IsEnumMember && i.References + i.Assignments > 0 &&
         !uses.IdentUsedFromOtherFile(ident);
}

namespace {

// Reads the picture from the file's first control, which must be the form itself. Without such a
// record the answer is true, as it is for a picture that is empty or "0".
bool HasNoIcon(const Session& session, const FileRecord& f) {
  if (f.FirstControl < 1 || f.FirstControl > session.controls.ControlCount) return true;
  const ControlRecord& form = session.controls[f.FirstControl];
  std::string_view type = Trim(form.TypeName);
  if (!EqualsNoCase(type, "form") && !EqualsNoCase(type, "mdiform")) return true;
  std::string_view picture = Trim(form.PictureFile);
  return picture.empty() || picture == "0";
}

// Appending in ascending index keeps table order within each file's bucket, and the last loop
// joins the buckets file by file.
void DeadIdentifiers(const Session& session, FindingList* list) {
  const AnalysisTables& t = session.tables;
  const int32_t files = session.files.FileCount;
  // Both tables are ordered by file; bucket their dead entries per file in
  // one pass each rather than rescanning the tables for every file.
  std::vector<std::vector<int32_t>> module_idents(static_cast<size_t>(files) + 1);
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    const IdentifierRecord& ident = t.IdentTable[i];
    if (ident.FileIndex >= 1 && ident.FileIndex <= files && IsDeadIdentifier(ident)) {
      module_idents[ident.FileIndex].push_back(i);
    }
  }
  std::vector<std::vector<int32_t>> locals(static_cast<size_t>(files) + 1);
  // Remembers the answer per procedure: -1 not asked yet, 0 no, 1 yes. IsEventProcedure is thus
  // asked at most once for each, and only where a dead parameter turns up.
  std::vector<int8_t> event(static_cast<size_t>(t.ProcCount) + 1, -1);
  for (int32_t i = 1; i <= t.LocalCount; ++i) {
    const IdentifierRecord& ident = t.LocalTable[i];
    if (ident.FileIndex < 1 || ident.FileIndex > files || !IsDeadIdentifier(ident)) continue;
    // An event's parameters are fixed by the event, so the user cannot
    // delete them; its other locals are as deletable as any.
    const int32_t proc = ident.ProcIndex;
    // Passing 0 marks a local that is no parameter. Of an event procedure with two dead parameters
    // and one dead variable, only the variable is listed.
    if (ident.Passing != 0 && proc >= 1 && proc <= t.ProcCount) {
      if (event[proc] < 0) event[proc] = IsEventProcedure(session, proc) ? 1 : 0;
      if (event[proc] == 1) continue;
    }
    locals[ident.FileIndex].push_back(i);
  }
  for (int32_t f = 1; f <= files; ++f) {
    for (int32_t i : module_idents[f]) {
      list->identifiers.push_back({false, i, f, UsedOnlyInAssignment(t.IdentTable[i])});
    }
    for (int32_t i : locals[f]) {
      list->identifiers.push_back({true, i, f, UsedOnlyInAssignment(t.LocalTable[i])});
    }
  }
}

}  // namespace

ProblemFindingLists ProblemFindings(const Session& session) {
  // The AnalysisPhase each finding needs, in report order. At phase 1 the dead procedures, dead
  // identifiers and complex procedures are still unavailable; at phase 0 only the binary files and
  // the EXE title are available.
  static constexpr int kNeeds[8] = {0, 1, 2, 2, 2, 1, 1, 0};
  ProblemFindingLists lists;
  const int phase = session.run.AnalysisPhase;
  for (int k = 0; k < 8; ++k) {
    // FindingKind starts at 1 and the array at 0, so lists[5] below is finding 6, the forms
    // without an icon.
    lists[k].kind = static_cast<FindingKind>(k + 1);
    lists[k].needs_phase = kNeeds[k];
    lists[k].available = phase >= kNeeds[k];
  }
  const AnalysisTables& t = session.tables;
  for (int32_t i = 1; i <= session.files.FileCount; ++i) {
    const FileRecord& f = session.files[i];
    if (f.IsBasic && f.IsBinary && lists[0].available) lists[0].files.push_back(i);
    // Leaving out binary files keeps a file from appearing under both of the first two findings.
    if (f.IsBasic && f.WasRead && !f.IsBinary && !f.OptionExplicit && lists[1].available) {
      lists[1].files.push_back(i);
    }
    if (f.IsForm && f.MinButton && lists[5].available && HasNoIcon(session, f)) {
      lists[5].files.push_back(i);
    }
  }
  if (lists[2].available) {
    const std::vector<int32_t> declarations = DllDeclarationsByProc(session);
    for (int32_t p = 1; p <= t.ProcCount; ++p) {
      if (!IsDeadProcedure(session, p)) continue;
      DeadProcedureEntry e;
      e.proc = p;
      if (t.Procs[p].IsDll) {
        e.library_file = t.Procs[p].FileIndex;
        // Looked up by procedure number, not by name, so equal private Declares in two modules
        // each lead to their own module. Without a declaration (0) declaring_file stays 0.
        const int32_t d = declarations[p];
        if (d != 0) e.declaring_file = t.DllTable[d].DeclaringFile;
      }
      lists[2].procedures.push_back(e);
    }
  }
  if (lists[3].available) DeadIdentifiers(session, &lists[3]);
  if (lists[4].available) {
    for (int32_t p = 1; p <= t.ProcCount; ++p) {
      // The limit is inclusive: a procedure exactly at it is listed.
      if (t.Procs[p].Complexity >= kComplexityLimit) {
        lists[4].complex.push_back({p, t.Procs[p].Complexity});
      }
    }
  }
  // A result of 0 covers both a project that names no icon form and one whose named form is not
  // among its files.
  lists[6].applies = lists[6].available && IconFormFile(session) == 0;
  lists[7].applies = !session.project.HasTitle;
  return lists;
}

}  // namespace quillon

// The second part of a file's entry: what the second pass recorded from the
// file's lines.
//   #X  per procedure: complexity as counted, loop depth, callees
//   #R  a run of uses of one procedure: r/a an identifier read/assigned,
//       R/A a local of the file read/assigned
//   #V  the procedures its lines find by name (CallByName)
//   #C  the procedures its lines hand out with AddressOf
//   #U  the files the file uses
//   #K  checksum of the part's lines
#include <algorithm>

#include "analysis/resolver.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "persistence/entry_lines.h"
#include "persistence/saved_analysis_file.h"

namespace quillon {

// The part is built in a text of its own and joined to out only at the end, so a false return
// leaves out as it was. Procedures and locals are saved as offsets from the file's first ones,
// which lets TakeSecondPassPart put them back where the file's records then stand. Module-level
// identifiers, callees and files are saved as plain table numbers.
bool WriteSecondPassPart(const Session& session, int32_t file, const FileRecords& records,
                         const EntrySource& source, std::string& out) {
  const AnalysisTables& t = session.tables;
  const FileRecord& f = session.files[file];
  std::string second;
  PartWriter s(second);
  bool ok = true;
  for (int32_t k = 0; k < records.proc_count; ++k) {
    const ProcedureRecord& p = t.Procs[records.first_proc + k];
    // A table complexity of 4 is saved as 3; a declarations record saves 0 whatever its table
    // value.
    const int32_t counted = p.IsDeclarations ? 0 : p.Complexity - 1;
    s.line() = "#X\t" + std::to_string(counted) + '\t' + std::to_string(p.MaxLoopDepth);
    AppendNumbers(s.line(), p.Callees);
    s.Line();
  }
  int32_t run_proc = -1;
  size_t run_length = 0;
  for (int32_t i = source.first_ref; i < source.first_ref + source.ref_count && ok; ++i) {
    const ReferenceRecord& ref = t.RefTable[i];
    const int32_t place = ref.Procedure - records.first_proc;
    int32_t target = ref.Identifier;
    if (ref.IsLocal != 0) target -= records.first_local;
    // A local's offset runs from 0 to local_count - 1, a module-level identifier from 1 to
    // IdentCount. With first_local 50 and three locals, identifier 52 becomes 2 and passes, 53
    // becomes 3 and fails the whole part. A first_local of 0 means there are no locals to refer
    // to.
    ok = place >= 0 && place < records.proc_count && target >= 0 &&
         (ref.IsLocal != 0 ? records.first_local != 0 && target < records.local_count
                           : target >= 1 && target <= t.IdentCount);
    if (!ok) break;
    // A line is closed only when the next run starts, and -1 matches no valid place, so the first
    // use opens a line without closing one. Uses in procedures 0, 0 and 1 give two lines, such as
    // "r5 A2" under place 0 and "a7" under place 1.
    if (place != run_proc || run_length == kUsesPerLine) {
      if (run_proc >= 0) s.Line();
      s.line() = "#R\t" + std::to_string(place) + '\t';
      run_proc = place;
      run_length = 0;
    } else {
      s.line() += ' ';
    }
    s.line() +=
        ref.IsLocal != 0 ? (ref.IsReference != 0 ? 'R' : 'A') : (ref.IsReference != 0 ? 'r' : 'a');
    s.line() += std::to_string(target);
    ++run_length;
  }
  if (!ok) return false;
  // The last run is still open here; a file without uses has no #R line at all.
  if (run_proc >= 0) s.Line();
  s.line() = "#V";
  AppendNumbers(s.line(), f.NamedMembers);
  s.Line();
  s.line() = "#C";
  AppendNumbers(s.line(), f.Callbacks);
  s.Line();
  // Written even when the list is empty, because the reader takes #K only after a #U.
  s.line() = "#U";
  AppendNumbers(s.line(), f.Uses);
  s.Line();
  s.End("#K");
  out += second;
  return true;
}

// Checks only what the text alone can show: form, order of lines, lowest values and the checksum.
// Upper limits wait for TakeSecondPassPart, which has the tables. After a false return the part
// may be half filled and must not be used.
bool ReadSecondPassPart(SavedAnalysisFile& saved, SecondPassPart* part) {
  *part = SecondPassPart{};
  Checksum sum;
  bool uses = false;
  std::string_view text;
  while (saved.Next(&text)) {
    Line line;
    if (!SplitLine(text, &line)) return false;
    // The #K line is the one line left out of the sum.
    if (line.tag == 'K') return uses && CheckSumLine(line, sum);
    sum.AddLine(text);
    // Once #U has been read, any line but #K is refused.
    bool ok = !uses;
    switch (line.tag) {
      case 'X': {
        SecondPassPart::Proc& proc = part->procs.emplace_back();
        FieldCursor cursor(line.rest);
        FieldReader io(cursor);
        io.Field(kKept, proc.complexity, kSigned);
        io.Field(kKept, proc.max_loop_depth);
        std::string_view callees;
        // Requiring refs to be empty keeps every #X ahead of the first #R.
        ok = ok && part->refs.empty() && io.ok() && cursor.Next(&callees) && cursor.AtEnd() &&
             ParseNumbers(callees, 1, INT32_MAX, &proc.callees);
        break;
      }
      case 'R': {
        FieldCursor cursor(line.rest);
        std::string_view place_field, uses_field;
        int64_t place = 0;
        ok = ok && cursor.Next(&place_field) && ParseInteger(place_field, 0, INT32_MAX, &place) &&
             cursor.Next(&uses_field) && cursor.AtEnd() && !uses_field.empty();
        // "r5 A2" yields r5, then A2, where no blank is left and the loop ends. A doubled blank
        // gives an empty use and a trailing one an empty rest; both are refused.
        while (ok && !uses_field.empty()) {
          const size_t blank = uses_field.find(' ');
          const std::string_view use = uses_field.substr(0, blank);
          int64_t target = 0;
          ok = use.size() >= 2 && ParseInteger(use.substr(1), 0, INT32_MAX, &target);
          ReferenceRecord& ref = part->refs.emplace_back();
          ref.Procedure = static_cast<int32_t>(place);
          ref.Identifier = static_cast<int32_t>(target);
          // A failed number turns the letter into 0, so it ends in the default case like an
          // unknown letter.
          switch (ok ? use[0] : 0) {
            case 'r':
              ref.IsReference = 1;
              break;
            case 'a':
              ref.IsReference = 0;
              break;
            case 'R':
              ref.IsLocal = 1;
              ref.IsReference = 1;
              break;
            case 'A':
              ref.IsLocal = 1;
              ref.IsReference = 0;
              break;
            default:
              ok = false;
              break;
          }
          if (blank == std::string_view::npos) break;
          uses_field.remove_prefix(blank + 1);
          ok = ok && !uses_field.empty();
        }
        break;
      }
      case 'V':
        ok = ok && ParseNumbers(line.rest, 1, INT32_MAX, &part->named_members);
        break;
      case 'C':
        ok = ok && ParseNumbers(line.rest, 1, INT32_MAX, &part->callbacks);
        break;
      case 'U':
        ok = ok && ParseNumbers(line.rest, 1, INT32_MAX, &part->uses);
        uses = true;
        break;
      default:
        ok = false;
        break;
    }
    if (!ok) return false;
  }
  // The text ran out before a #K, so the entry was cut short.
  return false;
}

// All checks come before the first change to the tables, so a refused part leaves no half-applied
// counts. The file's first-pass records must already be in the tables, as the offsets are added to
// their first procedure and first local.
bool TakeSecondPassPart(Session& session, int32_t file, const SecondPassPart& part) {
  AnalysisTables& t = session.tables;
  if (file < 1 || file > session.files.FileCount) return false;
  const FileRecord& f = session.files[file];
  // A file that already lists uses is refused, since its references would be counted a second
  // time.
  if (!f.IsBasic || f.IsBinary || !f.Uses.empty()) return false;
  const FileRecords records = RecordsOf(session, file);
  if (!records.consistent || static_cast<size_t>(records.proc_count) != part.procs.size())
    return false;
  for (const SecondPassPart::Proc& proc : part.procs) {
    for (int32_t callee : proc.callees) {
      if (callee > t.ProcCount) return false;
    }
  }
  for (const ReferenceRecord& ref : part.refs) {
    if (ref.Procedure >= records.proc_count) return false;
    // Locals are still offsets from 0 here, hence >= against their count; module-level numbers
    // start at 1, hence >.
    if (ref.IsLocal != 0 ? ref.Identifier >= records.local_count
                         : ref.Identifier < 1 || ref.Identifier > t.IdentCount) {
      return false;
    }
  }
  for (int32_t used : part.uses) {
    if (used > session.files.FileCount || used == file) return false;
  }
  for (const std::vector<int32_t>* marks : {&part.named_members, &part.callbacks}) {
    for (int32_t proc : *marks) {
      if (proc > t.ProcCount) return false;
    }
  }
  // Added in 64 bits so the sum cannot overflow. Reaching the limit exactly is allowed: with a
  // limit of 100 and 90 in the table, 10 more pass and 11 do not.
  if (static_cast<int64_t>(t.RefCount) + static_cast<int64_t>(part.refs.size()) >
      t.limits.references) {
    return false;
  }

  for (size_t k = 0; k < part.procs.size(); ++k) {
    ProcedureRecord& p = t.Procs[records.first_proc + static_cast<int32_t>(k)];
    p.Callees = part.procs[k].callees;
    p.Complexity = part.procs[k].complexity;
    p.MaxLoopDepth = part.procs[k].max_loop_depth;
  }
  // A copy, because the part is const and the offsets change: place 2 with first_proc 12 becomes
  // procedure 14.
  for (ReferenceRecord ref : part.refs) {
    ref.Procedure += records.first_proc;
    if (ref.IsLocal != 0) ref.Identifier += records.first_local;
    IdentifierRecord& ident =
        ref.IsLocal != 0 ? t.LocalTable[ref.Identifier] : t.IdentTable[ref.Identifier];
    if (ref.IsReference != 0) {
      ++ident.References;
    } else {
      ++ident.Assignments;
    }
    AppendReference(session, ref);
  }
  for (int32_t proc : part.named_members) {
    t.Procs[proc].InInterface = true;
    session.files[file].NamedMembers.push_back(proc);
  }
  for (int32_t proc : part.callbacks) {
    MarkCallbackParameters(t, proc);
    session.files[file].Callbacks.push_back(proc);
  }
  for (int32_t used : part.uses) {
    session.files[file].Uses.push_back(used);
    std::vector<int32_t>& used_by = session.files[used].UsedBy;
    // A file is entered once in UsedBy, even if the part names the used file twice.
    if (std::find(used_by.begin(), used_by.end(), file) == used_by.end()) used_by.push_back(file);
  }
  return true;
}

}  // namespace quillon

// One file's entry lines: see file_entry.h and docs/saved-analysis.md. The
// parts are written, read and taken in first_pass_part.cc and
// second_pass_part.cc.
#include "persistence/file_entry.h"

#include "analysis/session.h"
#include "analysis/tables.h"
#include "persistence/entry_lines.h"

namespace quillon {

FileRecords RecordsOf(const Session& session, int32_t file) {
  FileRecords r;
  const AnalysisTables& t = session.tables;
  if (file < 1 || file > session.files.FileCount) {
    r.consistent = false;
    return r;
  }
  const int32_t first = session.files[file].FirstProc;
  if (first == 0) return r;
  if (first < 1 || first > t.ProcCount || t.Procs[first].FileIndex != file ||
      !t.Procs[first].IsDeclarations) {
    r.consistent = false;
    return r;
  }
  r.first_proc = first;
  int32_t p = first;
  int32_t last_local = 0;
  while (p <= t.ProcCount && t.Procs[p].FileIndex == file && !t.Procs[p].IsDll) {
    const ProcedureRecord& proc = t.Procs[p];
    if (proc.FirstLocal >= 1) {
      // A procedure's locals follow the previous procedure's.
      if (proc.LastLocal < proc.FirstLocal || proc.LastLocal > t.LocalCount ||
          (last_local != 0 && proc.FirstLocal != last_local + 1)) {
        r.consistent = false;
      }
      if (r.first_local == 0) r.first_local = proc.FirstLocal;
      last_local = proc.LastLocal;
    }
    ++p;
  }
  r.proc_count = p - first;
  if (r.first_local != 0) r.local_count = last_local - r.first_local + 1;
  return r;
}

bool WriteEntryLines(const Session& session, int32_t file, const EntrySource& source,
                     std::string& out) {
  const FileRecords records = RecordsOf(session, file);
  if (!records.consistent) return false;
  std::string lines;
  if (!WriteFirstPassPart(session, file, records, source, lines)) return false;
  // Without its second part the file's second pass runs again.
  if (source.second_pass) WriteSecondPassPart(session, file, records, source, lines);
  out += lines;
  return true;
}

}  // namespace quillon

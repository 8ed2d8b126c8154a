// The first part of a file's entry: what the first pass left of the file.
//   #Q  format, file length, first-pass key
//   #F  the file record's kept fields
//   #T  a control        #P  a procedure      #L  a local (its procedure's
//   #I  a module-level identifier              place, ReDim flag, fields)
//   #D  a DLL declaration                      #H  alternative header lines
//   #S  checksum of the part's lines
#include <algorithm>

#include "analysis/library_files.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "persistence/entry_lines.h"
#include "persistence/saved_analysis_file.h"
#include "platform/platform.h"
#include "project/form_reader.h"
#include "project/project_files.h"

namespace quillon {

bool WriteFirstPassPart(const Session& session, int32_t file, const FileRecords& records,
                        const EntrySource& source, std::string& out) {
  const AnalysisTables& t = session.tables;
  const FileRecord& f = session.files[file];
  std::string part;
  PartWriter w(part);

  w.line() = "#Q\t" + std::to_string(kEntryFormat) + '\t' + std::to_string(f.Length) + '\t' +
             HexText(source.first_pass_key);
  w.Line();
  WriteRecordLine(w, "#F", f, kFileFields);
  if (f.FirstControl >= 1) {
    for (int32_t c = f.FirstControl; c <= f.LastControl && c <= session.controls.ControlCount;
         ++c) {
      WriteRecordLine(w, "#T", session.controls[c], kControlFields);
    }
  }
  for (int32_t k = 0; k < records.proc_count; ++k) {
    WriteRecordLine(w, "#P", t.Procs[records.first_proc + k], kProcedureFields);
  }
  for (const FirstPassLocal& local : source.locals) {
    const int32_t place = local.proc - records.first_proc;
    if (place < 0 || place >= records.proc_count) return false;
    w.line() = "#L\t" + std::to_string(place) + (local.redim ? "\t1" : "\t0");
    FieldWriter io(w.line());
    IdentifierFields(io, *local.record);
    w.Line();
  }
  if (f.FileIdentCount > 0) {
    for (int32_t i = f.FirstIdent; i < f.FirstIdent + f.FileIdentCount && i <= t.IdentCount; ++i) {
      WriteRecordLine(w, "#I", t.IdentTable[i], kIdentifierFields);
    }
  }
  for (int32_t d = source.first_dll; d < source.first_dll + source.dll_count; ++d) {
    WriteRecordLine(w, "#D", t.DllTable[d], kDllFields);
  }
  if (auto alt = t.alternative_headers.find(file);
      alt != t.alternative_headers.end() && !alt->second.empty()) {
    w.line() = "#H";
    AppendNumbers(w.line(), alt->second);
    w.Line();
  }
  w.End("#S");

  out += part;
  return true;
}

bool ReadFirstPassPart(SavedAnalysisFile& saved, FirstPassPart* part) {
  *part = FirstPassPart{};
  Checksum sum;
  bool head = false, file = false;
  std::string_view text;
  while (saved.Next(&text)) {
    Line line;
    if (!SplitLine(text, &line)) return false;
    if (line.tag == 'S') break;
    if (!head && line.tag != 'Q') return false;
    sum.AddLine(text);
    bool ok = true;
    switch (line.tag) {
      case 'Q': {
        FieldCursor cursor(line.rest);
        std::string_view format, length, key;
        int64_t n = 0;
        ok = !head && cursor.Next(&format) && format == std::to_string(kEntryFormat) &&
             cursor.Next(&length) && ParseInteger(length, 0, INT64_MAX, &n) && cursor.Next(&key) &&
             ParseHex(key, &part->key) && cursor.AtEnd();
        part->length = n;
        head = true;
        break;
      }
      case 'F': {
        FileRecord probe;
        ok = !file && ReadRecord(line.rest, &probe, kFileFields);
        part->file_fields.assign(line.rest);
        file = true;
        break;
      }
      case 'T':
        ok = ReadRecord(line.rest, &part->controls.emplace_back(), kControlFields);
        break;
      case 'P':
        ok = ReadRecord(line.rest, &part->procs.emplace_back(), kProcedureFields);
        break;
      case 'L': {
        FirstPassPart::Local& local = part->locals.emplace_back();
        FieldCursor cursor(line.rest);
        FieldReader io(cursor);
        io.Field(kKept, local.proc);
        io.Field(kKept, local.redim);
        IdentifierFields(io, local.record);
        ok = io.ok() && cursor.AtEnd();
        break;
      }
      case 'I':
        ok = ReadRecord(line.rest, &part->idents.emplace_back(), kIdentifierFields);
        break;
      case 'D':
        ok = ReadRecord(line.rest, &part->dlls.emplace_back(), kDllFields);
        break;
      case 'H':
        ok = part->alternative_headers.empty() &&
             ParseNumbers(line.rest, 1, INT32_MAX, &part->alternative_headers);
        break;
      default:
        ok = false;
        break;
    }
    if (!ok) return false;
  }
  Line end;
  if (saved.ended() || !SplitLine(text, &end) || end.tag != 'S' || !CheckSumLine(end, sum) ||
      !head || !file) {
    return false;
  }
  // The shapes the first pass gives: the declarations section first, the
  // locals in the order of their procedures, the header lines ascending.
  for (size_t k = 0; k < part->procs.size(); ++k) {
    if (part->procs[k].IsDeclarations != (k == 0) || part->procs[k].IsDll) return false;
  }
  int32_t previous = 0;
  for (const FirstPassPart::Local& local : part->locals) {
    if (local.proc < previous || static_cast<size_t>(local.proc) >= part->procs.size())
      return false;
    previous = local.proc;
  }
  for (const DllDeclaration& d : part->dlls) {
    if (!d.Proc.IsDll || d.LibraryName.empty()) return false;
  }
  return std::is_sorted(part->alternative_headers.begin(), part->alternative_headers.end());
}

namespace {

// Whether the part can be taken for file: the file is as the project reader
// left it, and the appends can hold the records. Past a limit reading would
// have shown its message and left records out, which only reading does.
bool Fits(const Session& session, int32_t file, const FirstPassPart& part) {
  const AnalysisTables& t = session.tables;
  const TableLimits& limits = t.limits;
  if (file < 1 || file > session.files.FileCount) return false;
  const FileRecord& f = session.files[file];
  if (!f.Found || f.Length != part.length || f.FirstProc != 0 || f.FirstControl != 0 ||
      f.FileIdentCount != 0) {
    return false;
  }
  FileRecord probe = f;
  FieldCursor cursor(part.file_fields);
  FieldReader io(cursor);
  FileFields(io, probe);
  if (!io.ok() || !probe.IsBasic || !IsBasicFile(probe.Name)) return false;
  int64_t public_procs = 0;
  for (const ProcedureRecord& p : part.procs) {
    public_procs += (!p.IsDeclarations && p.IsPublic && !IsObjectModule(probe)) ? 1 : 0;
  }
  auto fits = [](int64_t count, int64_t more, int32_t limit) { return count + more <= limit; };
  return fits(t.ProcCount, static_cast<int64_t>(part.procs.size()), limits.procedures) &&
         fits(t.LocalCount, static_cast<int64_t>(part.locals.size()), limits.locals) &&
         fits(t.IdentCount, static_cast<int64_t>(part.idents.size()), limits.idents) &&
         fits(t.DllCount, static_cast<int64_t>(part.dlls.size()), limits.dlls) &&
         fits(t.GlobalProcCount, public_procs, limits.global_procs);
}

// The procedures, each registered as globally callable as its header line
// registers it; the table's capacity grows after each line, and a header on
// the file's first line came with the declarations section.
void TakeProcedures(Session& session, int32_t file, const std::vector<ProcedureRecord>& procs) {
  AnalysisTables& t = session.tables;
  const bool module = !IsObjectModule(session.files[file]);
  for (size_t k = 0; k < procs.size(); ++k) {
    const int32_t p = NewProcedure(session);
    t.Procs[p] = procs[k];
    t.Procs[p].FileIndex = file;
    if (k == 0) session.files[file].FirstProc = p;
    if (!t.Procs[p].IsDeclarations && t.Procs[p].IsPublic && module) AddGlobalProc(session, p);
    const bool header_on_line_1 = k == 0 && procs.size() > 1 && procs[1].StartLine == 1;
    if (!header_on_line_1) GrowProcTableIfNeeded(t);
  }
}

void TakeLocals(Session& session, int32_t file, int32_t first_proc,
                const std::vector<FirstPassPart::Local>& locals) {
  AnalysisTables& t = session.tables;
  for (const FirstPassPart::Local& local : locals) {
    const int32_t proc = first_proc + local.proc;
    const int32_t i = AppendLocal(session, proc, local.record.Name);
    IdentifierRecord& r = t.LocalTable[i];
    r = local.record;
    r.ProcIndex = proc;
    r.FileIndex = file;
    // Settled with the others once every file's globals are in.
    if (local.redim) t.redim_locals.push_back(i);
  }
}

void TakeModuleIdents(Session& session, int32_t file, const std::vector<IdentifierRecord>& idents) {
  AnalysisTables& t = session.tables;
  for (const IdentifierRecord& ident : idents) {
    const int32_t i = AppendModuleIdent(session);
    IdentifierRecord& r = t.IdentTable[i];
    r = ident;
    r.FileIndex = file;
    r.OwnIndex = i;
    FileRecord& f = session.files[file];
    if (f.FileIdentCount == 0) f.FirstIdent = i;
    ++f.FileIdentCount;
  }
}

void TakeDlls(Session& session, int32_t file, const std::vector<DllDeclaration>& dlls) {
  AnalysisTables& t = session.tables;
  for (const DllDeclaration& dll : dlls) {
    // As the Declare does: may append the library to the file table.
    const int32_t library = LibraryFileIndex(session, dll.LibraryName);
    const int32_t d = AppendDll(session);
    t.DllTable[d] = dll;
    t.DllTable[d].Proc.FileIndex = library;
    t.DllTable[d].DeclaringFile = file;
  }
}

}  // namespace

bool TakeFirstPassPart(Session& session, int32_t file, const FirstPassPart& part) {
  if (!Fits(session, file, part)) return false;
  AnalysisTables& t = session.tables;
  {
    FieldCursor cursor(part.file_fields);
    FieldReader io(cursor);
    FileFields(io, session.files[file]);
  }
  for (const ControlRecord& c : part.controls) {
    const int32_t i = AddControl(session.files, session.controls, file, c.TypeName, c.Name);
    session.controls[i] = c;
  }
  const int32_t first_proc = t.ProcCount + 1;
  TakeProcedures(session, file, part.procs);
  TakeLocals(session, file, first_proc, part.locals);
  TakeModuleIdents(session, file, part.idents);
  TakeDlls(session, file, part.dlls);
  if (!part.alternative_headers.empty()) t.alternative_headers[file] = part.alternative_headers;

  // What the reader tells and counts of a file.
  const FileRecord& f = session.files[file];
  session.Observer().FileListLineChanged(file,
                                         FileListLine(f) + (f.IsBinary ? "\tBinary" : "\tText"));
  if (f.IsBinary) session.Observer().BinaryFilesRed(true);
  session.total_source_lines += f.LineCount;
  if (f.WasRead && !f.IsBinary && f.Length > 0) session.total_source_bytes += f.Length;
  return true;
}

}  // namespace quillon

// One file's entry lines: see file_entry.h and docs/saved-analysis.md.
//
// First part, in this order, then its checksum:
//   #Q  format, file length, first-pass key
//   #F  the file record's kept fields
//   #T  a control        #P  a procedure      #L  a local (its procedure's
//   #I  a module-level identifier              place, ReDim flag, fields)
//   #D  a DLL declaration                      #H  alternative header lines
//   #S  checksum of the part's lines
// Second part:
//   #X  per procedure: complexity as counted, loop depth, callees
//   #R  a run of uses of one procedure: r/a an identifier read/assigned,
//       R/A a local of the file read/assigned
//   #U  the files the file uses
//   #K  checksum of the part's lines
#include "persistence/file_entry.h"

#include <algorithm>

#include "analysis/library_files.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "persistence/checksum.h"
#include "persistence/record_text.h"
#include "persistence/saved_analysis_file.h"
#include "persistence/table_fields.h"
#include "platform/platform.h"
#include "project/form_reader.h"
#include "project/project_files.h"

namespace quillon {

namespace {

// Long runs of uses are split so that no line grows without bound.
constexpr size_t kUsesPerLine = 1024;

// The lines of one part with their running checksum.
class PartWriter {
 public:
  explicit PartWriter(std::string& out) : out_(out) {}
  // The line being built; Line ends it.
  std::string& line() { return line_; }
  void Line() {
    sum_.AddLine(line_);
    out_ += line_;
    out_ += "\r\n";
    line_.clear();
  }
  void End(const char* tag) {
    line_ = tag;
    line_ += '\t';
    line_ += HexText(sum_.value());
    out_ += line_;
    out_ += "\r\n";
    line_.clear();
  }

 private:
  std::string& out_;
  std::string line_;
  Checksum sum_;
};

template <typename Record, typename Fields>
void WriteRecordLine(PartWriter& w, const char* tag, const Record& r, Fields fields) {
  w.line() = tag;
  FieldWriter io(w.line());
  fields(io, r);
  w.Line();
}

void AppendNumbers(std::string& line, const std::vector<int32_t>& numbers) {
  line += '\t';
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) line += ' ';
    line += std::to_string(numbers[i]);
  }
}

// Numbers separated by blanks, each in [min, max].
bool ParseNumbers(std::string_view text, int64_t min, int64_t max, std::vector<int32_t>* numbers) {
  numbers->clear();
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    int64_t n = 0;
    if (!ParseInteger(text.substr(0, blank), min, max, &n)) return false;
    numbers->push_back(static_cast<int32_t>(n));
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
    if (text.empty()) return false;
  }
  return true;
}

// A record line's fields after its tag, read by fields(io, record); false
// unless they are exactly all there.
template <typename Record, typename Fields>
bool ReadRecord(std::string_view rest, Record* r, Fields fields) {
  FieldCursor cursor(rest);
  FieldReader io(cursor);
  fields(io, *r);
  return io.ok() && cursor.AtEnd();
}

struct Line {
  char tag = 0;
  std::string_view rest;  // after the tag's TAB
};

// "#x" or "#x\t..." of this format; false for anything else ("#END FILE").
bool SplitLine(std::string_view text, Line* line) {
  if (text.size() < 2 || text[0] != '#') return false;
  if (text.size() > 2 && text[2] != '\t') return false;
  line->tag = text[1];
  line->rest = text.size() > 2 ? text.substr(3) : std::string_view();
  return true;
}

bool CheckSumLine(const Line& line, const Checksum& sum) {
  uint64_t stated = 0;
  return ParseHex(line.rest, &stated) && stated == sum.value();
}

const auto kFileFields = [](auto& io, auto& r) { FileFields(io, r); };
const auto kControlFields = [](auto& io, auto& r) { ControlFields(io, r); };
const auto kProcedureFields = [](auto& io, auto& r) { ProcedureFields(io, r); };
const auto kIdentifierFields = [](auto& io, auto& r) { IdentifierFields(io, r); };
const auto kDllFields = [](auto& io, auto& r) { DllFields(io, r); };

}  // namespace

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
  const AnalysisTables& t = session.tables;
  const FileRecord& f = session.files[file];
  const FileRecords records = RecordsOf(session, file);
  if (!records.consistent) return false;
  std::string part;
  PartWriter w(part);

  w.line() = "#Q\t" + std::to_string(kEntryFormat) + '\t' + std::to_string(f.Length) + '\t' +
             HexText(source.first_pass_key);
  w.Line();
  WriteRecordLine(w, "#F", f, kFileFields);
  if (f.FirstControl >= 1) {
    for (int32_t c = f.FirstControl; c <= f.LastControl && c <= session.controls.ControlCount; ++c) {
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
  if (auto alt = t.alternative_headers.find(file); alt != t.alternative_headers.end() && !alt->second.empty()) {
    w.line() = "#H";
    AppendNumbers(w.line(), alt->second);
    w.Line();
  }
  w.End("#S");

  // The second part, when the uses of the file can be told by their place.
  if (source.second_pass) {
    std::string second;
    PartWriter s(second);
    bool ok = true;
    for (int32_t k = 0; k < records.proc_count; ++k) {
      const ProcedureRecord& p = t.Procs[records.first_proc + k];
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
      ok = place >= 0 && place < records.proc_count && target >= 0 &&
           (ref.IsLocal != 0 ? records.first_local != 0 && target < records.local_count
                             : target >= 1 && target <= t.IdentCount);
      if (!ok) break;
      if (place != run_proc || run_length == kUsesPerLine) {
        if (run_proc >= 0) s.Line();
        s.line() = "#R\t" + std::to_string(place) + '\t';
        run_proc = place;
        run_length = 0;
      } else {
        s.line() += ' ';
      }
      s.line() += ref.IsLocal != 0 ? (ref.IsReference != 0 ? 'R' : 'A') : (ref.IsReference != 0 ? 'r' : 'a');
      s.line() += std::to_string(target);
      ++run_length;
    }
    if (ok) {
      if (run_proc >= 0) s.Line();
      s.line() = "#U";
      AppendNumbers(s.line(), f.Uses);
      s.Line();
      s.End("#K");
      part += second;
    }
  }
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
    if (local.proc < previous || static_cast<size_t>(local.proc) >= part->procs.size()) return false;
    previous = local.proc;
  }
  for (const DllDeclaration& d : part->dlls) {
    if (!d.Proc.IsDll || d.LibraryName.empty()) return false;
  }
  return std::is_sorted(part->alternative_headers.begin(), part->alternative_headers.end());
}

bool TakeFirstPassPart(Session& session, int32_t file, const FirstPassPart& part) {
  AnalysisTables& t = session.tables;
  const TableLimits& limits = t.limits;
  if (file < 1 || file > session.files.FileCount) return false;
  {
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
    // What the appends can still hold: past a limit reading would have
    // shown its message and left records out, which only reading can do.
    int64_t public_procs = 0;
    for (const ProcedureRecord& p : part.procs) {
      public_procs += (!p.IsDeclarations && p.IsPublic && !probe.IsForm && !probe.IsClass) ? 1 : 0;
    }
    auto fits = [](int64_t count, size_t more, int32_t limit) {
      return count + static_cast<int64_t>(more) <= limit;
    };
    if (!fits(t.ProcCount, part.procs.size(), limits.procedures) ||
        !fits(t.LocalCount, part.locals.size(), limits.locals) ||
        !fits(t.IdentCount, part.idents.size(), limits.idents) ||
        !fits(t.DllCount, part.dlls.size(), limits.dlls) ||
        !fits(t.GlobalProcCount, static_cast<size_t>(public_procs), limits.global_procs)) {
      return false;
    }
  }

  {
    FileRecord& f = session.files[file];
    FieldCursor cursor(part.file_fields);
    FieldReader io(cursor);
    FileFields(io, f);
  }
  for (const ControlRecord& c : part.controls) {
    const int32_t i = AddControl(session.files, session.controls, file, c.TypeName, c.Name);
    session.controls[i] = c;
  }
  const bool module = !session.files[file].IsForm && !session.files[file].IsClass;
  const int32_t first_proc = t.ProcCount + 1;
  for (size_t k = 0; k < part.procs.size(); ++k) {
    const int32_t p = NewProcedure(session);
    t.Procs[p] = part.procs[k];
    t.Procs[p].FileIndex = file;
    if (k == 0) session.files[file].FirstProc = p;
    if (!t.Procs[p].IsDeclarations && t.Procs[p].IsPublic && module) AddGlobalProc(session, p);
    // The table grows after each line; a header on the first line came with
    // the declarations section.
    const bool header_follows_on_line_1 = k == 0 && part.procs.size() > 1 && part.procs[1].StartLine == 1;
    if (!header_follows_on_line_1) GrowProcTableIfNeeded(t);
  }
  for (const FirstPassPart::Local& local : part.locals) {
    const int32_t proc = first_proc + local.proc;
    const int32_t i = AppendLocal(session, proc, local.record.Name);
    IdentifierRecord& r = t.LocalTable[i];
    r = local.record;
    r.ProcIndex = proc;
    r.FileIndex = file;
    if (local.redim) t.redim_locals.push_back(i);
  }
  for (const IdentifierRecord& ident : part.idents) {
    const int32_t i = AppendModuleIdent(session);
    IdentifierRecord& r = t.IdentTable[i];
    r = ident;
    r.FileIndex = file;
    r.OwnIndex = i;
    FileRecord& f = session.files[file];
    if (f.FileIdentCount == 0) f.FirstIdent = i;
    ++f.FileIdentCount;
  }
  for (const DllDeclaration& dll : part.dlls) {
    // May append the library to the file table.
    const int32_t library = LibraryFileIndex(session, dll.LibraryName);
    const int32_t d = AppendDll(session);
    t.DllTable[d] = dll;
    t.DllTable[d].Proc.FileIndex = library;
    t.DllTable[d].DeclaringFile = file;
  }
  if (!part.alternative_headers.empty()) t.alternative_headers[file] = part.alternative_headers;

  const FileRecord& f = session.files[file];
  session.Observer().FileListLineChanged(file, FileListLine(f) + (f.IsBinary ? "\tBinary" : "\tText"));
  if (f.IsBinary) session.Observer().BinaryFilesRed(true);
  session.total_source_lines += f.LineCount;
  if (f.WasRead && !f.IsBinary && f.Length > 0) session.total_source_bytes += f.Length;
  return true;
}

bool ReadSecondPassPart(SavedAnalysisFile& saved, SecondPassPart* part) {
  *part = SecondPassPart{};
  Checksum sum;
  bool uses = false;
  std::string_view text;
  while (saved.Next(&text)) {
    Line line;
    if (!SplitLine(text, &line)) return false;
    if (line.tag == 'K') return uses && CheckSumLine(line, sum);
    sum.AddLine(text);
    bool ok = !uses;
    switch (line.tag) {
      case 'X': {
        SecondPassPart::Proc& proc = part->procs.emplace_back();
        FieldCursor cursor(line.rest);
        FieldReader io(cursor);
        io.Field(kKept, proc.complexity, kSigned);
        io.Field(kKept, proc.max_loop_depth);
        std::string_view callees;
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
        while (ok && !uses_field.empty()) {
          const size_t blank = uses_field.find(' ');
          const std::string_view use = uses_field.substr(0, blank);
          int64_t target = 0;
          ok = use.size() >= 2 && ParseInteger(use.substr(1), 0, INT32_MAX, &target);
          ReferenceRecord& ref = part->refs.emplace_back();
          ref.Procedure = static_cast<int32_t>(place);
          ref.Identifier = static_cast<int32_t>(target);
          switch (ok ? use[0] : 0) {
            case 'r': ref.IsReference = 1; break;
            case 'a': ref.IsReference = 0; break;
            case 'R': ref.IsLocal = 1; ref.IsReference = 1; break;
            case 'A': ref.IsLocal = 1; ref.IsReference = 0; break;
            default: ok = false; break;
          }
          if (blank == std::string_view::npos) break;
          uses_field.remove_prefix(blank + 1);
          ok = ok && !uses_field.empty();
        }
        break;
      }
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
  return false;
}

bool TakeSecondPassPart(Session& session, int32_t file, const SecondPassPart& part) {
  AnalysisTables& t = session.tables;
  if (file < 1 || file > session.files.FileCount) return false;
  const FileRecord& f = session.files[file];
  if (!f.IsBasic || f.IsBinary || !f.Uses.empty()) return false;
  const FileRecords records = RecordsOf(session, file);
  if (!records.consistent || static_cast<size_t>(records.proc_count) != part.procs.size()) return false;
  for (const SecondPassPart::Proc& proc : part.procs) {
    for (int32_t callee : proc.callees) {
      if (callee > t.ProcCount) return false;
    }
  }
  for (const ReferenceRecord& ref : part.refs) {
    if (ref.Procedure >= records.proc_count) return false;
    if (ref.IsLocal != 0 ? ref.Identifier >= records.local_count
                         : ref.Identifier < 1 || ref.Identifier > t.IdentCount) {
      return false;
    }
  }
  for (int32_t used : part.uses) {
    if (used > session.files.FileCount || used == file) return false;
  }
  if (static_cast<int64_t>(t.RefCount) + static_cast<int64_t>(part.refs.size()) > t.limits.references) {
    return false;
  }

  for (size_t k = 0; k < part.procs.size(); ++k) {
    ProcedureRecord& p = t.Procs[records.first_proc + static_cast<int32_t>(k)];
    p.Callees = part.procs[k].callees;
    p.Complexity = part.procs[k].complexity;
    p.MaxLoopDepth = part.procs[k].max_loop_depth;
  }
  for (ReferenceRecord ref : part.refs) {
    ref.Procedure += records.first_proc;
    if (ref.IsLocal != 0) ref.Identifier += records.first_local;
    IdentifierRecord& ident = ref.IsLocal != 0 ? t.LocalTable[ref.Identifier] : t.IdentTable[ref.Identifier];
    if (ref.IsReference != 0) {
      ++ident.References;
    } else {
      ++ident.Assignments;
    }
    AppendReference(session, ref);
  }
  for (int32_t used : part.uses) {
    session.files[file].Uses.push_back(used);
    std::vector<int32_t>& used_by = session.files[used].UsedBy;
    if (std::find(used_by.begin(), used_by.end(), file) == used_by.end()) used_by.push_back(file);
  }
  return true;
}

}  // namespace quillon

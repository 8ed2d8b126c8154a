// Writing a saved analysis: one entry per Basic file the analysis read,
// sorted by path ignoring case, then the project's digest after
// "#START REFS". An analysis whose tables ran full, or whose tables are not
// laid out file by file as the passes leave them, keeps no records: its
// entries say "#N" and every file is analysed again when it is opened.
#include "persistence/analysis_writer.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "analysis/session.h"
#include "analysis/tables.h"
#include "persistence/file_entry.h"
#include "persistence/first_pass_context.h"
#include "persistence/project_digest.h"
#include "persistence/saved_analysis_file.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace quillon {

namespace {

constexpr size_t kFlushBytes = 1 << 20;

bool TablesRanFull(const AnalysisTables& t) {
  return t.local_warning_shown || t.ref_warning_shown || t.proc_warning_shown ||
         t.ident_warning_shown || t.global_proc_warning_shown || t.dll_warning_shown;
}

// Whether procedures, locals, module-level identifiers and DLL declarations
// lie file by file in table order, as the first pass appends them.
bool LaidOutByFile(const Session& session) {
  const AnalysisTables& t = session.tables;
  const int32_t files = session.files.FileCount;
  int32_t last_file = 0;
  bool dll_procs = false;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    const ProcedureRecord& r = t.Procs[p];
    if (r.IsDll) {
      dll_procs = true;
      continue;
    }
    if (dll_procs || r.FileIndex < last_file || r.FileIndex < 1 || r.FileIndex > files)
      return false;
    if (r.FileIndex != last_file && session.files[r.FileIndex].FirstProc != p) return false;
    last_file = r.FileIndex;
  }
  std::vector<int32_t> locals_of(static_cast<size_t>(t.ProcCount) + 1, 0);
  int32_t last_proc = 0;
  for (int32_t i = 1; i <= t.LocalCount; ++i) {
    const int32_t proc = t.LocalTable[i].ProcIndex;
    if (proc < last_proc || proc < 1 || proc > t.ProcCount) return false;
    ++locals_of[static_cast<size_t>(proc)];
    last_proc = proc;
  }
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    const ProcedureRecord& r = t.Procs[p];
    const int32_t count = r.FirstLocal >= 1 ? r.LastLocal - r.FirstLocal + 1 : 0;
    if (count != locals_of[static_cast<size_t>(p)]) return false;
    if (count > 0 && (r.LastLocal > t.LocalCount || t.LocalTable[r.FirstLocal].ProcIndex != p))
      return false;
  }
  last_file = 0;
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    const int32_t file = t.IdentTable[i].FileIndex;
    if (file < last_file || file < 1 || file > files) return false;
    const FileRecord& f = session.files[file];
    if (i < f.FirstIdent || i >= f.FirstIdent + f.FileIdentCount) return false;
    last_file = file;
  }
  last_file = 0;
  for (int32_t d = 1; d <= t.DllCount; ++d) {
    const int32_t file = t.DllTable[d].DeclaringFile;
    if (file < last_file || file < 1 || file > files) return false;
    last_file = file;
  }
  int32_t before = 0;
  for (const AnalysisTables::SettledReDim& s : t.settled_redims) {
    if (s.before <= before) return false;
    before = s.before;
  }
  return true;
}

// Each file's locals as the first pass left them: the table's, with the
// ReDim locals that settling dropped back at their places.
bool FirstPassLocals(const Session& session, std::vector<std::vector<FirstPassLocal>>* by_file) {
  const AnalysisTables& t = session.tables;
  by_file->assign(static_cast<size_t>(session.files.FileCount) + 1, {});
  size_t settled = 0;
  int32_t kept = 0;  // locals of the table taken so far
  const int32_t dropped = static_cast<int32_t>(std::count_if(
      t.settled_redims.begin(), t.settled_redims.end(), [](const auto& s) { return s.dropped; }));
  for (int32_t before = 1; before <= t.LocalCount + dropped; ++before) {
    FirstPassLocal local;
    if (settled < t.settled_redims.size() && t.settled_redims[settled].before == before) {
      const AnalysisTables::SettledReDim& s = t.settled_redims[settled++];
      local.redim = true;
      if (s.dropped) {
        local.record = &s.record;
      } else if (kept < t.LocalCount) {
        local.record = &t.LocalTable[++kept];
      }
    } else if (kept < t.LocalCount) {
      local.record = &t.LocalTable[++kept];
    }
    if (local.record == nullptr) return false;
    local.proc = local.record->ProcIndex;
    if (local.proc < 1 || local.proc > t.ProcCount) return false;
    const int32_t file = t.Procs[local.proc].FileIndex;
    if (file < 1 || file > session.files.FileCount) return false;
    (*by_file)[static_cast<size_t>(file)].push_back(local);
  }
  return kept == t.LocalCount && settled == t.settled_redims.size();
}

struct Layout {
  bool records = false;      // entries keep records
  bool second_pass = false;  // and their second parts
  std::vector<EntrySource> files;
};

Layout GatherLayout(const Session& session) {
  const AnalysisTables& t = session.tables;
  const int32_t count = session.files.FileCount;
  Layout layout;
  layout.files.resize(static_cast<size_t>(count) + 1);
  std::vector<std::vector<FirstPassLocal>> locals;
  if (TablesRanFull(t) || !LaidOutByFile(session) || !FirstPassLocals(session, &locals))
    return layout;
  layout.records = true;

  // The reference table holds the files' uses file by file as well.
  layout.second_pass = true;
  int32_t last_file = 0;
  for (int32_t i = 1; i <= t.RefCount; ++i) {
    const int32_t proc = t.RefTable[i].Procedure;
    const int32_t file = proc >= 1 && proc <= t.ProcCount ? t.Procs[proc].FileIndex : 0;
    if (file < last_file || file < 1 || file > count) {
      layout.second_pass = false;
      break;
    }
    EntrySource& s = layout.files[static_cast<size_t>(file)];
    if (s.ref_count == 0) s.first_ref = i;
    ++s.ref_count;
    last_file = file;
  }
  for (int32_t d = 1; d <= t.DllCount; ++d) {
    EntrySource& s = layout.files[static_cast<size_t>(t.DllTable[d].DeclaringFile)];
    if (s.dll_count == 0) s.first_dll = d;
    ++s.dll_count;
  }

  // Each file's first-pass key over the names of the files before it.
  EarlierNames earlier;
  int32_t idents = 0, dlls = 0;
  for (int32_t f = 1; f <= count; ++f) {
    while (idents < t.IdentCount && t.IdentTable[idents + 1].FileIndex < f) ++idents;
    while (dlls < t.DllCount && t.DllTable[dlls + 1].DeclaringFile < f) ++dlls;
    earlier.CatchUp(t, idents, dlls);
    EntrySource& s = layout.files[static_cast<size_t>(f)];
    s.first_pass_key = earlier.Key(session, f);
    s.locals = std::move(locals[static_cast<size_t>(f)]);
    s.second_pass = layout.second_pass;
  }
  return layout;
}

// The files that get an entry, sorted by path ignoring case: the Basic
// files the first pass read, each path once.
std::vector<int32_t> EntryFiles(const Session& session) {
  std::vector<int32_t> files;
  std::unordered_set<std::string> seen;
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    const FileRecord& r = session.files[f];
    if (!r.IsBasic || !r.WasRead || !r.Found || r.IsDeclaredLibrary) continue;
    if (!seen.insert(ToLower1252(r.Name)).second) continue;
    files.push_back(f);
  }
  std::stable_sort(files.begin(), files.end(), [&](int32_t a, int32_t b) {
    return CompareNoCase(session.files[a].Name, session.files[b].Name) < 0;
  });
  return files;
}

class BufferedOutput {
 public:
  explicit BufferedOutput(OutputFile& file) : file_(file) {}
  std::string& buffer() { return buffer_; }
  void Line(std::string_view text) {
    buffer_ += text;
    buffer_ += "\r\n";
  }
  bool FlushIfFull() { return buffer_.size() < kFlushBytes || Flush(); }
  bool Flush() {
    if (!buffer_.empty() && !file_.Write(buffer_)) return false;
    buffer_.clear();
    return true;
  }

 private:
  OutputFile& file_;
  std::string buffer_;
};

}  // namespace

bool WriteSavedAnalysis(Session& session, const std::string& name, std::string* error) {
  if (session.run.AnalysisRunning || !session.run.Processed_OK || session.run.AnalysisPhase < 2) {
    *error = "the analysis has not ended";
    return false;
  }
  std::unique_ptr<OutputFile> file =
      session.platform.fs->OpenWrite(name, OpenMode::kTruncate, error);
  if (!file) return false;

  const Layout layout = GatherLayout(session);
  BufferedOutput out(*file);
  bool ok = true;
  out.Line(std::string("Analysis ") + kSavedAnalysisVersion + " Quillon");
  for (int32_t f : EntryFiles(session)) {
    const FileRecord& r = session.files[f];
    out.Line(r.Name);
    out.Line(SavedDateText(r.Modified));
    // Every entry holds a line after its date: the matching step reads it
    // and, as it sorts before every path, passes over the rest of the entry.
    if (!layout.records ||
        !WriteEntryLines(session, f, layout.files[static_cast<size_t>(f)], out.buffer())) {
      out.Line("#N");
    }
    out.Line(kEndFile);
    ok = ok && out.FlushIfFull();
  }
  out.Line(kEndFiles);
  out.Line(kStartRefs);
  if (layout.second_pass) AppendDigestLines(ProjectDigest(session), out.buffer());
  ok = ok && out.Flush();
  const bool closed = file->Close();
  if (!ok || !closed) {
    if (error->empty()) *error = "the file could not be written";
    return false;
  }
  return true;
}

}  // namespace quillon

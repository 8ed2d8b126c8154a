// Reads a procedure's text back from its file, stopping after its header
// (and one more code line for a procedure): comments and attributes before
// and between them are printed as they stand.
#include "report/declarations_excerpt.h"

#include <memory>
#include <string>
#include <string_view>

#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "project/line_reader.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

namespace {

// "#If", "#Else", "#End If": a branch of conditional compilation. After a
// header it is the start of the header's alternative, not the body's first line.
bool IsDirectiveLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return i < line.size() && line[i] == '#';
}

bool IsCodeLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string_view rest = line.substr(i);
  if (rest.empty() || rest[0] == '\'') return false;
  constexpr std::string_view kAttribute = "attribute ";
  return !(rest.size() >= kAttribute.size() &&
           EqualsNoCase(rest.substr(0, kAttribute.size()), kAttribute));
}

}  // namespace

ExcerptReader::ExcerptReader(Session& session) : session_(session) {}

ExcerptReader::~ExcerptReader() = default;

void ExcerptReader::Close() {
  reader_.reset();
  file_.reset();
  open_file_ = 0;
  open_failed_ = false;
}

LineReader* ExcerptReader::ReaderAt(int32_t file, int64_t position) {
  if (file != open_file_) {
    Close();
    open_file_ = file;
    std::string error;
    file_ = session_.platform.fs->OpenRead(session_.files[file].Name, &error);
    if (!file_) {
      open_failed_ = true;
      return nullptr;
    }
    reader_ = std::make_unique<LineReader>(*file_);
  }
  if (open_failed_) return nullptr;
  // A seek within what the reader holds costs nothing; one before it reads
  // again. After a failure the next excerpt opens the file afresh.
  if (reader_->Failed() || !reader_->Seek(position)) {
    Close();
    return nullptr;
  }
  return reader_.get();
}

void ExcerptReader::Write(OutputWriter& out, int32_t proc) {
  if (proc < 1 || proc > session_.tables.ProcCount) return;
  const ProcedureRecord& p = session_.tables.Procs[proc];
  if (p.IsDll) {
    if (!dll_declarations_built_) {
      dll_declarations_ = DllDeclarationsByProc(session_);
      dll_declarations_built_ = true;
    }
    out.SetLineKind(2);
    int32_t d = static_cast<size_t>(proc) < dll_declarations_.size() ? dll_declarations_[proc] : 0;
    if (d >= 1 && d <= session_.tables.DllCount) {
      out.OutBoldLine(std::string(Trim(session_.tables.DllTable[d].DeclareText)));
      out.OutLine("");
    }
    out.SetLineKind(0);
    return;
  }
  out.SetLineKind(1);
  if (p.FileIndex >= 1 && p.FileIndex <= session_.files.FileCount) {
    if (LineReader* reader = ReaderAt(p.FileIndex, p.TextPosition)) {
      const int limit = p.IsDeclarations ? 1 : 2;
      int code_lines = 0;
      std::string_view line;
      while (reader->Next(&line)) {
        if (IsCodeLine(line)) {
          if (code_lines == limit || (code_lines > 0 && IsDirectiveLine(line))) break;
          ++code_lines;
          out.SetLineKind(2);
          out.OutBoldLine(line);
          out.SetLineKind(1);
        } else {
          out.OutLine(line);
        }
      }
    }
  }
  out.SetLineKind(0);
}

}  // namespace quillon

// Reads a procedure's text back from its file, stopping after its header
// (and one more code line for a procedure): comments and attributes before
// and between them are printed as they stand.
#include "report/declarations_excerpt.h"

#include <memory>
#include <string>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

namespace {

// Physical lines of a file from a byte position on; CR LF, LF or a lone CR
// end a line.
class LineReader {
 public:
  explicit LineReader(InputFile& file) : file_(file) {}

  bool Next(std::string* line) {
    line->clear();
    bool any = false;
    for (;;) {
      if (pos_ == end_ && !Fill()) return any;
      char c = buffer_[pos_++];
      if (c == '\n') return true;
      if (c == '\r') {
        if (pos_ == end_) Fill();
        if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
        return true;
      }
      line->push_back(c);
      any = true;
    }
  }

 private:
  bool Fill() {
    int64_t n = file_.Read(buffer_, sizeof buffer_);
    pos_ = 0;
    end_ = n > 0 ? static_cast<size_t>(n) : 0;
    return end_ > 0;
  }

  InputFile& file_;
  char buffer_[8192];
  size_t pos_ = 0, end_ = 0;
};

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

void WriteDeclarationsExcerpt(Session& session, OutputWriter& out, int32_t proc) {
  if (proc < 1 || proc > session.tables.ProcCount) return;
  const ProcedureRecord& p = session.tables.Procs[proc];
  if (p.IsDll) {
    out.SetLineKind(2);
    int32_t d = DllDeclarationOf(session, proc);
    if (d != 0) {
      out.OutBoldLine(std::string(Trim(session.tables.DllTable[d].DeclareText)));
      out.OutLine("");
    }
    out.SetLineKind(0);
    return;
  }
  out.SetLineKind(1);
  if (p.FileIndex >= 1 && p.FileIndex <= session.files.FileCount) {
    std::string error;
    std::unique_ptr<InputFile> file =
        session.platform.fs->OpenRead(session.files[p.FileIndex].Name, &error);
    if (file && file->Seek(p.TextPosition)) {
      const int limit = p.IsDeclarations ? 1 : 2;
      int code_lines = 0;
      LineReader reader(*file);
      std::string line;
      while (reader.Next(&line)) {
        if (IsCodeLine(line)) {
          if (code_lines == limit) break;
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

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

void WriteDeclarationsExcerpt(Session& session, OutputWriter& out, int32_t proc,
                              const std::vector<int32_t>& dll_declarations) {
  if (proc < 1 || proc > session.tables.ProcCount) return;
  const ProcedureRecord& p = session.tables.Procs[proc];
  if (p.IsDll) {
    out.SetLineKind(2);
    int32_t d = static_cast<size_t>(proc) < dll_declarations.size() ? dll_declarations[proc] : 0;
    if (d >= 1 && d <= session.tables.DllCount) {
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
    if (file) {
      // An excerpt is a few lines: a small buffer will do.
      LineReader reader(*file, 8 * 1024);
      if (reader.Seek(p.TextPosition)) {
        const int limit = p.IsDeclarations ? 1 : 2;
        int code_lines = 0;
        std::string_view line;
        while (reader.Next(&line)) {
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
  }
  out.SetLineKind(0);
}

}  // namespace quillon

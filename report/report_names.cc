// Names and small texts shared by the report builders.
#include "report/report_names.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "shell/paths.h"

namespace quillon {

// Turns record numbers and plain values into the words the reports print. A file or procedure
// number outside its table gives an empty text instead of a read past the table, so callers may
// pass 0 for "no file". FileDisplayName builds on FileNameOf when the module has no name.
std::string FileNameOf(const Session& session, int32_t file) {
  if (file < 1 || file > session.files.FileCount) return "";
  return FileNamePart(session.files[file].Name);
}

std::string FileDisplayName(const Session& session, int32_t file) {
  if (file < 1 || file > session.files.FileCount) return "";
  const std::string& module = session.files[file].ModuleName;
  std::string_view trimmed = Trim(module);
  // A name that starts with a NUL byte counts as missing too. module[0] exists here, because the
  // trimmed text is not empty.
  if (!trimmed.empty() && module[0] != '\0') return std::string(trimmed);
  return ToLower1252(Trim(FileNameOf(session, file)));
}

std::string UpperExtension(std::string_view path) {
  std::string name = FileNamePart(path);
  // The last dot counts: "a.b.frm" gives "FRM", and "demo." gives an empty text.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  return ToUpper1252(Trim(std::string_view(name).substr(dot + 1)));
}

std::string AsStored(std::string_view name) {
  std::string out(name.substr(0, 64));
  out.resize(64, ' ');
  return out;
}

std::string ProcName(const Session& session, int32_t proc) {
  if (proc < 1 || proc > session.tables.ProcCount) return "";
  return std::string(Trim(session.tables.Procs[proc].Name));
}

std::string FormatOneDecimal(double value) {
  // Rounding the magnitude by hand keeps halves away from zero: 0.25 becomes 3 tenths and prints
  // "0.3", where printf alone would give "0.2".
  double tenths = std::floor(std::fabs(value) * 10.0 + 0.5);
  // Zero keeps its plus sign, so -0.04 prints "0.0" and not "-0.0".
  if (value < 0 && tenths != 0) tenths = -tenths;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10.0);
  return buffer;
}

std::string RightAligned(int64_t value, size_t width) {
  // The minus sign takes up width: -5 in width 4 gets two blanks.
  std::string digits = std::to_string(value);
  if (digits.size() >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

std::string DeclarationBody(const IdentifierRecord& ident) { return DeclarationText(ident); }

std::string DeclarationWithScope(const Session& session, const IdentifierRecord& ident) {
  return KindLabel(ident, session.project.VBVersion);
}

}  // namespace quillon

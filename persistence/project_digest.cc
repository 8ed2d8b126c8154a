// The project digest: see project_digest.h.
#include "persistence/project_digest.h"

#include <unordered_set>

#include "analysis/name_index.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "persistence/checksum.h"
#include "persistence/record_text.h"
#include "persistence/saved_analysis_file.h"
#include "persistence/table_fields.h"

namespace quillon {

namespace {

// A local named like a frequent keyword makes the keyword a name in every
// file ("Dim Load"); its other names stay inside its procedure.
uint64_t LocalKeywordNames(const AnalysisTables& t) {
  // Holds the spread hashes already counted, so a keyword used as a local's name in several
  // procedures enters the sum once.
  std::unordered_set<uint64_t> names;
  uint64_t sum = 0;
  for (int32_t i = 1; i <= t.LocalCount; ++i) {
    const NameKey key(t.LocalTable[i].Name);
    if (!IsFrequentKeyword(t, key)) continue;
    Checksum spread;
    spread.AddNumber(key.hash());
    // Addition makes the result independent of the order of the locals: two procedures with "Dim
    // Load" and one with "Dim Name" give the same sum in whatever order they stand, if both are
    // frequent keywords.
    if (names.insert(spread.value()).second) sum += spread.value();
  }
  Checksum c;
  c.AddNumber(names.size());
  c.AddNumber(sum);
  return c.value();
}

}  // namespace

// Mixes the tables record by record through the field lists that also write the entry lines.
// Mixing depends on order, so a record that changes its place changes the digest too; saved table
// indices rely on this.
uint64_t ProjectDigest(const Session& session) {
  const AnalysisTables& t = session.tables;
  Checksum sum;
  FieldDigest io(sum);
  sum.AddNumber(static_cast<uint64_t>(session.project.VBVersion));

  // Each table's count goes in ahead of its records, marking where one table's run ends and the
  // next begins.
  sum.AddNumber(static_cast<uint64_t>(session.files.FileCount));
  for (int32_t f = 1; f <= session.files.FileCount; ++f) FileFields(io, session.files[f]);
  sum.AddNumber(static_cast<uint64_t>(session.controls.ControlCount));
  for (int32_t c = 1; c <= session.controls.ControlCount; ++c)
    ControlFields(io, session.controls[c]);
  sum.AddNumber(static_cast<uint64_t>(t.ProcCount));
  for (int32_t p = 1; p <= t.ProcCount; ++p) ProcedureFields(io, t.Procs[p]);
  sum.AddNumber(static_cast<uint64_t>(t.IdentCount));
  for (int32_t i = 1; i <= t.IdentCount; ++i) IdentifierFields(io, t.IdentTable[i]);
  sum.AddNumber(static_cast<uint64_t>(t.DllCount));
  for (int32_t d = 1; d <= t.DllCount; ++d) DllFields(io, t.DllTable[d]);
  sum.AddNumber(static_cast<uint64_t>(t.KeywordCount));
  for (int32_t k = 1; k <= t.KeywordCount && k < static_cast<int32_t>(t.KeywordTable.size()); ++k) {
    sum.AddText(t.KeywordTable[k]);
  }
  // The other locals stay out, so renaming an ordinary local leaves the digest as it was.
  sum.AddNumber(LocalKeywordNames(t));
  return sum.value();
}

void AppendDigestLines(uint64_t digest, std::string& out) {
  const std::string line = "#Q\t1\t" + HexText(digest);
  Checksum sum;
  // The sum covers the line without its CR LF, as the reader sums it.
  sum.AddLine(line);
  out += line + "\r\n#K\t" + HexText(sum.value()) + "\r\n";
}

bool ReadDigestLines(SavedAnalysisFile& saved, uint64_t* digest) {
  std::string_view text;
  // The prefix is five characters, hence substr(5). *digest is already set here, before the
  // checksum is compared, so it counts only when the function returns true.
  if (!saved.Next(&text) || !text.starts_with("#Q\t1\t") || !ParseHex(text.substr(5), digest))
    return false;
  Checksum sum;
  sum.AddLine(text);
  uint64_t stated = 0;
  return saved.Next(&text) && text.starts_with("#K\t") && ParseHex(text.substr(3), &stated) &&
         stated == sum.value();
}

}  // namespace quillon

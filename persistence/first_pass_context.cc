// The first-pass key of a file: see first_pass_context.h.
#include "persistence/first_pass_context.h"

#include "analysis/name_index.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "persistence/checksum.h"

namespace quillon {

namespace {

// Spreads a name's hash before it joins a sum, so that sums of different
// sets rarely meet.
uint64_t Spread(uint64_t h) {
  Checksum c;
  c.AddNumber(h);
  return c.value();
}

void Take(std::unordered_set<uint64_t>& set, uint64_t& sum, std::string_view name) {
  const uint64_t h = Spread(FoldedNameHash(name));
  if (set.insert(h).second) sum += h;
}

}  // namespace

void EarlierNames::CatchUp(const AnalysisTables& t, int32_t ident_count, int32_t dll_count) {
  for (; idents_seen_ < ident_count && idents_seen_ < t.IdentCount; ++idents_seen_) {
    const IdentifierRecord& r = t.IdentTable[idents_seen_ + 1];
    if (r.IsGlobal) Take(globals_, globals_sum_, r.Name);
  }
  for (; dlls_seen_ < dll_count && dlls_seen_ < t.DllCount; ++dlls_seen_) {
    const ProcedureRecord& p = t.DllTable[dlls_seen_ + 1].Proc;
    if (p.IsPublic) Take(public_dlls_, public_dlls_sum_, p.Name);
  }
}

uint64_t EarlierNames::Key(const Session& session, int32_t file) const {
  Checksum key;
  key.AddNumber(static_cast<uint64_t>(session.project.VBVersion));
  const bool is_class = file >= 1 && file <= session.files.FileCount && session.files[file].IsClass;
  key.AddNumber(is_class ? 1 : 0);
  // A file of the 5.0 kinds (a user control, ...) is read as an object module.
  const bool known = file >= 1 && file <= session.files.FileCount;
  key.AddNumber(known ? static_cast<uint64_t>(session.files[file].Designer) : 0);
  key.AddNumber(globals_.size());
  key.AddNumber(globals_sum_);
  key.AddNumber(public_dlls_.size());
  key.AddNumber(public_dlls_sum_);
  return key.value();
}

}  // namespace quillon

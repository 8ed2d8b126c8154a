// The viewer's lookup: the token loop run without recording.
#include "analysis/name_lookup.h"

#include <vector>

#include "analysis/line_scanner.h"
#include "analysis/reference_pass.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"

namespace quillon {

// Each line is lowered into a shared buffer and run through the token loop, which carries the
// scope stack and scan state from line to line. Lines must therefore come in order, while a word
// query runs the same loop and then puts both back.
NameLookup::NameLookup(Session& session, int32_t proc)
    : resolver_(session,
                proc >= 1 && proc <= session.tables.ProcCount ? session.tables.Procs[proc].FileIndex
                                                              : 0,
                false) {
  resolver_.Begin(proc);
}

namespace {

// Folds byte for byte, so a column in the line is the same column in the lowered text.
void LowerInto(std::string_view line, std::string* out) {
  out->resize(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    (*out)[i] = static_cast<char>(Lower1252(static_cast<unsigned char>(line[i])));
  }
}

}  // namespace

void NameLookup::Line(std::string_view line) {
  LowerInto(line, &lowered_);
  resolver_.Scan().Continued = continues_;
  RunTokenLoop(resolver_, lowered_, nullptr, nullptr);
  continues_ = ContinuesOnNextLine(line);
}

Resolution NameLookup::WordAt(std::string_view line, size_t column) {
  LowerInto(line, &lowered_);
  // The loop may change the stack and scan state, so copies are kept for restoring.
  std::vector<ScopeEntry> saved = resolver_.Stack();
  const ScanState saved_scan = resolver_.Scan();
  resolver_.Scan().Continued = continues_;
  LineProbe probe;
  probe.column = column;
  RunTokenLoop(resolver_, lowered_, nullptr, &probe);
  resolver_.SetStack(std::move(saved));
  resolver_.Scan() = saved_scan;
  return probe.result;
}

}  // namespace quillon

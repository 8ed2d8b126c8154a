// Variables and constants lists. The identifiers are put in name order
// through a sorted list of indices: sorting the table itself would move
// entries that the use records and the sorted globals point to.
#include "report/variable_list_report.h"

#include <algorithm>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

// Both names are right-trimmed before the comparison, so trailing padding cannot affect the order.
// The indices go into IdentTable unchecked: callers must pass only 1 to IdentCount.
void SortIdentifiersByName(const AnalysisTables& t, std::vector<int32_t>* indices) {
  std::stable_sort(indices->begin(), indices->end(), [&](int32_t a, int32_t b) {
    return CompareNoCase(TrimRight(t.IdentTable[a].Name), TrimRight(t.IdentTable[b].Name)) < 0;
  });
}

void WriteModuleIdentifiers(const Session& session, OutputWriter& out, int32_t file) {
  // File numbers start at 1. Any other number writes nothing, so VariableListReport can pass on a
  // FileIndex just as it stands in the table.
  if (file < 1 || file > session.files.FileCount) return;
  const AnalysisTables& t = session.tables;
  const FileRecord& f = session.files[file];
  std::vector<int32_t> range;
  // A file's identifiers form one run in the table: FirstIdent 5 with FileIdentCount 3 gives 5, 6
  // and 7. A FirstIdent of 0 fails the first test and leaves the range empty, and the run stops at
  // IdentCount even if the file record claims more.
  for (int32_t i = f.FirstIdent; i >= 1 && i < f.FirstIdent + f.FileIdentCount && i <= t.IdentCount;
       ++i) {
    range.push_back(i);
  }
  SortIdentifiersByName(t, &range);
  // Two passes over one sorted range put variables before constants and keep the name order within
  // both groups.
  for (bool constants : {false, true}) {
    for (int32_t i : range) {
      if (t.IdentTable[i].IsConst == constants) {
        out.OutLine(DeclarationWithScope(session, t.IdentTable[i]));
      }
    }
  }
}

void VariableListReport(Session& session, OutputWriter& out, int list_type) {
  const AnalysisTables& t = session.tables;
  out.StartReport();
  if (list_type == 0) {
    out.ReportTitle("Global variables and constants");
    std::vector<int32_t> sorted;
    // The table is 1-based. Everything is sorted once here; the entries that are not global drop
    // out in the printing loop.
    for (int32_t i = 1; i <= t.IdentCount; ++i) sorted.push_back(i);
    SortIdentifiersByName(t, &sorted);
    for (bool constants : {false, true}) {
      if (constants) out.OutLine("");
      out.OutBanner(constants ? "Global constants:" : "Global variables:", "");
      for (int32_t i : sorted) {
        const IdentifierRecord& x = t.IdentTable[i];
        if (x.IsGlobal && x.IsConst == constants) {
          out.OutPair(DeclarationBody(x), FileNameOf(session, x.FileIndex));
        }
      }
    }
  } else {
    out.ReportTitle("Variables and constants");
    int32_t previous = -1;
    for (int32_t i = 1; i <= t.IdentCount; ++i) {
      int32_t file = t.IdentTable[i].FileIndex;
      // A heading is due when FileIndex differs from the entry before: indices 1, 1, 2 give two
      // headings. This relies on a file's entries standing together, and a file without
      // identifiers gets no heading.
      if (file == previous) continue;
      previous = file;
      out.OutLine("");
      out.OutBanner("FILE: " + FileNameOf(session, file), "");
      WriteModuleIdentifiers(session, out, file);
    }
  }
  out.EndReport();
}

// The show and sort flags only choose the heading texts. Filtering and ordering must already be
// done in view.identifiers, which is printed in the order given.
void VariableWindowReport(Session& session, OutputWriter& out, const VariableWindowView& view) {
  const AnalysisTables& t = session.tables;
  out.StartReport();
  out.ReportTitle(view.show_constants && view.show_variables ? "Variables and constants"
                  : view.show_constants                      ? "Constants"
                                                             : "Variables");
  out.SetItalic(true);
  out.OutLine(view.show_global && view.show_module_level ? "Global and module-level definitions"
              : view.show_global                         ? "Global definitions only"
                                                         : "Module-level definitions only");
  out.OutLine(view.show_live && view.show_dead ? "Live and dead definitions"
              : view.show_live                 ? "Live definitions only"
                                               : "Dead definitions only");
  out.OutLine(view.sort_by == 0 ? "Sorted by name" : "Sorted by file");
  out.SetItalic(false);
  out.OutLine("");
  for (int32_t i : view.identifiers) {
    // An index outside the table is skipped, but the caption below is printed as handed over and
    // not recounted.
    if (i < 1 || i > t.IdentCount) continue;
    const IdentifierRecord& x = t.IdentTable[i];
    out.OutPair(DeclarationWithScope(session, x), FileDisplayName(session, x.FileIndex));
  }
  out.OutLine("");
  out.OutBoldLine(view.count_caption);
  out.EndReport();
}

}  // namespace quillon

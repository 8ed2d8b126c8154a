// Outline report of the call tree window.
#include "report/outline_report.h"

#include "report/output_writer.h"

namespace quillon {

void OutlineReport(Session& /*session*/, OutputWriter& out, const std::string& caption,
                   const std::vector<OutlineItem>& items) {
  out.StartReport();
  out.ReportTitle(caption);
  out.OutLine("");
  for (const OutlineItem& item : items) {
    if (!item.visible) continue;
    // The root item is never marked, whether it is open or not.
    char marker = ' ';
    if (item.has_subitems && item.indent > 0) marker = item.expanded ? '-' : '+';
    int indent = item.indent > 0 ? item.indent : 0;
    out.OutLine(std::string(static_cast<size_t>(2 * indent), ' ') + marker + " " + item.text);
  }
  out.EndReport();
}

}  // namespace quillon

// File list report. Grouped by type, the extensions come in alphabetical
// order, each group closed by an empty line.
#include "report/file_list_report.h"

#include <set>
#include <string>

#include "analysis/session.h"
#include "report/declarations_excerpt.h"
#include "report/file_details_report.h"
#include "report/output_writer.h"
#include "report/report_names.h"

namespace quillon {

// Writes either the bare name or the full details of the listed files, through one lambda that all
// orderings share. Sorting by name follows list_order, or the file table when that is empty. Any
// other sort_by value groups the files by extension and ignores list_order.
void FileListReport(Session& session, OutputWriter& out, const FileListOptions& options,
                    const std::vector<int32_t>& list_order) {
  const FileTable& files = session.files;
  // One reader serves the whole report and is handed to each WriteFileDetails call.
  ExcerptReader excerpts(session);
  auto write = [&](int32_t f) {
    if (options.details) WriteFileDetails(session, out, f, excerpts);
    else out.OutLine(files[f].Name);
  };
  out.StartReport();
  out.ReportTitle("File list");
  out.OutLine("");
  if (options.sort_by == 0) {
    if (list_order.empty()) {
      for (int32_t f = 1; f <= files.FileCount; ++f) write(f);
    } else {
      for (int32_t f : list_order) {
        // Indices outside the table are skipped, because the lambda uses f unchecked.
        if (f >= 1 && f <= files.FileCount) write(f);
      }
    }
  } else {
    // The set drops repeated extensions and yields them sorted, which gives the order of the
    // groups.
    std::set<std::string> extensions;
    for (int32_t f = 1; f <= files.FileCount; ++f) extensions.insert(UpperExtension(files[f].Name));
    for (const std::string& extension : extensions) {
      // The table is scanned once per extension, so files within a group keep their table order.
      for (int32_t f = 1; f <= files.FileCount; ++f) {
        if (UpperExtension(files[f].Name) == extension) write(f);
      }
      out.OutLine("");
    }
  }
  out.EndReport();
}

}  // namespace quillon

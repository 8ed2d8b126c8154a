// File details of one file of the file table.
#include "report/file_details_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "report/declarations_excerpt.h"
#include "report/output_writer.h"
#include "report/report_names.h"
#include "report/variable_list_report.h"

namespace quillon {

namespace {

// Builds the details of one file from the session's tables. WriteFileDetails sends banner, name,
// declarations excerpt, identifiers, related files and controls to the writer, and the analysis
// state in session.run decides which of these appear. FileDetailsReport wraps that body in
// StartReport and EndReport for a report of its own. A relation list without files leaves out its
// heading too.
void WriteFileRelations(const Session& session, OutputWriter& out, const char* heading,
                        const std::vector<int32_t>& files) {
  if (files.empty()) return;
  out.OutBoldLine(heading);
  for (int32_t f : files) out.OutLine("- " + ToLower1252(FileNameOf(session, f)));
  out.OutLine("");
}

std::string ControlText(const ControlRecord& c) {
  return std::string(Trim(c.TypeName)) + " " + std::string(Trim(c.Name));
}

}  // namespace

void WriteFileDetails(Session& session, OutputWriter& out, int32_t file,
                      ExcerptReader& excerpts) {
  // File indices run from 1 to FileCount; anything else writes nothing, not even the banner.
  if (file < 1 || file > session.files.FileCount) return;
  const FileRecord& f = session.files[file];
  out.OutBanner(FileDisplayName(session, file), "");
  out.OutBoldLine(f.Name + (f.IsBinary ? " (Binary)" : ""));
  // A file that is neither Basic nor a declared library ends here, with its banner and name alone.
  if (!f.IsBasic && !f.IsDeclaredLibrary) return;

  if (f.FirstProc >= 1) excerpts.Write(out, f.FirstProc);
  if (session.run.AnalysisPhase >= 1) WriteModuleIdentifiers(session, out, file);
  out.OutLine("");
  if (!session.run.AnalysisRunning) {
    WriteFileRelations(session, out, "Called by:", f.UsedBy);
    WriteFileRelations(session, out, "Calls:", f.Uses);
  }
  const ControlTable& controls = session.controls;
  // The whole range is checked before it is used to index the control table.
  if (session.run.AnalysisPhase != 0 && f.FirstControl >= 1 && f.LastControl >= f.FirstControl &&
      f.LastControl <= controls.ControlCount) {
    out.OutBoldLine("Controls on " + ControlText(controls[f.FirstControl]));
    // The first control already stands in the heading, so the list starts with the one after it.
    for (int32_t c = f.FirstControl + 1; c <= f.LastControl; ++c) {
      // Two blanks per level of nesting; controls placed directly on the
      // form get none.
      int32_t level = std::min(controls[c].Level, kDeepestIndentedLevel);
      // Level 1 gives no blanks, level 2 gives 4, and level 40 is first cut to 32 and gives 64.
      std::string indent(level > 1 ? static_cast<size_t>(2 * level) : 0, ' ');
      out.OutLine(indent + "- " + ControlText(controls[c]));
    }
    out.OutLine("");
  }
}

void FileDetailsReport(Session& session, OutputWriter& out, int32_t file) {
  ExcerptReader excerpts(session);
  out.StartReport();
  WriteFileDetails(session, out, file, excerpts);
  out.EndReport();
}

}  // namespace quillon

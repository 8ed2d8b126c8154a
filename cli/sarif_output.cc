// Where the SARIF log goes.
#include "cli/sarif_output.h"

#include <memory>

#include "analysis/session.h"
#include "cli/report_main.h"
#include "cli/stderr_ui.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "report/sarif_writer.h"

namespace quillon {

int WriteSarifOutput(const Session& session, StderrUi& ui, const std::string& output_path,
                     const std::string& source_root, std::ostream& out) {
  FileSystem& fs = *session.platform.fs;
  // Checked before the log is built or the output opened, so a usage error leaves an existing
  // output file untouched. An empty source_root skips the check.
  if (!source_root.empty() && !fs.Stat(source_root).is_directory) {
    ui.Line("--source-root is no directory: " + source_root);
    return kExitUsage;
  }
  SarifOptions options;
  options.source_root = source_root;
  const std::string log = SarifLog(session, options);
  if (output_path.empty()) {
    out.write(log.data(), static_cast<std::streamsize>(log.size()));
    // Buffered bytes may fail only when they are sent on, so the flush has to come before good()
    // is asked.
    out.flush();
    if (out.good()) return kExitDone;
    ui.Line("cannot write the log to standard output");
    return kExitUnreadable;
  }
  std::string error;
  std::unique_ptr<OutputFile> file = fs.OpenWrite(output_path, OpenMode::kTruncate, &error);
  if (!file) {
    ui.Line("cannot write " + output_path + ": " + error);
    return kExitUnreadable;
  }
  const bool written = file->Write(log);
  // Close stands first in the condition so that it runs even after a failed write; the other way
  // round, || would skip it. A failure of either counts as a log not written.
  if (!file->Close() || !written) {
    ui.Line("cannot write " + output_path);
    return kExitUnreadable;
  }
  return kExitDone;
}

}  // namespace quillon

// Where the SARIF log goes.
#include "cli/sarif_output.h"

#include <memory>

#include "analysis/session.h"
#include "cli/stderr_ui.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "report/sarif_writer.h"

namespace quillon {

bool WriteSarifOutput(const Session& session, StderrUi& ui, const std::string& output_path,
                      const std::string& source_root, std::ostream& out) {
  SarifOptions options;
  options.source_root = source_root;
  const std::string log = SarifLog(session, options);
  if (output_path.empty()) {
    out.write(log.data(), static_cast<std::streamsize>(log.size()));
    out.flush();
    return out.good();
  }
  FileSystem& fs = *session.platform.fs;
  std::string error;
  std::unique_ptr<OutputFile> file = fs.OpenWrite(output_path, OpenMode::kTruncate, &error);
  if (!file) {
    ui.Line("cannot write " + output_path + ": " + error);
    return false;
  }
  const bool written = file->Write(log);
  if (!file->Close() || !written) {
    ui.Line("cannot write " + output_path);
    return false;
  }
  return true;
}

}  // namespace quillon

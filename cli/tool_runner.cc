// quillon-report --constants-module and --archive.
#include "cli/tool_runner.h"

#include "analysis/session.h"
#include "cli/report_command_line.h"
#include "cli/report_runner.h"
#include "cli/stderr_ui.h"
#include "report/report_names.h"
#include "tools/archive_dialog.h"
#include "tools/constants_module.h"

namespace quillon {

// Checks the file before anything is generated, so that a wrong name (status 2) can be told from a
// failed generation (status 1). Either way one line is written to ui.
int RunConstantsModuleTool(Session& session, StderrUi& ui, const ReportCommandLine& line,
                           const std::string& output, const DateTime& date) {
  std::string error;
  const int32_t file = FindFileByName(session, line.constants_module, &error);
  if (file == 0) {
    ui.Line(error);
    return 2;
  }
  // The dialog offers these files only.
  if (!session.files[file].IsBasic || session.files[file].IsBinary) {
    ui.Line(FileNameOf(session, file) + " is no Basic file saved as text");
    return 2;
  }
  if (!GenerateConstantsModule(session, output, file, line.comment_unused, date, &error)) {
    ui.Line(error);
    return 1;
  }
  return 0;
}

int RunArchiveTool(Session& session, StderrUi& ui, const std::string& archive) {
  // The extension is compared in upper case, so "a.arj" and "A.ARJ" both choose ARJ. Any other
  // extension, or none, gives ZIP.
  const Packer packer = UpperExtension(archive) == "ARJ" ? Packer::kArj : Packer::kZip;
  const int status = PackProjectFiles(session, archive, packer);
  // A negative status means the user has already been told, so no second line is written. A
  // positive one is the packer's own exit status and is reported here, with the archive named
  // because part of it may exist.
  if (status < 0) return 1;  // the dialog's message said why
  if (status != 0) {
    ui.Line("the packer ended with exit status " + std::to_string(status) + "; " + archive +
            " may be incomplete");
    return 1;
  }
  return 0;
}

}  // namespace quillon

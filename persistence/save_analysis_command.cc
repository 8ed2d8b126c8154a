// "Sa&ve analysis...": see save_analysis_command.h.
#include "persistence/save_analysis_command.h"

#include "analysis/session.h"
#include "persistence/analysis_writer.h"
#include "platform/platform.h"
#include "shell/paths.h"

namespace quillon {

namespace {

// Carries out the save command from the check that the analysis is finished to the message about a
// failed write. The same enabled test serves the menu state and the command itself, which refuses
// with this text before showing a dialog. The dialog request is built from the project's file name
// alone.
constexpr const char* kNotComplete =
    "This information is not available now because the analysis is not complete.";

}  // namespace

bool SaveAnalysisEnabled(const Session& session) {
  return !session.run.AnalysisRunning && session.run.Processed_OK && session.run.AnalysisPhase >= 2;
}

FileDialogRequest SaveAnalysisRequest(const Session& session) {
  FileDialogRequest request;
  request.title = "Save Analysis";
  request.filter = "Analysis files|*.anl|All files|*.*";
  request.default_extension = "anl";
  const std::string& project = session.project.FileName;
  // For /PROJ/DEMO.VBP this offers DEMO.ANL, with /PROJ as the folder.
  request.initial_name = ChangeExtension(FileNamePart(project), "ANL");
  request.initial_directory = DirectoryPart(project);
  request.flags = kSaveOverwritePrompt | kSaveHideReadOnly;
  return request;
}

bool SaveAnalysisCommand(Session& session) {
  Ui& ui = *session.platform.ui;
  if (!SaveAnalysisEnabled(session)) {
    ui.Message(kNotComplete, "", Icon::kInformation, Buttons::kOk);
    return false;
  }
  FileDialogResult result = ui.SaveFileDialog(SaveAnalysisRequest(session));
  if (!result.chosen || result.names.empty() || result.names.front().empty()) return false;
  const std::string& name = result.names.front();
  std::string error;
  bool written;
  {
    // The inner block ends the hourglass before a failure message waits for the user.
    Hourglass busy(ui);
    written = WriteSavedAnalysis(session, name, &error);
  }
  if (!written) {
    ui.Message("The analysis could not be saved to " + name + ": " + error, "", Icon::kExclamation,
               Buttons::kOk);
  }
  // Reached after a failed write as well as a successful one.
  session.platform.fs->ForgetCache();
  return written;
}

}  // namespace quillon

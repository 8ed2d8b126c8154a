// Opening a project: see project_opener.h.
#include "analysis/project_opener.h"

#include <new>
#include <vector>

#include "analysis/driver.h"
#include "analysis/session.h"
#include "platform/caching_file_system.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "project/project_reader.h"
#include "shell/paths.h"

namespace quillon {

namespace {

constexpr int kOpenProjectFlags = 0x1804;  // file and path must exist, no read-only box

void ShowOutOfMemory(AnalysisObserver& observer, Ui& ui, const char* doing) {
  try {
    observer.ShowMessage(ui, std::string("The analysis was stopped while ") + doing + ".",
                         "Out of memory",
                         Icon::kExclamation, Buttons::kOk);
  } catch (const std::bad_alloc&) {
    // The run ends all the same: its end tells that it did not succeed.
  }
}

// Puts a CachingFileSystem in front of the session's file system for one
// analysis: names resolved and directories listed once for the whole run,
// and afresh for the next one.
class AnalysisFiles {
 public:
  explicit AnalysisFiles(Platform& platform)
      : platform_(platform), disk_(platform.fs), cache_(*platform.fs) {
    platform.fs = &cache_;
  }
  ~AnalysisFiles() { platform_.fs = disk_; }
  AnalysisFiles(const AnalysisFiles&) = delete;
  AnalysisFiles& operator=(const AnalysisFiles&) = delete;

 private:
  Platform& platform_;
  FileSystem* disk_;
  CachingFileSystem cache_;
};

}  // namespace

std::string ProjectFileFor(Session& session, const std::string& name, bool* is_saved_analysis) {
  std::string extension = ToLower1252(ExtensionPart(name));
  *is_saved_analysis = false;
  if (extension == "anl" || extension.empty()) {
    *is_saved_analysis = extension == "anl";
    std::string vbp = ChangeExtension(name, "vbp");
    FileFacts facts = session.platform.fs->Stat(vbp);
    if (facts.exists && !facts.is_directory) return vbp;
    return ChangeExtension(name, "mak");
  }
  return name;
}

void OpenProject(Session& session, int flag, std::string name,
                 const SavedAnalysisOpener& open_saved) {
  Ui& ui = *session.platform.ui;
  // Through the observer: the window that shows them may own another thread.
  auto hourglass = [&](bool on) { session.Observer().ShowHourglass(ui, on); };
  hourglass(true);
  if (name.empty()) {
    FileDialogRequest request;
    request.title = "Open Project";
    request.filter = "Project files|*.vbp;*.mak;*.anl|All files|*.*";
    request.default_extension = "vbp";
    request.flags = kOpenProjectFlags;
    // Beside the project open now, where the next one most likely is.
    request.initial_directory = FolderOnDisk(*session.platform.fs, session.project.FileName);
    FileDialogResult result = ui.OpenFileDialog(request);
    if (result.chosen && !result.names.empty()) name = result.names.front();
    if (name.empty()) {
      hourglass(false);
      return;
    }
  }
  // FullPath makes a name given relative to where the user stands absolute
  // and upper case, as every path in the tables is.
  name = FullPath(*session.platform.fs, session.platform.env, "", name);
  if (IsProjectGroup(name)) {
    // A group's member projects are analysed in turn; the last one stays.
    // Each member is checked as it is opened, the group itself here.
    if (CheckProjectFile(session.Context(), name) == ProjectFileCheck::kNotAProject) {
      session.Observer().ShowMessage(ui, NotAProjectText(name), "", Icon::kExclamation,
                                     Buttons::kOk);
      hourglass(false);
      return;
    }
    std::vector<std::string> members;
    if (ReadProjectGroup(session.platform, name, &members)) {
      for (const std::string& member : members) {
        if (!IsProjectGroup(member)) OpenProject(session, flag, member, open_saved);
      }
    }
    hourglass(false);
    return;
  }
  bool use_saved = false;
  std::string project_file = FullPath(*session.platform.fs, session.platform.env, "",
                                      ProjectFileFor(session, name, &use_saved));
  // Refused before anything is reset: the project shown so far stays.
  if (CheckProjectFile(session.Context(), project_file) == ProjectFileCheck::kNotAProject) {
    session.Observer().ShowMessage(ui, NotAProjectText(project_file), "", Icon::kExclamation,
                               Buttons::kOk);
    hourglass(false);
    return;
  }

  AnalysisFiles files(session.platform);
  AnalysisObserver& observer = session.Observer();
  observer.ProcedureListCleared();
  observer.FileListCleared();
  session.run.Gauge_MAX = 1;
  session.run.GAUGE_VALUE = 0;
  observer.GaugeChanged(0, 1);
  BeginAnalysisState(session);
  observer.SetMenuVisible(CommandId::kView, true);
  observer.SetMenuVisible(CommandId::kReport, true);

  // The steps of the analysis take their own error road; memory can also run
  // out outside them (reading the project file, between the steps), and the
  // run must still end, or the program would stay in a running analysis.
  const char* doing = "reading the project file";
  std::shared_ptr<SavedAnalysis> saved;
  try {
    session.project.FileName = project_file;
    ResetAnalysis(session);
    bool ok = ReadProjectFile(session.Context(), session.project.FileName);
    if (ok) observer.Caption(ControlId::kProjectTitle, session.project.Title);
    if (ok && use_saved && open_saved) saved = open_saved(session, name);
    doing = "analysing the project";
    if (ok) Analyze(session, saved.get());
  } catch (const std::bad_alloc&) {
    session.run.Processed_OK = false;
    saved.reset();
    ShowOutOfMemory(session.Observer(), ui, doing);
  }
  EndAnalysisState(session);
  saved.reset();
  hourglass(false);
}

}  // namespace quillon

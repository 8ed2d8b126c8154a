// The desktop program's object graph: platform services, the session, the
// output writer, the window models and their views, and the actions that
// connect the main window's commands to reports and windows.
#pragma once

#include <QObject>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/session.h"
#include "browse/call_tree_model.h"
#include "browse/file_details_model.h"
#include "browse/find_procedure_model.h"
#include "browse/hypertext_model.h"
#include "browse/main_window_model.h"
#include "browse/picture_list_model.h"
#include "browse/proc_list_model.h"
#include "browse/procedure_details_model.h"
#include "browse/variable_browser_model.h"
#include "gui/call_tree_window.h"
#include "gui/display_windows.h"
#include "gui/event_pump.h"
#include "gui/file_details_window.h"
#include "gui/find_dialog.h"
#include "gui/help_window.h"
#include "gui/hypertext_window.h"
#include "gui/main_window.h"
#include "gui/picture_list_window.h"
#include "gui/procedure_details_window.h"
#include "gui/variable_browser_window.h"
#include "gui/program_startup.h"
#include "gui/qt_printer.h"
#include "gui/qt_ui.h"
#include "platform/platform.h"
#include "platform/native.h"
#include "report/destination_choice.h"
#include "report/list_dialogs.h"
#include "report/output_writer.h"
#include "shell/settings.h"

namespace quillon::gui {

// Owns every part of the running program and stands behind three interfaces, so a command from the
// main window, a change in an output window and the output format question all arrive here. The
// order of the members is part of the design: C++ constructs them from top to bottom and destroys
// them from bottom to top. A model therefore has to be declared below what it uses and above the
// views that show it, and a new member needs its place chosen by the same rule.
class Application : public MainWindowActions, public OutputViews, public OutputFormatDialog {
 public:
  // ui replaces the Qt dialogs (tests answer them from a script).
  Application(int argc, char** argv, Ui* ui = nullptr);
  ~Application() override;

  // Start-up: settings, command line, the main window shown, then the
  // requested project opened (from the event loop, so the window paints).
  void Start();
  // Opens and analyses a project file now; returns when the analysis ended.
  void OpenProjectFile(const std::string& name);

  // Like the accessors below that dereference a unique_ptr, this makes no test, so it may be
  // called only once the object has been built. The caller gets a reference and no ownership.
  MainWindow& window() { return *window_; }
  // How many open-project requests have finished (read, analysed or refused).
  int projects_opened() const { return projects_opened_; }
  MainWindowModel& model() { return *model_; }
  Session& session() { return *session_; }
  OutputWriter& writer() { return *writer_; }
  EventPump& pump() { return pump_; }
  QtPrinter& printer() { return printer_; }
  // Windows are numbered from 1: display(1) is displays_[0] and display(3) is displays_[2]. The
  // number is not checked, so n must be 1, 2 or 3.
  MsgFormView& display(int n) { return *displays_[n - 1]; }
  // Numbered from 1 to 3 in the same way as display().
  XMessageFormView& enhanced(int n) { return *enhanced_[n - 1]; }
  FileDetailsModel& file_details() { return *file_details_; }
  FileDetailsView& file_details_view() { return *file_details_view_; }
  ProcedureDetailsModel& procedure_details() { return *proc_details_; }
  ProcedureDetailsView& procedure_details_view() { return *proc_details_view_; }
  FindDialogView& find_view() { return *find_view_; }
  HypertextModel& hypertext() { return *hyper_; }
  HypertextView& hypertext_view() { return *hyper_view_; }
  // The options are held by value, so this reference stays good as long as the Application does,
  // whichever hypertext model exists.
  HypertextOptions& hypertext_options() { return hypertext_options_; }
  Settings& settings() { return *settings_; }
  ProcListModel& proc_list() { return *proc_list_; }
  PictureListModel& picture_list() { return *picture_list_; }
  PictureListView& picture_list_view() { return *picture_list_view_; }
  VariableBrowserModel& variables() { return *variables_; }
  VariableBrowserView& variables_view() { return *variables_view_; }
  // The call tree windows still open, oldest first.
  const std::vector<std::unique_ptr<CallTreeView>>& call_trees() const { return call_trees_; }

  // MainWindowActions
  void RunReport(ReportKind kind, int32_t file, int32_t proc) override;
  void RunWindowReport(ReportKind kind, const ReportOptions& options) override;
  bool OpenWindow(WindowKind kind, int32_t file, int32_t proc) override;
  bool OpenHypertext(int32_t file, int32_t proc, const std::string& identifier) override;
  std::optional<int32_t> FindProcedure() override;
  void OpenProject() override;
  void UnloadOtherWindows() override;
  bool ShowHelpWindow(const std::string& url, const std::string& note) override;
  // Returns a pointer, not a reference, because there may be no help window: test for null before
  // use.
  HelpWindow* help_window() { return help_window_.get(); }
  void PrinterSetup() override;
  std::optional<PrinterFontAnswer> ChoosePrinterFont(
      const quillon::PrinterFont& current) override;

  // OutputViews
  void DisplayWindowChanged(int n) override;
  void EnhancedWindowChanged(int n) override;
  void DestinationChanged(Destination destination) override;
  void ReportPrinted(const PrintedDocument& document) override;

  // OutputFormatDialog
  bool Show(FileType* file_type) override;

 private:
  void BuildBrowsingWindows();
  void OpenCallTree(CallTreeKind kind, int32_t file, int32_t proc);
  void UnloadCallTrees();
  void Exit();
  std::vector<ProgramWindow*> OtherWindows();

  std::vector<std::string> arguments_;
  // This and the next three are held by value ahead of the session, models and windows, so they
  // exist before those and are destroyed after them.
  DiskFileSystem fs_;
  QtUi ui_;
  SystemProgramStarter starter_;
  Platform platform_;
  // Declared above the writer, the dialogs and the models, so it is still alive while they are
  // destroyed.
  std::unique_ptr<Session> session_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<OutputWriter> writer_;
  std::unique_ptr<DestinationChoice> choice_;
  std::unique_ptr<AskListFilesDialog> list_files_;
  std::unique_ptr<ListPrcsDialog> list_procs_;
  // Held by value, so it exists from construction on, whereas the two dialogs above exist only
  // after their pointers are filled.
  ListIdentsDialog list_idents_;
  std::unique_ptr<MainWindowModel> model_;
  std::unique_ptr<MainWindow> window_;
  std::array<std::unique_ptr<MsgFormView>, 3> displays_;
  std::array<std::unique_ptr<XMessageFormView>, 3> enhanced_;
  std::unique_ptr<FileDetailsModel> file_details_;
  std::unique_ptr<ProcedureDetailsModel> proc_details_;
  std::unique_ptr<FindProcedureModel> find_;
  // Stands before hyper_ so that it outlives the hypertext model.
  HypertextOptions hypertext_options_;
  std::unique_ptr<HypertextModel> hyper_;
  std::unique_ptr<ProcListModel> proc_list_;
  std::unique_ptr<PictureListModel> picture_list_;
  std::unique_ptr<VariableBrowserModel> variables_;
  // The views after their models: they let go of them when destroyed.
  std::unique_ptr<FileDetailsView> file_details_view_;
  std::unique_ptr<ProcedureDetailsView> proc_details_view_;
  std::unique_ptr<FindDialogView> find_view_;
  std::unique_ptr<HypertextView> hyper_view_;
  std::unique_ptr<PictureListView> picture_list_view_;
  std::unique_ptr<VariableBrowserView> variables_view_;
  // Below the views, so these go first when the program ends, while the view members still exist.
  std::vector<std::unique_ptr<ProgramWindow>> placed_;
  // Each of these views owns its own model, which is why there is no call tree model among the
  // members above. Removing an element ends the window and its model together.
  std::vector<std::unique_ptr<CallTreeView>> call_trees_;
  QtPrinter printer_;
  EventPump pump_;
  // Declared after window_ and so destroyed before it.
  std::unique_ptr<PlacedWindow> main_place_;
  std::unique_ptr<HelpWindow> help_window_;
  // The last owning member, hence the first to be destroyed, when all the objects above are still
  // there.
  std::unique_ptr<ProgramStartup> startup_;
  bool opening_ = false;
  int projects_opened_ = 0;
};

}  // namespace quillon::gui

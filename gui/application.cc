// Wiring of the desktop program, its start-up and exit, and the actions of
// the main window's commands.
#include "gui/application.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QScreen>
#include <QTimer>

#include "analysis/project_opener.h"
#include "gui/dialogs.h"
#include "gui/program_icon.h"
#include "gui/proc_list_dialog.h"
#include "gui/text.h"
#include "gui/tool_dialogs.h"
#include "gui/window_places.h"
#include "gui/program_startup.h"
#include "persistence/saved_analysis_reader.h"
#include "platform/environment.h"
#include "report/report_catalogue.h"
#include "shell/startup.h"
#include "shell/window_place.h"

namespace quillon::gui {

namespace {

// Only family, size, bold and italic are carried over. A style name such as "Book" is lost here,
// which is why InstalledStandIn has to search for a matching style again.
quillon::PrinterFont PrinterFontOf(const QFont& font) {
  return {From(font.family()), static_cast<float>(font.pointSizeF()), font.bold(),
          font.italic()};
}

// The font dialog lists installed fixed-pitch families only and picks a
// style by its name: "Courier New" is often not installed, and the regular
// style of its stand-in may be called "Book". Without the right family and
// style it falls back on whatever it lists first (an oblique face).
QFont InstalledStandIn(const quillon::PrinterFont& current) {
  // The typewriter hint steers Qt towards a fixed-pitch face when the wanted family is missing;
  // QFontInfo below then tells which family Qt really settled on.
  QFont wanted(Q(current.FontName));
  wanted.setStyleHint(QFont::TypeWriter);
  std::vector<std::string> listed;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isFixedPitch(family)) listed.push_back(From(family));
  }
  const QString family =
      Q(PrinterFontStandIn(current.FontName, From(QFontInfo(wanted).family()), listed));
  QFont shown(family);
  // Qt accepts only point sizes above zero, so an unset or negative size becomes 9.
  shown.setPointSizeF(current.FontSize > 0 ? current.FontSize : 9);
  shown.setBold(current.FontBold);
  shown.setItalic(current.FontItalic);
  // The first style whose bold and italic flags both match wins: for a family listing "Bold" and
  // "Book", a plain font takes "Book". If none matches, no style name is set and the flags set
  // above stand alone.
  for (const QString& style : QFontDatabase::styles(family)) {
    if (QFontDatabase::bold(family, style) == current.FontBold &&
        QFontDatabase::italic(family, style) == current.FontItalic) {
      shown.setStyleName(style);
      break;
    }
  }
  return shown;
}

}  // namespace


// The order matters: the platform is filled before the session is made from it, the writer and
// settings come before the choice and the model that use them, and the main window comes before
// the windows and dialogs that take it as parent. Settings are opened here, but the options are
// read in Start.
Application::Application(int argc, char** argv, Ui* ui) {
  for (int i = 1; i < argc; ++i) arguments_.push_back(argv[i]);
  platform_.fs = &fs_;
  // A caller may supply its own Ui, which then replaces the Qt one for the session and the
  // writer's windows alike.
  platform_.ui = ui ? ui : &ui_;
  platform_.starter = &starter_;
  platform_.env = ProcessEnvironment(argc > 0 ? argv[0] : "quillon");
  session_ = std::make_unique<Session>(platform_);
  settings_ = std::make_unique<Settings>(platform_.env.settings_file);
  writer_ = std::make_unique<OutputWriter>(*session_);
  writer_->SetPrinter(&printer_);
  writer_->SetViews(this);
  choice_ = std::make_unique<DestinationChoice>(*writer_, *platform_.ui, *settings_, *this);
  list_files_ = std::make_unique<AskListFilesDialog>(*session_);
  list_procs_ = std::make_unique<ListPrcsDialog>(*session_);
  model_ = std::make_unique<MainWindowModel>(*session_, *this, *choice_, *settings_);
  // The session keeps a bare pointer to the model and, below, a function that captures this
  // object; the destructor takes both back.
  session_->observer = model_.get();
  // Yield runs while the analysis works and lets the program handle events, so commands can arrive
  // in the middle of an analysis. OpenProjectFile guards against that.
  session_->yield = [this] { pump_.Yield(); };

  QApplication::setWindowIcon(ProgramIcon());
  window_ = std::make_unique<MainWindow>(*model_);
  window_->resize(860, 600);
  ui_.SetParent(window_.get());
  // Windows are numbered from 1 to 3 and the arrays from 0, hence the n - 1 here and wherever a
  // window number comes in.
  for (int n = 1; n <= 3; ++n) {
    displays_[n - 1] = std::make_unique<MsgFormView>(*writer_, n, *settings_);
    enhanced_[n - 1] =
        std::make_unique<XMessageFormView>(*writer_, n, *settings_, *platform_.ui);
    placed_.push_back(
        std::make_unique<QtPlacedWindow>(displays_[n - 1].get(), WindowId::kMsgForm, true));
    placed_.push_back(
        std::make_unique<QtPlacedWindow>(enhanced_[n - 1].get(), WindowId::kXMessageForm, true));
  }
  BuildBrowsingWindows();
  // Kept apart from placed_, so that OtherWindows does not return the main window among the
  // others.
  main_place_ = std::make_unique<QtPlacedWindow>(window_.get(), WindowId::kQuillon, true);
  startup_ = std::make_unique<ProgramStartup>();
  window_->other_windows = [this] { return OtherWindows(); };
  window_->on_exit = [this] { Exit(); };
}

// The links back into this object are cut before any member is destroyed, so that nothing can call
// a model or a pump that is already gone, whatever order the members go in.
Application::~Application() {
  session_->observer = &SilentObserver();
  session_->yield = nullptr;
  model_->SetListener(nullptr);
}

// The file and procedure details windows and the Find dialog: one of each,
// refilled for every use.
void Application::BuildBrowsingWindows() {
  // Each model is made before its view, since the view takes a reference to it; model_ and window_
  // must exist already.
  file_details_ = std::make_unique<FileDetailsModel>(*session_, *this);
  proc_details_ = std::make_unique<ProcedureDetailsModel>(*session_, *this, *settings_);
  find_ = std::make_unique<FindProcedureModel>(*session_);
  proc_list_ = std::make_unique<ProcListModel>(*session_, *this);
  picture_list_ = std::make_unique<PictureListModel>(*session_, *settings_);
  picture_list_view_ = std::make_unique<PictureListView>(*picture_list_);
  file_details_view_ = std::make_unique<FileDetailsView>(*file_details_, DataDir(platform_.env));
  file_details_view_->focus_main_window = [this] {
    window_->raise();
    window_->activateWindow();
  };
  // The gray setting is asked for at each use, not copied, so a later change in the main window
  // model reaches this view as well.
  file_details_view_->gray = [this] { return model_->Gray(); };
  proc_details_view_ = std::make_unique<ProcedureDetailsView>(*proc_details_);
  proc_details_view_->gray = [this] { return model_->Gray(); };
  find_view_ = std::make_unique<FindDialogView>(*find_, window_.get());
  hyper_ = std::make_unique<HypertextModel>(*session_, *this, hypertext_options_);
  hyper_view_ = std::make_unique<HypertextView>(*hyper_, hypertext_options_, *settings_);
  placed_.push_back(
      std::make_unique<QtPlacedWindow>(file_details_view_.get(), WindowId::kFileData, true));
  placed_.push_back(
      std::make_unique<QtPlacedWindow>(proc_details_view_.get(), WindowId::kProcData, true));
  auto hyper_place =
      std::make_unique<QtPlacedWindow>(hyper_view_.get(), WindowId::kHyperTextForm, true);
  // The model gets a plain pointer before ownership moves into placed_. Moving the unique_ptr does
  // not move the window object, so the pointer stays good as long as placed_ keeps its entry.
  hyper_->SetPlace(hyper_place.get(), settings_.get());
  placed_.push_back(std::move(hyper_place));
  placed_.push_back(std::make_unique<QtPlacedWindow>(picture_list_view_.get(), WindowId::kFRXForm,
                                                     true));
  variables_ = std::make_unique<VariableBrowserModel>(*session_, *this, *settings_);
  variables_view_ = std::make_unique<VariableBrowserView>(*variables_);
  variables_view_->gray = [this] { return model_->Gray(); };
  placed_.push_back(
      std::make_unique<QtPlacedWindow>(variables_view_.get(), WindowId::kIdentData, true));
}

// The pointers are borrowed and meant for immediate use: OpenCallTree and UnloadCallTrees destroy
// call tree views, and their places with them.
std::vector<ProgramWindow*> Application::OtherWindows() {
  std::vector<ProgramWindow*> windows;
  for (auto& w : placed_) windows.push_back(w.get());
  for (auto& w : call_trees_) windows.push_back(&w->place());
  return windows;
}

// ---- start-up and exit

// The settings are read once, by the start-up sequence, which hands them to
// the main window model and through it to the output options.
void Application::Start() {
  // Read before the start-up sequence runs, because that sequence may already ask for a project to
  // be opened.
  hypertext_options_ = ReadHypertextOptions(*settings_);
  session_->threads = settings_->Read(kOptionsThreads);
  StartupHooks hooks;
  // The return type is spelled out because a lambda would otherwise deduce a value and try to
  // return a copy of the window's place.
  hooks.place = [this]() -> PlacedWindow& { return *main_place_; };
  hooks.show = [this] { ShowPlaced(window_.get(), true); };
  // The file name is captured by value, since the caller's string may be gone when the timer
  // fires. With the main window as context, the call is dropped if the window is destroyed first.
  hooks.open_project = [this](int, const std::string& file) {
    // From the event loop, so the window has painted before the analysis.
    QTimer::singleShot(0, window_.get(), [this, file] { OpenProjectFile(file); });
  };
  hooks.unload_other_windows = [this] { UnloadOtherWindows(); };
  hooks.end_process = [] { QCoreApplication::quit(); };
  startup_->Run(*model_, std::move(hooks), platform_, *settings_, arguments_);
}

// The browsing windows are put away and the places of the six display windows saved before
// startup_->Exit gets the settings, so that whatever they write is in there by then.
void Application::Exit() {
  hyper_->Close();
  variables_->Unload();
  UnloadCallTrees();
  picture_list_->Unload();
  proc_details_->Unload();
  file_details_->Unload();
  for (int n = 3; n >= 1; --n) {
    enhanced_[n - 1]->SavePlace();
    displays_[n - 1]->SavePlace();
  }
  startup_->Exit(*settings_);
}

// ---- projects

void Application::OpenProjectFile(const std::string& name) {
  // Events handled during an analysis can bring a second open command, which is dropped, not
  // queued. opening_ covers the whole call, also the stretches where AnalysisRunning is not set;
  // the other test catches an analysis started some other way.
  if (opening_ || session_->run.AnalysisRunning) return;
  opening_ = true;
  quillon::OpenProject(*session_, 0, name, quillon::SavedAnalysisReader());
  opening_ = false;
  ++projects_opened_;
  // Comes last, with opening_ already false, so that an exit still pending is taken up only once
  // the session is no longer in use by OpenProject.
  window_->CloseIfExitPending();
}

// Passes no name, where the start-up hook passes the file it was given; both go through the same
// guard.
void Application::OpenProject() { OpenProjectFile(""); }

// Everything that shows data of the current project is emptied here. Unlike Exit, this keeps the
// program running, so the windows stay in existence for the next project, apart from the call
// trees, which are destroyed.
void Application::UnloadOtherWindows() {
  UnloadCallTrees();
  hyper_->Clear();
  variables_->Unload();
  picture_list_->Unload();
  proc_details_->Unload();
  file_details_->Unload();
  find_->Unload();
  for (int n = 3; n >= 1; --n) {
    // The writer keeps its own record of which windows are visible, so flag and widget are changed
    // together; hiding only the widget would leave the writer believing the window is still up.
    writer_->display_window(n).visible = false;
    writer_->enhanced_window(n).visible = false;
    displays_[n - 1]->hide();
    enhanced_[n - 1]->hide();
  }
}

// ---- reports and windows

void Application::RunReport(ReportKind kind, int32_t file, int32_t proc) {
  // File and procedure are filled in for every kind; the switch adds what a dialog asks for. A
  // dialog that returns false ends the command before anything is written.
  ReportOptions options;
  options.file = file;
  options.proc = proc;
  const bool gray = model_->Gray();
  switch (DialogOf(kind)) {
    case ReportDialog::kNone:
      break;
    case ReportDialog::kListFiles:
      if (!RunListFilesDialog(window_.get(), *list_files_, gray)) return;
      options.file_list = list_files_->Options();
      // The order comes from the main window's list as it stands now, so the report lists files as
      // the user sees them. Each item's data is the file number.
      for (const ListItem& item : model_->Items(ListId::kFileList)) {
        options.file_order.push_back(item.data);
      }
      break;
    case ReportDialog::kListProcedures:
      if (!RunListPrcsDialog(window_.get(), *list_procs_, gray)) return;
      options.procedure_list = list_procs_->Options();
      break;
    case ReportDialog::kListIdentifiers:
      if (!RunListIdentsDialog(window_.get(), list_idents_, gray)) return;
      options.variable_list_type = list_idents_.ListType();
      break;
  }
  // The namespace is needed: an unqualified RunReport would find this member function and not the
  // free one.
  quillon::RunReport(*session_, *writer_, kind, options);
}

void Application::RunWindowReport(ReportKind kind, const ReportOptions& options) {
  quillon::RunReport(*session_, *writer_, kind, options);
}

// The viewer's file list follows the main window's, taken when it opens.
bool Application::OpenHypertext(int32_t file, int32_t proc, const std::string& identifier) {
  // The list is taken only when the viewer is not loaded. While it stays loaded, further calls
  // just move it to another place, and a changed order in the main window has no effect on it.
  if (!hyper_->Loaded()) {
    std::vector<int32_t> files;
    for (const ListItem& item : model_->Items(ListId::kFileList)) files.push_back(item.data);
    hyper_->Load(files);
  }
  hyper_->Open(file, proc, identifier);
  return true;
}

std::optional<int32_t> Application::FindProcedure() { return find_view_->Run(model_->Gray()); }

// The other browsing windows are reached through their reports here; the
// tools open their dialogs over the main window's file list.
bool Application::OpenWindow(WindowKind kind, int32_t file, int32_t proc) {
  // True means the kind is known here, not that a window came up: a cancelled dialog or a call
  // tree that could not be built still returns true. Only a kind without a branch gives false.
  if (kind == WindowKind::kFileDetails) {
    file_details_->Show(file);
    return true;
  }
  if (kind == WindowKind::kProcedureDetails) {
    proc_details_->Show(proc);
    return true;
  }
  if (kind == WindowKind::kHypertext) return OpenHypertext(file, proc, "");
  if (kind == WindowKind::kFileCallTree || kind == WindowKind::kProcTreeAll ||
      kind == WindowKind::kProcTreeFile || kind == WindowKind::kProcTreeProcedure) {
    // The last arm needs no test of its own, since the condition above lets just four kinds
    // through and three are picked out before it.
    OpenCallTree(kind == WindowKind::kFileCallTree  ? CallTreeKind::kFiles
                 : kind == WindowKind::kProcTreeAll ? CallTreeKind::kAllProcedures
                 : kind == WindowKind::kProcTreeFile ? CallTreeKind::kSelectedFile
                                                     : CallTreeKind::kSelectedProcedure,
                 file, proc);
    return true;
  }
  if (kind == WindowKind::kHypertextOptions) {
    // The viewer is told of new options only when the dialog reports success, so a cancelled
    // dialog costs no redraw.
    if (RunHypertextOptions(window_.get(), hypertext_options_, *settings_)) hyper_->OptionsChanged();
    return true;
  }
  if (kind == WindowKind::kComplexityList || kind == WindowKind::kLoopList) {
    RunProcListDialog(window_.get(), *proc_list_,
                      kind == WindowKind::kLoopList ? ProcListKind::kNestedLoops
                                                    : ProcListKind::kComplexity);
    return true;
  }
  if (kind == WindowKind::kVariableBrowser) {
    variables_->Show();
    return true;
  }
  if (kind == WindowKind::kPictureList) {
    picture_list_->Show(file);
    return true;
  }
  if (kind == WindowKind::kConstantsModule || kind == WindowKind::kArchive) {
    // Both tools work on the files in the order of the main window's list.
    std::vector<int32_t> files;
    for (const ListItem& item : model_->Items(ListId::kFileList)) files.push_back(item.data);
    if (kind == WindowKind::kArchive) {
      RunArchiveDialog(window_.get(), *session_, files);
    } else {
      RunConstantsModuleDialog(window_.get(), *session_, files);
    }
    return true;
  }
  if (kind != WindowKind::kAbout) return false;
  ShowAboutBox(window_.get());
  return true;
}

// A new window for every command; the windows closed since the last one go.
void Application::OpenCallTree(CallTreeKind kind, int32_t file, int32_t proc) {
  // A closed call tree has only unloaded its model; its view stays in call_trees_ until this sweep
  // or UnloadCallTrees removes it.
  std::erase_if(call_trees_, [](const auto& view) { return !view->model().Loaded(); });
  auto tree = std::make_unique<CallTreeModel>(*session_, *writer_, *settings_);
  // The tree is built before any view exists, so a failed build leaves no empty window behind.
  // After success the view owns the model, and tree must not be used any more.
  if (!tree->Build(kind, file, proc)) return;
  call_trees_.push_back(std::make_unique<CallTreeView>(std::move(tree)));
  call_trees_.back()->model().Show();
}

void Application::UnloadCallTrees() {
  // Each model is unloaded while its view still exists; clear then destroys the views and the
  // models they own.
  for (auto& view : call_trees_) view->model().Unload();
  call_trees_.clear();
}

bool Application::ShowHelpWindow(const std::string& url, const std::string& note) {
  // Made at the first request and reused after that, so help has a single window.
  if (!help_window_) help_window_ = std::make_unique<HelpWindow>();
  help_window_->Show(url, note);
  return true;
}

// ---- dialogs

// A set-up dialog: which printer (or PDF file) and its properties, confirmed
// with OK; nothing is printed from it, so no pages or copies are asked for.
void Application::PrinterSetup() {
  // The dialog works directly on the program's own printer object, so accepted choices need no
  // copying back.
  QPrintDialog dialog(&printer_.qprinter(), window_.get());
  dialog.setObjectName("PrinterSetup");
  dialog.setWindowTitle("Printer setup");
  // setOptions replaces the whole set, so options not named here, such as the page range, are
  // switched off.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  auto name_ok = [&dialog] {
    for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
      // A button box without an OK button returns null and is skipped.
      if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
        ok->setText("OK");
        ok->setObjectName("OK");
      }
    }
  };
  name_ok();
  // The dialog names its button again as it shows itself.
  QTimer::singleShot(0, &dialog, name_ok);
  if (dialog.exec() == QDialog::Accepted) printer_.SetUpChosen();
}

std::optional<PrinterFontAnswer> Application::ChoosePrinterFont(
    const quillon::PrinterFont& current) {
  QFontDialog dialog(window_.get());
  dialog.setObjectName("PrinterFont");
  dialog.setWindowTitle("Printer font");
  dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
  const QFont shown = InstalledStandIn(current);
  dialog.setCurrentFont(shown);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;  // nothing changes, nothing is said
  return PrinterFontAnswer{PrinterFontOf(shown), PrinterFontOf(dialog.selectedFont())};
}

// ---- what the writer shows

void Application::DisplayWindowChanged(int n) {
  // A number outside 1 to 3 is ignored, which keeps the array index within bounds.
  if (n >= 1 && n <= 3) displays_[n - 1]->Refresh();
}

void Application::EnhancedWindowChanged(int n) {
  if (n >= 1 && n <= 3) enhanced_[n - 1]->Refresh();
}

void Application::DestinationChanged(Destination /*destination*/) { model_->DestinationChanged(); }

void Application::ReportPrinted(const PrintedDocument& document) {
  model_->ReportPrinted(document);
}

bool Application::Show(FileType* file_type) {
  // The present type is preselected. A negative result means nothing was chosen; *file_type then
  // keeps its value and false tells the caller to stop.
  int chosen = ChooseFileType(window_.get(), static_cast<int>(*file_type));
  if (chosen < 0) return false;
  *file_type = static_cast<FileType>(chosen);
  return true;
}

}  // namespace quillon::gui

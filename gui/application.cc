// Wiring of the desktop program, its start-up and exit, and the actions of
// the main window's commands.
#include "gui/application.h"

#include <QApplication>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "analysis/project_opener.h"
#include "gui/dialogs.h"
#include "gui/text.h"
#include "gui/window_places.h"
#include "gui/program_startup.h"
#include "persistence/saved_analysis_reader.h"
#include "platform/environment.h"
#include "report/report_catalogue.h"
#include "shell/settings_table.h"
#include "shell/window_place.h"

namespace quillon::gui {


Application::Application(int argc, char** argv, Ui* ui) {
  for (int i = 1; i < argc; ++i) arguments_.push_back(argv[i]);
  platform_.fs = &fs_;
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
  model_ = std::make_unique<MainWindowModel>(*session_, *this);
  session_->observer = model_.get();
  session_->yield = [this] { pump_.Yield(); };

  window_ = std::make_unique<MainWindow>(*model_);
  window_->resize(860, 600);
  ui_.SetParent(window_.get());
  for (int n = 1; n <= 3; ++n) {
    displays_[n - 1] = std::make_unique<MsgFormView>(*writer_, n, *settings_);
    enhanced_[n - 1] =
        std::make_unique<XMessageFormView>(*writer_, n, *settings_, *platform_.ui);
    placed_.push_back(std::make_unique<QtPlacedWindow>(displays_[n - 1].get(), "MsgForm", true));
    placed_.push_back(
        std::make_unique<QtPlacedWindow>(enhanced_[n - 1].get(), "XMessageForm", true));
  }
  main_place_ = std::make_unique<QtPlacedWindow>(window_.get(), kMainWindowName, true);
  startup_ = std::make_unique<ProgramStartup>();
  window_->other_windows = [this] { return OtherWindows(); };
  window_->on_exit = [this] { Exit(); };
}

Application::~Application() {
  session_->observer = nullptr;
  session_->yield = nullptr;
  model_->SetListener(nullptr);
}

std::vector<ProgramWindow*> Application::OtherWindows() {
  std::vector<ProgramWindow*> windows;
  for (auto& w : placed_) windows.push_back(w.get());
  return windows;
}

// ---- start-up and exit

void Application::Start() {
  // The writer's side of the settings: look, Word dialect, display mode,
  // printer font.
  choice_->LoadSettings();
  StartupHooks hooks;
  hooks.place = [this]() -> PlacedWindow& { return *main_place_; };
  hooks.show = [this] { window_->show(); };
  hooks.open_project = [this](int, const std::string& file) {
    // From the event loop, so the window has painted before the analysis.
    QTimer::singleShot(0, window_.get(), [this, file] { OpenProjectFile(file); });
  };
  hooks.unload_other_windows = [this] { UnloadOtherWindows(); };
  hooks.end_process = [] { QCoreApplication::quit(); };
  startup_->Run(*model_, std::move(hooks), platform_, *settings_, arguments_);
  if (startup_->command_line().UseDebugWindow) writer_->SetDestination(kToDebug);
}

void Application::Exit() {
  for (int n = 3; n >= 1; --n) {
    enhanced_[n - 1]->SavePlace();
    displays_[n - 1]->SavePlace();
  }
  startup_->Exit(*settings_);
}

// ---- projects

void Application::OpenProjectFile(const std::string& name) {
  if (opening_ || session_->run.AnalysisRunning) return;
  opening_ = true;
  quillon::OpenProject(*session_, 0, name, quillon::SavedAnalysisReader());
  opening_ = false;
  ++projects_opened_;
  window_->CloseIfExitPending();
}

void Application::OpenProject() { OpenProjectFile(""); }

void Application::UnloadOtherWindows() {
  for (int n = 3; n >= 1; --n) {
    writer_->display_window(n).visible = false;
    writer_->enhanced_window(n).visible = false;
    displays_[n - 1]->hide();
    enhanced_[n - 1]->hide();
  }
}

// ---- reports and windows

void Application::RunReport(ReportKind kind, int32_t file, int32_t proc) {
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
  quillon::RunReport(*session_, *writer_, kind, options);
}

int32_t Application::FindProcedure() {
  OpenWindow(WindowKind::kProcedureDetails, 0, 0);
  return 0;
}

void Application::OpenWindow(WindowKind kind, int32_t /*file*/, int32_t /*proc*/) {
  if (kind == WindowKind::kAbout) {
    ShowAboutBox(window_.get());
    return;
  }
  // The browsing windows and tools are reached through their reports here.
  platform_.ui->Message("This window is not available in this version of Quillon.", Icon::kInformation);
}

// ---- destination and options

int Application::ChooseOutputType(int i) {
  choice_->ChooseOutputType(i);
  return writer_->destination();
}

int Application::Destination() { return writer_->destination(); }

void Application::EnhancedDisplayChanged(bool checked) {
  if (writer_->enhanced_display_checked() != checked) choice_->ToggleEnhancedDisplay();
}

void Application::DisplayNumberChanged(int n) { writer_->SetDisplayNumber(n); }

void Application::WordDialectChanged(bool checked) { writer_->SetUseWord(checked); }

void Application::GrayChanged(bool checked) { writer_->SetGray(checked); }

void Application::PrinterSetup() {
  QPrintDialog dialog(&printer_.qprinter(), window_.get());
  dialog.setWindowTitle("Printer setup");
  dialog.exec();
}

void Application::PrinterFont() {
  quillon::PrinterFont& font = writer_->printer_font();
  QFont current(Q(font.FontName), static_cast<int>(font.FontSize));
  current.setBold(font.FontBold);
  current.setItalic(font.FontItalic);
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, current, window_.get(), "Printer font",
                                      QFontDialog::MonospacedFonts);
  if (!ok) return;  // cancelled: nothing changes, nothing is said
  font.FontName = From(chosen.family());
  font.FontSize = static_cast<float>(std::clamp(chosen.pointSizeF(), 6.0, 24.0));
  font.FontBold = chosen.bold();
  font.FontItalic = chosen.italic();
  settings_->Write(kPrinterFontName, font.FontName);
  settings_->Write(kPrinterFontSize, static_cast<int32_t>(font.FontSize));
  settings_->Write(kPrinterFontBold, font.FontBold);
  settings_->Write(kPrinterFontItalic, font.FontItalic);
}

void Application::WriteSetting(const std::string& section, const std::string& key,
                               const std::string& value) {
  settings_->WriteSetting(section, key, value);
}

void Application::ShowHelp(int topic) {
  std::string page = platform_.env.program_dir + "/help/quillon.html";
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(page));
  if (topic > 0) url.setFragment("topic-" + QString::number(topic));
  std::string error;
  if (!starter_.Start({"xdg-open", url.toString().toStdString()}, &error)) {
    platform_.ui->Message("Cannot open the help page " + page + ": " + error, Icon::kExclamation);
  }
}

// ---- what the writer shows

void Application::DisplayWindowChanged(int n) {
  if (n >= 1 && n <= 3) displays_[n - 1]->Refresh();
}

void Application::EnhancedWindowChanged(int n) {
  if (n >= 1 && n <= 3) enhanced_[n - 1]->Refresh();
}

void Application::DestinationChanged(int16_t destination) {
  model_->SelectDestinationOption(destination == kToEnhancedDisplay ? 0 : destination);
}

bool Application::Show(int* file_type) {
  int chosen = ChooseFileType(window_.get(), *file_type);
  if (chosen < 0) return false;
  *file_type = chosen;
  return true;
}

}  // namespace quillon::gui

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

#include "gui/dialogs.h"
#include "gui/text.h"
#include "gui/window_places.h"
#include "platform/environment.h"
#include "report/call_tree_report.h"
#include "report/dll_report.h"
#include "report/file_details_report.h"
#include "report/file_list_report.h"
#include "report/procedure_details_report.h"
#include "report/procedure_list_report.h"
#include "report/variable_list_report.h"
#include "shell/settings_table.h"
#include "shell/window_place.h"

namespace quillon::gui {

namespace {

class ListTabStops : public TabStopControl {
 public:
  ListTabStops(MainWindowModel& model, ListId list) : model_(model), list_(list) {}
  void ApplyTabStops(const std::vector<int>& stops) override { model_.SetTabStops(list_, stops); }

 private:
  MainWindowModel& model_;
  ListId list_;
};

}  // namespace

Application::Application(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) arguments_.push_back(argv[i]);
  platform_.fs = &fs_;
  platform_.ui = &ui_;
  platform_.starter = &starter_;
  platform_.env = ProcessEnvironment(argc > 0 ? argv[0] : "quillon");
  session_ = std::make_unique<Session>(platform_);
  settings_ = std::make_unique<Settings>(platform_.env.settings_file);
  writer_ = std::make_unique<OutputWriter>(*session_);
  writer_->SetPrinter(&printer_);
  writer_->SetViews(this);
  choice_ = std::make_unique<DestinationChoice>(*writer_, ui_, *settings_, *this);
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
    enhanced_[n - 1] = std::make_unique<XMessageFormView>(*writer_, n, *settings_, ui_);
    placed_.push_back(std::make_unique<QtPlacedWindow>(displays_[n - 1].get(), "MsgForm", true));
    placed_.push_back(
        std::make_unique<QtPlacedWindow>(enhanced_[n - 1].get(), "XMessageForm", true));
  }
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

void Application::ReadStartupSettings() {
  bool gray = settings_->Read(kOutputGray);
  model_->SetGray(gray);
  model_->SetMenuChecked("mOutputUseWord", settings_->Read(kOutputWinWord));
  model_->SetMenuChecked("mOptionsDblClick(" + std::to_string(settings_->Read(kOptionsDblClick)) +
                             ")",
                         true);
  model_->SetMenuChecked("mEnhancedDisplay", settings_->Read(kOptionsEnhancedDisplay));
  // The writer's side: look, Word dialect, display mode, printer font.
  choice_->LoadSettings();
  model_->SetMenuVisible("mView", false);
  model_->SetMenuVisible("mReport", false);
}

void Application::Start() {
  ReadStartupSettings();
  Ctl3dStart(ctl3d_, command_line_, fs_, platform_.env.current_dir, platform_.env);
  command_line_ = ParseCommandLine(arguments_, platform_.env.current_dir);
  platform_.switches = command_line_.switches;
  if (command_line_.DebugWindowItemVisible) model_->ShowDebugDestination(true);
  if (command_line_.UseDebugWindow) {
    writer_->SetDestination(kToDebug);
    model_->SelectDestinationOption(4);
  }
  QtPlacedWindow main_place(window_.get(), kMainWindowName, true);
  CenterWindow(main_place);
  ListTabStops grid(*model_, ListId::kGrid), files(*model_, ListId::kFileList);
  SetTabStops(grid, {100}, platform_.switches);
  SetTabStops(files, {110, 160, 190}, platform_.switches);
  RestoreWindowPosition(main_place, *settings_);
  model_->RebuildCaption();
  window_->show();
  if (!command_line_.ProjectFile.empty()) {
    std::string name = command_line_.ProjectFile;
    QTimer::singleShot(0, window_.get(), [this, name] { OpenProjectFile(name); });
  }
}

void Application::Exit() {
  QtPlacedWindow main_place(window_.get(), kMainWindowName, true);
  SaveWindowPosition(main_place, *settings_);
  // Most recently opened first.
  for (int n = 3; n >= 1; --n) {
    enhanced_[n - 1]->SavePlace();
    enhanced_[n - 1]->hide();
    displays_[n - 1]->SavePlace();
    displays_[n - 1]->hide();
  }
  Ctl3dStop(ctl3d_);
  QCoreApplication::quit();
}

// ---- projects

void Application::OpenProjectFile(const std::string& name) {
  if (opening_ || session_->run.AnalysisRunning) return;
  opening_ = true;
  (void)name;  // opening arrives with the project reader
  opening_ = false;
  window_->CloseIfExitPending();
}

void Application::OpenProject() { OpenProjectFile(""); }

void Application::UnloadOtherWindows() {
  for (int n = 1; n <= 3; ++n) {
    writer_->display_window(n).visible = false;
    writer_->enhanced_window(n).visible = false;
    displays_[n - 1]->hide();
    enhanced_[n - 1]->hide();
  }
}

// ---- reports and windows

void Application::RunReport(ReportKind kind, int32_t file, int32_t proc) {
  Session& s = *session_;
  OutputWriter& out = *writer_;
  bool gray = model_->Gray();
  switch (kind) {
    case ReportKind::kFileDetails:
      FileDetailsReport(s, out, file);
      break;
    case ReportKind::kProcedureDetails:
      ProcedureDetailsReport(s, out, proc);
      break;
    case ReportKind::kCallTreeAll:
      CallTreeAllReport(s, out);
      break;
    case ReportKind::kCallTreeFile:
      CallTreeFileReport(s, out, file);
      break;
    case ReportKind::kCallTreeProcedure:
      CallTreeProcedureReport(s, out, proc);
      break;
    case ReportKind::kFileList: {
      ui_.SetHourglass(true);
      ui_.SetHourglass(false);
      if (!RunListFilesDialog(window_.get(), *list_files_, gray)) return;
      std::vector<int32_t> order;
      for (const ListItem& item : model_->Items(ListId::kFileList)) order.push_back(item.data);
      FileListReport(s, out, list_files_->Options(), order);
      break;
    }
    case ReportKind::kProcedureList:
      ui_.SetHourglass(true);
      ui_.SetHourglass(false);
      if (!RunListPrcsDialog(window_.get(), *list_procs_, gray)) return;
      ui_.SetHourglass(true);
      ProcedureListReport(s, out, list_procs_->Options());
      ui_.SetHourglass(false);
      break;
    case ReportKind::kVariableList:
      if (!RunListIdentsDialog(window_.get(), list_idents_, gray)) return;
      VariableListReport(s, out, list_idents_.ListType());
      break;
    case ReportKind::kDllReport:
      DllReport(s, out);
      break;
    case ReportKind::kNeedlessGlobals:
    case ReportKind::kProblemReport:
    case ReportKind::kProjectSummary:
      ui_.Message("This report is not available in this version.", Icon::kInformation);
      break;
  }
}

void Application::OpenWindow(WindowKind kind, int32_t /*file*/, int32_t /*proc*/) {
  if (kind == WindowKind::kAbout) {
    ShowAboutBox(window_.get());
    return;
  }
  // The browsing windows and tools are reached through their reports here.
  ui_.Message("This window is not available in this version of Quillon.", Icon::kInformation);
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
    ui_.Message("Cannot open the help page " + page + ": " + error, Icon::kExclamation);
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

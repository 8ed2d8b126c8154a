// Helpers of the GUI tests.
#include "tests/gui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>

namespace quillon::gui {

// Runs the application on a private temporary folder and gives tests the means to wait for it and
// to answer its modal dialogs. The settings file and QUILLON_INI are in place before the
// Application is built, and Start comes last. Process id and counter together make the folder name
// unique, within one process and across several.
RunningProgram::RunningProgram(std::vector<std::string> args, const std::string& ini_text) {
  static std::atomic<int> counter{0};
  std::string dir = std::filesystem::temp_directory_path().string() + "/quillon-gui-test-" +
                    std::to_string(::getpid()) + "-" + std::to_string(counter++);
  std::filesystem::create_directories(dir);
  ini_path = dir + "/QUILLON.INI";
  std::ofstream(ini_path) << ini_text;
  qputenv("QUILLON_INI", QByteArray::fromStdString(ini_path));
  std::vector<char*> argv;
  static char name[] = "quillon";
  argv.push_back(name);
  for (std::string& a : args) argv.push_back(a.data());
  app = std::make_unique<Application>(static_cast<int>(argv.size()), argv.data(), &ui);
  app->Start();
}

RunningProgram::~RunningProgram() {
  // The application goes first, while its settings folder still exists.
  app.reset();
  std::filesystem::remove_all(std::filesystem::path(ini_path).parent_path());
}

void RunningProgram::WaitForAnalysis() {
  // The open request waits in the event loop; the whole analysis then runs
  // inside one turn of it, its own yields serving the events meanwhile.
  int before = app->projects_opened();
  QElapsedTimer timer;
  timer.start();
  // Running out of time is not reported; callers check the analysis phase themselves.
  while (app->projects_opened() == before && timer.elapsed() < 30000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

void WhenDialogOpens(const QString& object_name, std::function<void(QWidget*)> act) {
  auto* poll = new QTimer();
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, object_name, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != object_name) return;
    // Stopped before act runs, because act may enter an event loop in which the timer would fire
    // again. Dialogs with another name are left alone and polling goes on.
    poll->stop();
    poll->deleteLater();
    act(modal);
  });
  poll->start();
}

void ClickChild(QWidget* dialog, const QString& name) {
  if (auto* button = dialog->findChild<QAbstractButton*>(name)) button->click();
}

std::string SamplePath() { return std::string(QUILLON_SOURCE_DIR) + "/samples/inventory/INVENTRY.VBP"; }

}  // namespace quillon::gui

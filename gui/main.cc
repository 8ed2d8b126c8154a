// quillon: the desktop program. Only wiring; the application object does the rest.
#include <QApplication>

#include <clocale>

#include "gui/application.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt takes the C library's locale from the environment; the reports'
  // figures ("0.5") must not turn into "0,5" on a comma-decimal system.
  std::setlocale(LC_NUMERIC, "C");
  quillon::gui::Application quillon(argc, argv);
  quillon.Start();
  return app.exec();
}

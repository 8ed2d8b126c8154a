// quillon: the desktop program. Only wiring; the application object does the rest.
#include <QApplication>

#include "gui/application.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  quillon::gui::Application quillon(argc, argv);
  quillon.Start();
  return app.exec();
}

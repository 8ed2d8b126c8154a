// The throttled event loop turn of the analysis' yield callback.
#include "gui/event_pump.h"

#include <QCoreApplication>

namespace quillon::gui {

void EventPump::Run() {
  ++runs_;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace quillon::gui

// The help page in a QTextBrowser: its links within the page work, links
// out of it go to the desktop.
#include "gui/help_window.h"

#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/program_icon.h"
#include "gui/text.h"
#include "gui/window_places.h"
#include "shell/window_place.h"

namespace quillon::gui {

HelpWindow::HelpWindow() : note_(new QLabel(this)), browser_(new QTextBrowser(this)) {
  setObjectName("HelpWindow");
  setWindowFlag(Qt::Window);
  setWindowTitle("Quillon help");
  setWindowIcon(ProgramIcon());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  note_->setObjectName("Note");
  note_->setWordWrap(true);
  browser_->setObjectName("Page");
  browser_->setOpenExternalLinks(true);
  layout->addWidget(note_);
  layout->addWidget(browser_, 1);
  resize(720, 560);
}

void HelpWindow::Show(const std::string& url, const std::string& note) {
  note_->setText(Q(note + " The page is shown here."));
  // The URL carries the path as the engine keeps it; QUrl reads it back.
  const QUrl source(QString::fromStdString(url));
  browser_->setSource(source);
  if (!placed_) {
    QtPlacedWindow placed(this, objectName().toStdString(), true);
    CenterWindow(placed);
    KeepInside(placed);
    placed_ = true;
  }
  ShowPlaced(this, true);
  raise();
  activateWindow();
  // A page laid out before its window was shown has not scrolled to its
  // topic yet.
  const QString topic = source.fragment();
  if (!topic.isEmpty()) {
    QTimer::singleShot(0, browser_, [this, topic] { browser_->scrollToAnchor(topic); });
  }
}

}  // namespace quillon::gui

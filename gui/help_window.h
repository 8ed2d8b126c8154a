// The program's own help window: the help page in a text browser, for when
// no browser of the desktop can be started. A line above the page says why
// it is shown here.
#pragma once

#include <QLabel>
#include <QTextBrowser>
#include <QWidget>
#include <string>

namespace quillon::gui {

class HelpWindow : public QWidget {
 public:
  HelpWindow();
  // Shows the page at url (a file URL, perhaps with a topic's anchor).
  void Show(const std::string& url, const std::string& note);
  QTextBrowser* browser() { return browser_; }

 private:
  QLabel* note_;
  QTextBrowser* browser_;
  bool placed_ = false;
};

}  // namespace quillon::gui

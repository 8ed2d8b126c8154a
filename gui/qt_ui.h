// The Ui of the desktop program: Qt message boxes, file dialogs, clipboard,
// hourglass and beep.
#pragma once

#include <QWidget>
#include <QPointer>

#include "platform/ui.h"

namespace quillon::gui {

class QtUi : public Ui {
 public:
  // Dialogs open over the parent (the main window once it exists).
  void SetParent(QWidget* parent) { parent_ = parent; }

  using Ui::Message;
  Answer Message(const std::string& text, const std::string& title, Icon icon,
                 Buttons buttons) override;
  FileDialogResult OpenFileDialog(const FileDialogRequest& request) override;
  FileDialogResult SaveFileDialog(const FileDialogRequest& request) override;
  void Beep() override;
  void SetHourglass(bool on) override;
  void SetClipboardText(const std::string& text) override;

 private:
  QPointer<QWidget> parent_;
  int hourglass_depth_ = 0;
};

// "Text file (*.txt)|*.txt|All|*.*" as a Qt name filter list.
QStringList QtFilters(const std::string& vb_filter);

}  // namespace quillon::gui

// Qt realisation of the Ui: what the engine asks of the person at the screen.
#include "gui/qt_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTreeView>
#include <algorithm>

#include "gui/text.h"

namespace quillon::gui {

namespace {

// Open project dialogs may offer several files at once; the flag of the
// common dialog that asks for it.
constexpr int kAllowMultiSelect = 0x200;

QMessageBox::Icon QtIcon(Icon icon) {
  switch (icon) {
    case Icon::kStop:
      return QMessageBox::Critical;
    case Icon::kQuestion:
      return QMessageBox::Question;
    case Icon::kExclamation:
      return QMessageBox::Warning;
    case Icon::kInformation:
      return QMessageBox::Information;
    case Icon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

// The rest of a long text in the box's scrolling detail area, open from the
// start, since the detail is what the box is about.
void ShowDetail(QMessageBox& box, const std::string& detail) {
  QString text = Q(detail);
  text.replace("\r\n", "\n");
  box.setDetailedText(text);
  for (QAbstractButton* button : box.buttons()) {
    if (box.buttonRole(button) == QMessageBox::ActionRole) button->click();
  }
  // Room to read a few dozen lines, never more than a third of the screen.
  QRect screen = box.screen() ? box.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  for (QTextEdit* area : box.findChildren<QTextEdit*>()) {
    area->setMinimumWidth(std::min(560, screen.width() / 2));
    area->setFixedHeight(std::min(300, screen.height() / 3));
  }
}

// Room for the file names and every column of the detail view: the dialog's
// own size leaves size, type and date cut to a few letters each.
void ReadableColumns(QFileDialog& dialog) {
  QRect screen = dialog.screen() ? dialog.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  dialog.resize(std::min(860, screen.width() - 40), std::min(540, screen.height() - 80));
  dialog.setViewMode(QFileDialog::Detail);
  for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
    QHeaderView* header = view->header();
    if (header->count() < 2) continue;
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 1; i < header->count(); ++i) {
      header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    }
  }
}

}  // namespace

QStringList QtFilters(const std::string& vb_filter) {
  QStringList parts = Q(vb_filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    // Qt reads the patterns from the last parentheses of the text.
    filters << (parts[i].endsWith("(" + patterns + ")") ? parts[i]
                                                        : parts[i] + " (" + patterns + ")");
  }
  return filters;
}

Answer QtUi::Message(const std::string& text, const std::string& title, Icon icon,
                     Buttons buttons) {
  const MessageParts parts = SplitLongMessage(text);
  QMessageBox box(QtIcon(icon), title.empty() ? QString("Quillon") : Q(title), Q(parts.text),
                  QMessageBox::NoButton, parent_);
  box.setObjectName("MessageBox");
  struct Choice {
    Answer answer;
    QMessageBox::StandardButton button;
  };
  std::vector<Choice> choices;
  switch (buttons) {
    case Buttons::kOk:
      choices = {{Answer::kOk, QMessageBox::Ok}};
      break;
    case Buttons::kOkCancel:
      choices = {{Answer::kOk, QMessageBox::Ok}, {Answer::kCancel, QMessageBox::Cancel}};
      break;
    case Buttons::kAbortRetryIgnore:
      choices = {{Answer::kAbort, QMessageBox::Abort},
                 {Answer::kRetry, QMessageBox::Retry},
                 {Answer::kIgnore, QMessageBox::Ignore}};
      break;
    case Buttons::kYesNoCancel:
      choices = {{Answer::kYes, QMessageBox::Yes},
                 {Answer::kNo, QMessageBox::No},
                 {Answer::kCancel, QMessageBox::Cancel}};
      break;
    case Buttons::kYesNo:
      choices = {{Answer::kYes, QMessageBox::Yes}, {Answer::kNo, QMessageBox::No}};
      break;
    case Buttons::kRetryCancel:
      choices = {{Answer::kRetry, QMessageBox::Retry}, {Answer::kCancel, QMessageBox::Cancel}};
      break;
  }
  for (const Choice& c : choices) box.addButton(c.button);
  if (!parts.detail.empty()) ShowDetail(box, parts.detail);
  box.setDefaultButton(choices.front().button);
  // Closing the box by its frame gives the last choice (Cancel, No, Ignore).
  box.setEscapeButton(choices.back().button);
  int pressed = box.exec();
  for (const Choice& c : choices) {
    if (pressed == c.button) return c.answer;
  }
  return choices.back().answer;
}

FileDialogResult QtUi::OpenFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(parent_, Q(request.title), Q(request.initial_directory));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode((request.flags & kAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                         : QFileDialog::ExistingFile);
  QStringList filters = QtFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    int index = std::clamp(request.filter_index, 1, static_cast<int>(filters.size()));
    dialog.selectNameFilter(filters[index - 1]);
  }
  if (!request.default_extension.empty()) dialog.setDefaultSuffix(Q(request.default_extension));
  if (!request.initial_name.empty()) dialog.selectFile(Q(request.initial_name));
  ReadableColumns(dialog);
  FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted) return result;
  for (const QString& name : dialog.selectedFiles()) result.names.push_back(From(name));
  result.chosen = !result.names.empty();
  result.filter_index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return result;
}

FileDialogResult QtUi::SaveFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(parent_, Q(request.title), Q(request.initial_directory));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt asks before overwriting an existing file unless told otherwise.
  QStringList filters = QtFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.default_extension.empty()) dialog.setDefaultSuffix(Q(request.default_extension));
  if (!request.initial_name.empty()) dialog.selectFile(Q(request.initial_name));
  ReadableColumns(dialog);
  FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
  result.names.push_back(From(dialog.selectedFiles().front()));
  result.chosen = true;
  result.filter_index = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
  return result;
}

void QtUi::Beep() { QApplication::beep(); }

void QtUi::SetHourglass(bool on) {
  if (on) {
    ++hourglass_depth_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (hourglass_depth_ > 0) {
    --hourglass_depth_;
    QApplication::restoreOverrideCursor();
  }
}

void QtUi::SetClipboardText(const std::string& text) {
  QApplication::clipboard()->setText(Q(text));
}


}  // namespace quillon::gui

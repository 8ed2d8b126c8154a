// The small modal dialogs: the report file type chooser `OutputFormat`, the
// option dialogs of the list reports and the About box. Each binds the
// engine's model of its dialog; the option dialogs keep their models alive
// between uses, so they open with the last choices.
#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace quillon {
class AskListFilesDialog;
class ListPrcsDialog;
class ListIdentsDialog;
}  // namespace quillon

namespace quillon::gui {

// "Save as" with the options Text, Write and RTF; returns the chosen file
// type, or -1 when the dialog was left other than with OK.
int ChooseFileType(QWidget* parent, int current);

// Each shows its dialog modally over the model and returns whether OK closed it.
bool RunListFilesDialog(QWidget* parent, AskListFilesDialog& model, bool gray);
bool RunListPrcsDialog(QWidget* parent, ListPrcsDialog& model, bool gray);
bool RunListIdentsDialog(QWidget* parent, ListIdentsDialog& model, bool gray);

void ShowAboutBox(QWidget* parent);

}  // namespace quillon::gui

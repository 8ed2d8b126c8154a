// Widgets of the modal dialogs.
#include "gui/dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "report/destination_choice.h"
#include "gui/program_icon.h"
#include "gui/text.h"
#include "report/list_dialogs.h"
#include "shell/version.h"

namespace quillon::gui {

namespace {

// Wires the buttons to accept and reject, so exec() gives Accepted for OK and callers can treat
// any other result as a cancel. The dialog is the parent and deletes the box.
QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  box->button(QDialogButtonBox::Ok)->setObjectName("OK");
  box->button(QDialogButtonBox::Cancel)->setObjectName("Cancel");
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

// Check boxes and option buttons fill with their Button colour unless told
// otherwise, which would leave the dialog's colours grey.
void Paint(QWidget* w, uint32_t color) {
  w->setBackgroundRole(QPalette::Window);
  w->setAutoFillBackground(true);
  // Changes one colour in a copy of the widget's present palette, so this and PaintText can be
  // used on the same widget without undoing each other.
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, VbColor(color));
  w->setPalette(pal);
}

// Dark dialog colours need light text to stay readable.
void PaintText(QWidget* w, uint32_t background) {
  QColor c = VbColor(background);
  QPalette pal = w->palette();
  // Lightness runs from 0 to 255. A dark blue of (0, 0, 128) has 64 and gets white text; a light
  // grey of 192 gets black.
  pal.setColor(QPalette::WindowText, c.lightness() < 110 ? Qt::white : Qt::black);
  w->setPalette(pal);
}

// A dialog as large as its content and no larger, with a dialog's buttons
// only: nothing to minimise, maximise or size.
void FitToContent(QDialog* dialog) {
  // CustomizeWindowHint turns off the default title bar buttons, leaving only those listed.
  // Changing the flags hides a window, so this belongs before exec().
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  QLayout* layout = dialog->layout();
  // The size comes from the layout, so call this after the layout has been set and filled.
  if (!layout) return;
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Fixed before the window is mapped: a window manager may judge which
  // buttons a window gets only from the size limits it sees at that moment.
  layout->activate();
}

// A disabled box still holds its state, so isChecked() later returns the value given here and it
// can be written back unchanged.
QCheckBox* Check(QWidget* parent, const char* name, const char* caption, bool on, bool enabled) {
  auto* box = new QCheckBox(Q(caption), parent);
  box->setObjectName(name);
  box->setChecked(on);
  box->setEnabled(enabled);
  return box;
}

// Option buttons with the same parent exclude each other in Qt, so checking one clears its
// siblings.
QRadioButton* Option(QWidget* parent, const char* name, const char* caption, bool on) {
  auto* option = new QRadioButton(Q(caption), parent);
  option->setObjectName(name);
  option->setChecked(on);
  return option;
}

}  // namespace

// Returns the index of the chosen type, or -1 when the dialog is cancelled.
int ChooseFileType(QWidget* parent, int current) {
  QDialog dialog(parent);
  dialog.setObjectName("OutputFormat");
  dialog.setWindowTitle("Save as");
  auto* layout = new QVBoxLayout(&dialog);
  auto* group = new QButtonGroup(&dialog);
  for (int i = 0; i < kFileTypeCount; ++i) {
    // The temporary string lives until the end of this whole statement, long enough for Option to
    // copy the name into the widget.
    auto* option = Option(&dialog, ("FileType(" + std::to_string(i) + ")").c_str(),
                          kFileTypeCaptions[i], i == current);
    // The button's id is its index, so choosing the third option returns 2.
    group->addButton(option, i);
    layout->addWidget(option);
  }
  // If current matches no type, nothing is checked yet. Without a default, OK would then return
  // checkedId() as -1, which callers read as a cancel.
  if (!group->checkedButton()) group->button(0)->setChecked(true);
  layout->addWidget(OkCancel(&dialog));
  FitToContent(&dialog);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return group->checkedId();
}

bool RunListFilesDialog(QWidget* parent, AskListFilesDialog& model, bool gray) {
  // The model is prepared first, because the colours, states and enabled flags read below are its
  // answers after Activate and Show. gray is only passed on to it.
  model.Activate(gray);
  model.Show();
  QDialog dialog(parent);
  dialog.setObjectName("AskListFiles");
  dialog.setWindowTitle(AskListFilesDialog::kCaption);
  Paint(&dialog, model.BackColor());
  PaintText(&dialog, model.BackColor());
  auto* layout = new QVBoxLayout(&dialog);
  QCheckBox* details = Check(&dialog, "Details", AskListFilesDialog::kDetailsCaption,
                             model.Details(), model.DetailsEnabled());
  QRadioButton* by_name = Option(&dialog, "SortBy(0)", AskListFilesDialog::kByNameCaption,
                                 model.SortBy() == 0);
  QRadioButton* by_type = Option(&dialog, "SortBy(1)", AskListFilesDialog::kByTypeCaption,
                                 model.SortBy() == 1);
  // The boxes are painted one by one because their colour differs from the dialog's.
  for (QWidget* w : std::initializer_list<QWidget*>{details, by_name, by_type}) {
    Paint(w, model.ControlColor());
    PaintText(w, model.ControlColor());  // the dialog's light text is unreadable on yellow
    layout->addWidget(w);
  }
  layout->addWidget(OkCancel(&dialog));
  FitToContent(&dialog);
  bool ok = dialog.exec() == QDialog::Accepted;
  if (!ok) {
    // The widgets' states are dropped here: nothing was written to the model while the dialog was
    // open, so a cancel only has to be reported.
    model.Cancel();
    return false;
  }
  model.SetDetails(details->isChecked());
  // The two options exclude each other, so asking one is enough; if neither were checked, the
  // result would be 0, by name.
  model.SetSortBy(by_type->isChecked() ? 1 : 0);
  // Comes after the setters, so that the model holds the new choices when it is told of the OK.
  model.Ok();
  return true;
}

bool RunListPrcsDialog(QWidget* parent, ListPrcsDialog& model, bool gray) {
  model.Activate(gray);
  model.Show();
  QDialog dialog(parent);
  dialog.setObjectName("ListPrcs");
  dialog.setWindowTitle(ListPrcsDialog::kCaption);
  Paint(&dialog, model.BackColor());
  auto* layout = new QVBoxLayout(&dialog);
  // One flag enables or disables four of the five boxes together; Comments can always be changed.
  bool forced_enabled = model.ForcedBoxesEnabled();
  auto* dead_frame = new QGroupBox(Q(ListPrcsDialog::kDeadCodeFrame), &dialog);
  auto* dead_layout = new QVBoxLayout(dead_frame);
  // The frame, not the dialog, is the parent of its boxes, since a group box lays out its own
  // children.
  QCheckBox* alive =
      Check(dead_frame, "Alive", ListPrcsDialog::kAliveCaption, model.Alive(), forced_enabled);
  QCheckBox* dead =
      Check(dead_frame, "Dead", ListPrcsDialog::kDeadCaption, model.Dead(), forced_enabled);
  dead_layout->addWidget(alive);
  dead_layout->addWidget(dead);
  auto* detail_frame = new QGroupBox(Q(ListPrcsDialog::kDetailsFrame), &dialog);
  auto* detail_layout = new QVBoxLayout(detail_frame);
  QCheckBox* called = Check(detail_frame, "CalledProcs", ListPrcsDialog::kCalledProcsCaption,
                            model.CalledProcs(), forced_enabled);
  QCheckBox* calling = Check(detail_frame, "CallingProcs", ListPrcsDialog::kCallingProcsCaption,
                             model.CallingProcs(), forced_enabled);
  QCheckBox* comments =
      Check(detail_frame, "Comments", ListPrcsDialog::kCommentsCaption, model.Comments(), true);
  detail_layout->addWidget(called);
  detail_layout->addWidget(calling);
  detail_layout->addWidget(comments);
  // Only the boxes get the control colour; the frames around them keep their own look.
  for (QWidget* w : std::initializer_list<QWidget*>{alive, dead, called, calling, comments}) {
    Paint(w, model.ControlColor());
  }
  layout->addWidget(dead_frame);
  layout->addWidget(detail_frame);
  layout->addWidget(OkCancel(&dialog));
  FitToContent(&dialog);
  if (dialog.exec() != QDialog::Accepted) {
    model.Cancel();
    return false;
  }
  // All five are written back, the disabled ones too: those return the state the model supplied,
  // so its values do not change.
  model.SetAlive(alive->isChecked());
  model.SetDead(dead->isChecked());
  model.SetCalledProcs(called->isChecked());
  model.SetCallingProcs(calling->isChecked());
  model.SetComments(comments->isChecked());
  model.Ok();
  return true;
}

bool RunListIdentsDialog(QWidget* parent, ListIdentsDialog& model, bool gray) {
  // The same sequence as the other list dialogs: prepare the model, show its state, then either
  // cancel or store the choice and confirm.
  model.Activate(gray);
  model.Show();
  QDialog dialog(parent);
  dialog.setObjectName("ListIdents");
  dialog.setWindowTitle(ListIdentsDialog::kCaption);
  Paint(&dialog, model.BackColor());
  PaintText(&dialog, model.BackColor());
  auto* layout = new QVBoxLayout(&dialog);
  // A list type other than 0 or 1 would leave both options unchecked, and OK would then store 0.
  QRadioButton* globals = Option(&dialog, "ListType(0)", ListIdentsDialog::kGlobalsByNameCaption,
                                 model.ListType() == 0);
  QRadioButton* by_file = Option(&dialog, "ListType(1)", ListIdentsDialog::kByFileCaption,
                                 model.ListType() == 1);
  layout->addWidget(globals);
  layout->addWidget(by_file);
  layout->addWidget(OkCancel(&dialog));
  FitToContent(&dialog);
  if (dialog.exec() != QDialog::Accepted) {
    model.Cancel();
    return false;
  }
  model.SetListType(by_file->isChecked() ? 1 : 0);
  model.Ok();
  return true;
}

void ShowAboutBox(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName("About");
  dialog.setWindowTitle("About Quillon");
  auto* layout = new QHBoxLayout(&dialog);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(16);
  auto* icon = new QLabel(&dialog);
  icon->setObjectName("Icon");
  // The icon may supply a smaller picture than 48 by 48, but not a larger one.
  icon->setPixmap(ProgramIcon().pixmap(48, 48));
  layout->addWidget(icon, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout();
  right->setSpacing(6);
  auto* name = new QLabel(kProgramNameAndVersion, &dialog);
  name->setObjectName("ProgName");
  QFont bold = name->font();
  bold.setBold(true);
  // Scales from the label's own font, so the name follows the user's font size: 10 points become
  // 12.
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  name->setFont(bold);
  right->addWidget(name);
  right->addWidget(new QLabel("Analyses Visual Basic 3.0 and 4.0 projects.", &dialog));
  right->addSpacing(8);
  auto* ok = new QPushButton("OK", &dialog);
  ok->setObjectName("OK");
  // Makes Enter press this button.
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  right->addWidget(ok, 0, Qt::AlignRight);
  layout->addLayout(right);
  FitToContent(&dialog);
  // Blocks until the box is closed. The result is ignored because there is nothing to choose, and
  // the dialog's widgets go with it at the end of the function.
  dialog.exec();
}

}  // namespace quillon::gui

// Widgets of the tool dialogs. Every click goes to the model; the view then
// copies the model's state back and closes when the model says so.
#include "gui/tool_dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/session.h"
#include "gui/text.h"
#include "platform/platform.h"
#include "tools/archive_dialog.h"
#include "tools/constants_module_dialog.h"
#include "tools/packer.h"

namespace quillon::gui {

namespace {

// A widget paints its own palette background only with autoFillBackground on. Both roles are set
// since a widget may draw its background from Window or from Button. The colour is &HBBGGRR, so
// 0x0000FF comes out red, not blue.
void SetBackground(QWidget* w, uint32_t color) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, VbColor(color));
  pal.setColor(QPalette::Button, VbColor(color));
  w->setPalette(pal);
}

// The label belongs to the parent, but the caller still has to put it in a layout. With a buddy,
// the mnemonic in the caption moves the focus to that widget.
QLabel* Label(QWidget* parent, const char* name, const char* caption, QWidget* buddy = nullptr) {
  auto* label = new QLabel(Q(caption), parent);
  label->setObjectName(name);
  if (buddy) label->setBuddy(buddy);
  return label;
}

// Push buttons in a QDialog are auto-default, so Enter could press whichever has the focus. With
// that off, Enter presses a button only where the caller sets a default.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(Q(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Blocks in exec() until the dialog closes. The model is declared before the dialog and so
// outlives it, which lets the click handler hold both, and the widgets, by reference.
void RunConstantsModuleDialog(QWidget* parent, Session& session,
                              const std::vector<int32_t>& file_order) {
  ConstantsModuleDialog model(session, file_order);
  QDialog dialog(parent);
  dialog.setObjectName("ConstantsModule");
  dialog.setWindowTitle(Q(ConstantsModuleDialog::kCaption));
  auto* layout = new QVBoxLayout(&dialog);

  auto* files = new QComboBox(&dialog);
  files->setObjectName("Filelist");
  // Rows go in unsorted, in the order of Files(), so the combo index can be handed to Select() as
  // it is.
  for (const ConstantsModuleDialog::Line& line : model.Files()) files->addItem(Q(line.text));
  files->setCurrentIndex(model.Selection());
  layout->addWidget(Label(&dialog, "Label1", ConstantsModuleDialog::kFileLabel, files));
  layout->addWidget(files);

  // Radio buttons under one parent exclude each other, so exactly one of the two is checked and
  // the handler needs to read just `comment`.
  auto* remove = new QRadioButton(Q(ConstantsModuleDialog::kRemoveCaption), &dialog);
  remove->setObjectName("Action(0)");
  auto* comment = new QRadioButton(Q(ConstantsModuleDialog::kCommentOutCaption), &dialog);
  comment->setObjectName("Action(1)");
  (model.CommentOut() ? comment : remove)->setChecked(true);
  layout->addWidget(remove);
  layout->addWidget(comment);

  for (auto [name, text] : {std::pair{"Label2", ConstantsModuleDialog::kExplanation},
                            std::pair{"Label3", ConstantsModuleDialog::kWarning}}) {
    QLabel* label = Label(&dialog, name, text);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  QPushButton* generate = Button(&dialog, "Generate", ConstantsModuleDialog::kGenerateCaption);
  generate->setDefault(true);
  layout->addWidget(generate, 0, Qt::AlignRight);

  // Without a colour from the model, the style's palette stays.
  if (auto color = model.BackColor()) {
    for (QWidget* w : std::initializer_list<QWidget*>{&dialog, remove, comment}) {
      SetBackground(w, *color);
    }
  }
  // The combo and the radio buttons are not tracked while the user changes them, so both choices
  // must be copied into the model before GenerateClicked() acts on them.
  QObject::connect(generate, &QPushButton::clicked, &dialog, [&] {
    model.Select(files->currentIndex());
    model.SetCommentOut(comment->isChecked());
    model.GenerateClicked();
    // A one-time request from the model: it is cleared here, or the next click would move the
    // focus again.
    if (model.focus_file_list) {
      model.focus_file_list = false;
      files->setFocus();
    }
    // If the model has not closed, the dialog stays up and the user can choose again and retry.
    if (model.Closed()) dialog.accept();
  });
  dialog.resize(420, dialog.sizeHint().height());
  dialog.exec();
}

// The starter is dereferenced at once to get the initial pack commands, so the session's platform
// must already have one.
void RunArchiveDialog(QWidget* parent, Session& session, const std::vector<int32_t>& file_order) {
  ArchiveDialog model(session, file_order, DefaultPackerCommands(*session.platform.starter));
  QDialog dialog(parent);
  dialog.setObjectName("Archive");
  dialog.setWindowTitle(Q(ArchiveDialog::kCaption));
  auto* layout = new QHBoxLayout(&dialog);

  auto* list = new QListWidget(&dialog);
  list->setObjectName("FileList");
  // In this mode a plain click toggles one row and leaves the others selected.
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  list->setMinimumWidth(360);
  layout->addWidget(list, 1);

  auto* panel = new QFrame(&dialog);
  panel->setObjectName("Picture1");
  auto* grid = new QGridLayout(panel);
  QPushButton* add = Button(panel, "Add", ArchiveDialog::kAddCaption);
  auto* zip = new QLineEdit(Q(model.ZipCommand()), panel);
  zip->setObjectName("ZIPCommand");
  auto* arj = new QLineEdit(Q(model.ArjCommand()), panel);
  arj->setObjectName("ARJCommand");
  QLabel* list_file = Label(panel, "ListFile", "");
  QPushButton* select = Button(panel, "SelectListFile", ArchiveDialog::kSelectCaption);
  QPushButton* list_only = Button(panel, "ListFilesOnly", ArchiveDialog::kListFilesOnlyCaption);
  QPushButton* pack_arj = Button(panel, "DOIT(0)", ArchiveDialog::kPackArjCaption);
  QPushButton* pack_zip = Button(panel, "DOIT(1)", ArchiveDialog::kPackZipCaption);
  QPushButton* cancel = Button(panel, "Cancel", ArchiveDialog::kCancelCaption);
  // `row` advances with the last widget of a grid row, so widgets side by side share a number: the
  // list file label and its caption are both in row 5, the two buttons below them in row 6.
  int row = 0;
  grid->addWidget(add, row++, 0, 1, 2);
  grid->addWidget(Label(panel, "Label4", ArchiveDialog::kZipLabel, zip), row++, 0, 1, 2);
  grid->addWidget(zip, row++, 0, 1, 2);
  grid->addWidget(Label(panel, "Label2", ArchiveDialog::kArjLabel, arj), row++, 0, 1, 2);
  grid->addWidget(arj, row++, 0, 1, 2);
  grid->addWidget(Label(panel, "Label3", ArchiveDialog::kListFileLabel, select), row, 0);
  grid->addWidget(list_file, row++, 1);
  grid->addWidget(select, row, 0);
  grid->addWidget(list_only, row++, 1);
  // Row 7 stays empty and takes the spare height, which pushes the pack and cancel buttons to the
  // bottom.
  grid->setRowStretch(row++, 1);
  grid->addWidget(pack_arj, row, 0);
  grid->addWidget(pack_zip, row++, 1);
  grid->addWidget(cancel, row++, 0, 1, 2);
  layout->addWidget(panel);

  // Set while redraw() copies the model into the list. Selecting an item emits
  // itemSelectionChanged, and without the flag that handler would write the half-built list back
  // into the model.
  bool filling = false;
  auto redraw = [&] {
    filling = true;
    list->clear();
    // List row i is model line i; the selection handler relies on the same numbering.
    for (int i = 0; i < static_cast<int>(model.Lines().size()); ++i) {
      auto* item = new QListWidgetItem(Q(model.Text(i)), list);
      item->setSelected(model.Lines()[i].selected);
    }
    filling = false;
    list_file->setText(Q(model.ListFileCaption()));
    list_only->setEnabled(model.ListFilesOnlyEnabled());
    if (model.Closed()) dialog.accept();
  };
  // The signal does not say which rows changed, so the whole selection is copied.
  QObject::connect(list, &QListWidget::itemSelectionChanged, &dialog, [&] {
    if (filling) return;
    for (int i = 0; i < list->count(); ++i) model.SetSelected(i, list->item(i)->isSelected());
  });
  // Both command fields reach the model with each edit, so a pack click need not read them;
  // redraw() does not write them back.
  QObject::connect(zip, &QLineEdit::textChanged, &dialog,
                   [&](const QString& text) { model.SetZipCommand(From(text)); });
  QObject::connect(arj, &QLineEdit::textChanged, &dialog,
                   [&](const QString& text) { model.SetArjCommand(From(text)); });
  // `act` is copied into the connection because it is a parameter and ends when on_click returns.
  // The redraw after the action shows its result and closes the dialog if the model has closed.
  auto on_click = [&](QPushButton* button, auto act) {
    QObject::connect(button, &QPushButton::clicked, &dialog, [&, act] {
      act();
      redraw();
    });
  };
  on_click(add, [&] { model.AddClicked(); });
  on_click(select, [&] { model.SelectListFileClicked(); });
  on_click(list_only, [&] { model.ListFilesOnlyClicked(); });
  on_click(pack_arj, [&] { model.PackClicked(Packer::kArj); });
  on_click(pack_zip, [&] { model.PackClicked(Packer::kZip); });
  on_click(cancel, [&] { model.CancelClicked(); });
  // Fills the list, the caption and the enabled state before the dialog appears; otherwise they
  // would stay unset until the first click.
  redraw();
  dialog.exec();
}

}  // namespace quillon::gui

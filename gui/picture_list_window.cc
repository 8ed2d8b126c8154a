// Widgets of the picture list.
#include "gui/picture_list_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/line_list.h"
#include "gui/text.h"
#include "gui/window_places.h"

namespace quillon::gui {

using F = FrxControl;

PictureListView::PictureListView(PictureListModel& model)
    : QWidget(nullptr, Qt::Window), model_(model), place_(this, WindowId::kFRXForm, true) {
  setObjectName(Info(WindowId::kFRXForm).name);
  auto* layout = new QHBoxLayout(this);
  auto* list = new LineList(this);
  auto* pict = new QLabel(this);
  pict->setAlignment(Qt::AlignCenter);
  pict->setMinimumSize(140, 140);
  pict->setFrameShape(QFrame::StyledPanel);
  auto* close = new QPushButton(Q(model_.Control(F::kCancel).caption), this);
  // The array is indexed by FrxControl, so this order must match the enumerators. List() and
  // Pict() cast by position without a check.
  widgets_ = {list, pict, close};
  for (int i = 0; i < kFrxControlCount; ++i) {
    widgets_[i]->setObjectName(Info(static_cast<F>(i)).name);
  }
  layout->addWidget(list, 1);
  auto* side = new QVBoxLayout();
  side->addWidget(pict);
  side->addStretch(1);
  side->addWidget(close);
  layout->addLayout(side);
  // The callbacks hold this view, and the list and button they belong to are its children, so they
  // end with it.
  list->on_selected = [this](int row) { model_.ListClicked(row); };
  connect(close, &QPushButton::clicked, this, [this] { model_.ButtonClicked(F::kCancel); });
  resize(520, 220);
  model_.SetPlace(&place_);
  model_.SetListener(this);
}

PictureListView::~PictureListView() {
  // The model keeps pointers to this view and to its place_. Both are withdrawn here, while the
  // members still exist.
  model_.SetListener(nullptr);
  model_.SetPlace(nullptr);
}

LineList* PictureListView::List() const { return static_cast<LineList*>(Widget(F::kPictureList)); }
QLabel* PictureListView::Pict() const { return static_cast<QLabel*>(Widget(F::kPict)); }

void PictureListView::Refilled() {
  setWindowTitle(Q(model_.Caption()));
  List()->ShowList(model_.List());
  // PictureChanged leaves the label alone when it cannot decode, so without this the picture of
  // the previous list would stay.
  Pict()->clear();
  PictureChanged();
}

// A picture no image reader knows leaves what was shown.
void PictureListView::PictureChanged() {
  const std::string& bytes = model_.Picture();
  QPixmap pixmap;
  // No format is named, so Qt recognises it from the bytes themselves.
  if (bytes.empty() || !pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                            static_cast<uint>(bytes.size()))) {
    return;
  }
  Pict()->setPixmap(pixmap);
}

void PictureListView::Shown() {
  ShowPlaced(this, true);
  raise();
  activateWindow();
}

void PictureListView::Unloaded() { hide(); }

void PictureListView::closeEvent(QCloseEvent* event) {
  // The model is told first, then the window is hidden. The view is not deleted and can be shown
  // again.
  model_.Unload();
  event->accept();
}

}  // namespace quillon::gui

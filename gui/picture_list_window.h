// The view of the picture list `FRXForm`: the lines of PictureListModel and
// the selected picture, decoded by Qt's image readers (bitmaps, icons,
// cursors, GIF and JPEG). A kind no reader knows, a metafile, shows nothing.
#pragma once

#include <QWidget>
#include <array>

#include "browse/picture_list_model.h"
#include "gui/window_places.h"

class QLabel;

namespace quillon::gui {

class LineList;

class PictureListView : public QWidget, public PictureListListener {
 public:
  explicit PictureListView(PictureListModel& model);
  ~PictureListView() override;

  QWidget* Widget(FrxControl control) const { return widgets_[static_cast<size_t>(control)]; }
  LineList* List() const;
  QLabel* Pict() const;

  // PictureListListener
  void Refilled() override;
  void PictureChanged() override;
  void Shown() override;
  void Unloaded() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  PictureListModel& model_;
  QtPlacedWindow place_;
  std::array<QWidget*, kFrxControlCount> widgets_{};
};

}  // namespace quillon::gui

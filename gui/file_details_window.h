// The view of the file details window `FileData`: widgets bound to
// FileDetailsModel. It forwards clicks, keys and menu choices and redraws
// from the model.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browse/file_details_model.h"
#include "gui/window_places.h"

class QAction;
class QLabel;
class QCheckBox;
class QPushButton;

namespace quillon::gui {

class ColumnHeaders;
class LineList;

class FileDetailsView : public QWidget, public FileDetailsListener {
 public:
  // data_dir holds the kind icons.
  FileDetailsView(FileDetailsModel& model, std::string data_dir);
  ~FileDetailsView() override;

  // The main window, which takes the focus back on Close.
  std::function<void()> focus_main_window;
  // The dull gray look, applied each time the window shows.
  std::function<bool()> gray;

  LineList* List(FileDataControl list) const;
  QWidget* Widget(FileDataControl control) const {
    return widgets_[static_cast<size_t>(control)];
  }
  QAction* Action(FileDataCommand command) const {
    return actions_[static_cast<size_t>(command)];
  }
  QtPlacedWindow& place() { return place_; }

  // FileDetailsListener
  void Loaded() override;
  void Refilled() override;
  void SelectionChanged(FileDataControl list) override;
  void MenusChanged() override;
  void Shown() override;
  void Unloaded(bool focus_main_window) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  template <typename W>
  W* Add(FileDataControl control, QWidget* parent);
  QLabel* AddLabel(FileDataControl control, QWidget* parent);
  void BuildControls();
  QWidget* BuildHead();
  QWidget* BuildListBlock(FileDataControl caption, FileDataControl list,
                          std::vector<std::pair<FileDataControl, int>> headers,
                          FileDataControl decoration);
  QWidget* BuildDependencies();
  QWidget* BuildButtons();
  void ApplyLook();

  FileDetailsModel& model_;
  std::string data_dir_;
  std::array<QWidget*, kFileDataControlCount> widgets_{};
  std::vector<QAction*> actions_;
  std::vector<ColumnHeaders*> headers_;  // in kFileDataLists order, null for none
  QtPlacedWindow place_;
  bool updating_ = false;
};

}  // namespace quillon::gui

// The views of the hypertext viewer `HyperTextForm` and of its options
// dialog `HypertextOptions`: the text drawn with QPainter from the model's
// links in a fixed-pitch font, input forwarded to HypertextModel.
#pragma once

#include <QWidget>
#include <functional>

#include "browse/hypertext_model.h"
#include "browse/hypertext_options_model.h"

class QComboBox;
class QLabel;
class QScrollBar;
class QMenu;

namespace quillon {
class Settings;
}

namespace quillon::gui {

class HypertextSurface;

class HypertextView : public QWidget, public HypertextListener {
 public:
  // options and settings: what the options dialog edits and writes.
  HypertextView(HypertextModel& model, HypertextOptions& options, Settings& settings);
  ~HypertextView() override;

  QComboBox* file_combo() const { return file_list_; }
  QComboBox* proc_combo() const { return proc_list_; }
  QWidget* surface() const;
  QScrollBar* vscroll() const { return vscroll_; }
  // The popup open now, for tests and screenshots; null when none.
  QMenu* open_popup() const { return open_popup_; }

  // HypertextListener
  void Displayed() override;
  void ShowWindow() override;
  void CloseWindow() override;
  void DescriptionChanged() override;
  bool RunListSelect(ListSelectModel& dialog) override;
  void SetClipboard(const std::string& text) override;
  bool RunOptions() override;

  void RightClickAt(int line, int column, QPoint global);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SyncScroll();

  HypertextModel& model_;
  HypertextOptions& options_;
  Settings& settings_;
  QComboBox* file_list_ = nullptr;
  QComboBox* proc_list_ = nullptr;
  HypertextSurface* surface_ = nullptr;
  QScrollBar* vscroll_ = nullptr;
  QScrollBar* hscroll_ = nullptr;
  QLabel* link_descr_ = nullptr;
  QLabel* link_file_ = nullptr;
  QMenu* open_popup_ = nullptr;
  bool updating_ = false;
};

// The options dialog, modal; true when closed with OK (options and the
// settings are then written).
bool RunHypertextOptions(QWidget* parent, HypertextOptions& options, Settings& settings,
                         const std::function<void(QWidget*)>& while_open = nullptr);

}  // namespace quillon::gui

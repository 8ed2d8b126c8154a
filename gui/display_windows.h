// The report display windows: three plain ones (`MsgForm`, a text box) and
// three enhanced ones (`XMessageForm`, a drawn canvas with scroll bars).
// Each shows what the output writer holds for its number.
#pragma once

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

#include "report/output_writer.h"

namespace quillon {
class Settings;
class Ui;
}  // namespace quillon

namespace quillon::gui {

class MsgFormView : public QWidget {
 public:
  MsgFormView(OutputWriter& writer, int n, const Settings& settings);
  // Takes caption, colour, text and visibility from the writer.
  void Refresh();
  void SavePlace();
  QPlainTextEdit* text() { return text_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OutputWriter& writer_;
  int n_;
  const Settings& settings_;
  QPlainTextEdit* text_;
  bool placed_ = false;
};

class EnhancedCanvas : public QWidget {
 public:
  EnhancedCanvas(const OutputWriter& writer, int n, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const OutputWriter& writer_;
  int n_;
};

class XMessageFormView : public QMainWindow {
 public:
  XMessageFormView(OutputWriter& writer, int n, const Settings& settings, Ui& ui);
  void Refresh();
  void SavePlace();
  void Copy();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void SyncScrollBars();
  EnhancedWindow& model() { return writer_.enhanced_window(n_); }

  OutputWriter& writer_;
  int n_;
  const Settings& settings_;
  Ui& ui_;
  EnhancedCanvas* canvas_;
  QScrollBar* v_scroll_;
  QScrollBar* h_scroll_;
  bool placed_ = false;
  bool syncing_ = false;
};

}  // namespace quillon::gui

// Display windows: placing them at the bottom right, painting the enhanced
// store line by line with its fonts, keys and copying.
#include "gui/display_windows.h"

#include <QAction>
#include <algorithm>
#include <utility>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/text.h"
#include "gui/window_places.h"
#include "shell/settings.h"

namespace quillon::gui {

namespace {

// Shows the output writer's numbered windows in two ways: as a read-only text box, and as a canvas
// that paints attributed lines itself. Captions, text, scroll position and visibility belong to
// the writer; a view copies them when its `Refresh` is called and registers no listener, so a
// change in the writer shows only after that call. In the enhanced windows, scroll bars, keys and
// wheel change the model first, and the canvas then repaints from it. The first visible `Refresh`
// places a window, and until then `SavePlace` does nothing.
QColor ToQColor(const Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// "a\r\nb" becomes "a\nb", the form in which the text box returns its contents. With the carriage
// returns left in, the comparison in `MsgFormView::Refresh` would find a difference every time.
QString WindowsLines(const std::string& text) {
  QString q = Q(text);
  q.replace("\r\n", "\n");
  return q;
}

// Bottom-right corner of the screen, then the remembered place if any.
void PlaceAtBottomRight(QWidget* w, WindowId window, bool sizable, const Settings& settings) {
  QtPlacedWindow placed(w, window, sizable);
  PlaceAtBottomRight(placed);
  // Comes second because the default corner, set afterwards, would replace the remembered place.
  RestoreWindowPosition(placed, settings);
}

// All characters share one advance, which the tab stops set in the `MsgFormView` constructor
// depend on.
QFont FixedFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  return font;
}

}  // namespace

// ---- MsgForm

MsgFormView::MsgFormView(OutputWriter& writer, int n, const Settings& settings)
    : writer_(writer), n_(n), settings_(settings), text_(new QPlainTextEdit(this)) {
  setObjectName(Info(WindowId::kMsgForm).name);
  setWindowFlag(Qt::Window);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(text_);
  text_->setObjectName("Text");
  text_->setFont(FixedFont());
  // A text box stops TABs every eight characters: eight advances of a
  // character, not of the font's average width, which can be wider and
  // leaves an eight-letter word one blank short of its column.
  text_->setTabStopDistance(8 * QFontMetricsF(text_->font()).horizontalAdvance(QLatin1Char('x')));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A report to read and copy from, not to edit: the next report replaces it.
  text_->setReadOnly(true);
  // `setReadOnly` sets interaction flags of its own, so this has to follow it. The keyboard flag
  // lets a selection be made without the mouse.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The text box has the focus and sees Escape before this window does, hence the filter.
  text_->installEventFilter(this);
  setAutoFillBackground(true);
  resize(560, 380);
}

void MsgFormView::Refresh() {
  const DisplayWindow& w = writer_.display_window(n_);
  // A window without a caption is named by its number, such as "Display #2".
  setWindowTitle(Q(w.caption.empty() ? "Display #" + std::to_string(n_) : w.caption));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(w.background));
  setPalette(pal);
  QString text = WindowsLines(w.text);
  // `setPlainText` drops the selection and scroll position, so unchanged text is left alone.
  if (text_->toPlainText() != text) text_->setPlainText(text);
  if (w.visible) {
    // Placed on first showing only; later calls leave the window where the user moved it.
    if (!placed_) {
      PlaceAtBottomRight(this, WindowId::kMsgForm, true, settings_);
      placed_ = true;
      ShowPlaced(this, true);
    }
    show();
    raise();
  } else {
    hide();
  }
}

void MsgFormView::SavePlace() {
  // A window that was not shown in this session has only its unplaced default geometry, which must
  // not replace the remembered place.
  if (!placed_) return;
  QtPlacedWindow placed(this, WindowId::kMsgForm, true);
  SaveWindowPosition(placed, settings_);
}

// Escape closes the window in the writer, and `Refresh` then takes the visibility from there.
// Returning true keeps the key from the text box; other events pass through.
bool MsgFormView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    writer_.display_window(n_).Close();
    Refresh();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- XMessageForm

EnhancedCanvas::EnhancedCanvas(const OutputWriter& writer, int n, QWidget* parent)
    : QWidget(parent), writer_(writer), n_(n) {
  setObjectName("Canvas");
  setAutoFillBackground(true);
  QPalette pal = palette();
  // Fixed white, whatever the desktop theme, because `paintEvent` draws in black.
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  // Keys have to reach `XMessageFormView::keyPressEvent`, so the canvas must not take the focus.
  setFocusPolicy(Qt::NoFocus);
}

// Draws from the model's first line until the store ends or the canvas is full. Each line moves
// `y` down by its own spacing, so lines of different sizes do not overlap.
void EnhancedCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Declared outside the loop because size and family carry over: after a line of size 14, a line
  // with size 0 is also drawn at 14. Bold and italic are set anew for each line.
  QFont font("Courier New", 10);
  font.setStyleHint(QFont::TypeWriter);
  p.setFont(font);
  p.setPen(Qt::black);
  const EnhancedDisplayStore& store = writer_.enhanced_store();
  const EnhancedWindow& window = writer_.enhanced_window(n_);
  int32_t count = store.LineCount(n_);
  double y = 0;
  // Lines count from 1, so a first line of 0 or less is raised to 1. A line that starts above the
  // bottom edge is drawn even if it is cut off there.
  for (int32_t i = std::max(1, window.FirstLine()); i <= count && y < height(); ++i) {
    const LineAttributes& a = store.Attributes(n_, i);
    if (a.size > 0) font.setPointSize(a.size);
    QString family = Q(Trim(a.font));
    if (!family.isEmpty()) {
      font.setFamily(family);
      // The hint guides Qt's choice of a substitute when the named family is not installed.
      font.setStyleHint(family.contains("Courier") ? QFont::TypeWriter : QFont::Serif);
    }
    font.setBold(a.bold != 0);
    font.setItalic(a.italic != 0);
    p.setFont(font);
    QFontMetricsF metrics(font);
    const std::string& line = store.Line(n_, i);
    // `substr` throws when the start lies past the end. With first column 40, a line of 12
    // characters starts at 12 and draws as empty.
    size_t from = std::min(window.FirstColumn(), line.size());
    // `drawText` expects the baseline while `y` is the top of the line, so the ascent is added.
    p.drawText(QPointF(2, y + metrics.ascent()), Q(TrimRight(std::string_view(line).substr(from))));
    y += metrics.lineSpacing();
  }
}

XMessageFormView::XMessageFormView(OutputWriter& writer, int n, const Settings& settings,
                                   Ui& ui)
    : writer_(writer), n_(n), settings_(settings), ui_(ui) {
  setObjectName(Info(WindowId::kXMessageForm).name);
  QAction* close = menuBar()->addAction("C&lose");
  close->setObjectName("mClose");
  connect(close, &QAction::triggered, this, [this] {
    model().Close();
    Refresh();
  });
  QAction* copy = menuBar()->addAction("&Copy");
  copy->setObjectName("mCopy");
  connect(copy, &QAction::triggered, this, &XMessageFormView::Copy);

  auto* client = new QWidget(this);
  auto* grid = new QGridLayout(client);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  canvas_ = new EnhancedCanvas(writer_, n_, client);
  v_scroll_ = new QScrollBar(Qt::Vertical, client);
  v_scroll_->setObjectName("vScroll");
  h_scroll_ = new QScrollBar(Qt::Horizontal, client);
  h_scroll_->setObjectName("hScroll");
  grid->addWidget(canvas_, 0, 0);
  grid->addWidget(v_scroll_, 0, 1);
  grid->addWidget(h_scroll_, 1, 0);
  setCentralWidget(client);
  connect(v_scroll_, &QScrollBar::valueChanged, this, [this](int v) {
    // Values set by `SyncScrollBars` come from the model and must not be written back to it.
    if (syncing_) return;
    model().v_value = v;
    canvas_->update();
  });
  connect(h_scroll_, &QScrollBar::valueChanged, this, [this](int v) {
    if (syncing_) return;
    model().h_value = v;
    canvas_->update();
  });
  setFocusPolicy(Qt::StrongFocus);

  // A small screen loses a little of the design size; a larger one gives
  // two thirds of its width and half its height.
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, 1024 by 768 is assumed, which gives a window of 682 by 384.
  QSize s = screen ? screen->size() : QSize(1024, 768);
  if (s.width() <= 640) {
    resize(600 - 100, 400 - 100);
  } else {
    resize(s.width() * 2 / 3, s.height() / 2);
  }
}

// `setRange` clamps the bar's value and signals the change: with the bar at 50 and a new maximum
// of 20, it reports 20. `syncing_` stops that from overwriting the model's value before `setValue`
// reads it. The range has to come first, since `setValue` clamps to it.
void XMessageFormView::SyncScrollBars() {
  syncing_ = true;
  const EnhancedWindow& w = model();
  v_scroll_->setRange(w.v_min, w.v_max);
  v_scroll_->setPageStep(w.v_large_step);
  v_scroll_->setValue(w.v_value);
  h_scroll_->setRange(w.h_min, w.h_max);
  h_scroll_->setPageStep(w.h_large_step);
  h_scroll_->setValue(w.h_value);
  syncing_ = false;
}

void XMessageFormView::Refresh() {
  const EnhancedWindow& w = model();
  setWindowTitle(Q(w.caption));
  SyncScrollBars();
  canvas_->update();
  if (w.visible) {
    if (!placed_) {
      PlaceAtBottomRight(this, WindowId::kXMessageForm, true, settings_);
      placed_ = true;
      ShowPlaced(this, true);
    }
    show();
    raise();
  } else {
    hide();
  }
}

void XMessageFormView::SavePlace() {
  if (!placed_) return;
  QtPlacedWindow placed(this, WindowId::kXMessageForm, true);
  SaveWindowPosition(placed, settings_);
}

// Reached from the menu and from `keyPressEvent` when the model answers `kCopy`.
void XMessageFormView::Copy() { CopyEnhancedWindow(writer_.enhanced_store(), n_, ui_); }

// Translates Qt keys for the model and redraws according to its answer. The letter C is passed on
// without Ctrl too; the modifier goes along and the model decides. Unlisted keys go to the base
// class.
void XMessageFormView::keyPressEvent(QKeyEvent* event) {
  static const std::pair<int, EnhancedKey> kKeys[] = {
      {Qt::Key_Left, EnhancedKey::kLeft},        {Qt::Key_Right, EnhancedKey::kRight},
      {Qt::Key_Up, EnhancedKey::kUp},            {Qt::Key_Down, EnhancedKey::kDown},
      {Qt::Key_Home, EnhancedKey::kHome},        {Qt::Key_End, EnhancedKey::kEnd},
      {Qt::Key_PageUp, EnhancedKey::kPageUp},    {Qt::Key_PageDown, EnhancedKey::kPageDown},
      {Qt::Key_C, EnhancedKey::kLetterC},        {Qt::Key_Insert, EnhancedKey::kInsert},
      {Qt::Key_Escape, EnhancedKey::kEscape},
  };
  auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                          [&](const auto& k) { return k.first == event->key(); });
  if (key == std::end(kKeys)) return QMainWindow::keyPressEvent(event);
  switch (model().HandleKey(key->second, event->modifiers() & Qt::ControlModifier)) {
    case EnhancedKeyResult::kScrolled:
      SyncScrollBars();
      canvas_->update();
      break;
    case EnhancedKeyResult::kCopy:
      Copy();
      break;
    case EnhancedKeyResult::kClosed:
      Refresh();
      break;
    case EnhancedKeyResult::kNothing:
      break;
  }
}

void XMessageFormView::wheelEvent(QWheelEvent* event) {
  // Qt reports eighths of a degree, usually 120 for a notch, positive when turned away from the
  // user. The value goes on unscaled, and the bars then follow the model.
  model().Wheel(event->angleDelta().y());
  SyncScrollBars();
  canvas_->update();
}

}  // namespace quillon::gui

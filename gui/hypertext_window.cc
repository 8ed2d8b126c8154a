// The hypertext viewer and its options dialog over their models.
#include "gui/hypertext_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/find_dialog.h"
#include "gui/text.h"
#include "gui/window_places.h"

namespace quillon::gui {

namespace {

// QBColorRgb packs the colour as 0xRRGGBB, so 0xFF8000 comes out as QColor(255, 128, 0).
QColor Rgb(int qbcolor) {
  const uint32_t rgb = QBColorRgb(qbcolor);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// HypertextSurface turns pixels into columns by dividing by a single character width, which works
// only with a fixed-pitch font. The options sample uses the same font, so it looks like the
// viewer.
QFont FixedFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(10);
  return font;
}

// One piece of text in a colour, underlined or struck out as asked.
int DrawPiece(QPainter& p, int x, int y, const QString& text, int color, bool underline,
              bool strike) {
  // Both attributes are set on every call, because the font stays on the painter and an underline
  // would otherwise run on into the next piece.
  QFont font = p.font();
  font.setUnderline(underline);
  font.setStrikeOut(strike);
  p.setFont(font);
  p.setPen(Rgb(color));
  p.drawText(x, y, text);
  // The advance counts trailing blanks too, so the caller can pass the result as the x of the next
  // piece.
  return x + p.fontMetrics().horizontalAdvance(text);
}

}  // namespace

// The drawing surface: reads the procedure's lines from the model on every
// paint and draws only those on screen.
class HypertextSurface : public QWidget {
 public:
  // The surface keeps only a reference to the model and no text of its own, so the model must
  // outlive it.
  explicit HypertextSurface(HypertextModel& model) : model_(model) {
    setObjectName("HyperText");
    setFont(FixedFont());
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not follow the links.
    setMouseTracking(true);
    // Qt fills the widget with the Window colour before each paint. paintEvent relies on this and
    // does not erase anything itself.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFocusPolicy(Qt::NoFocus);
  }
  // Set by HypertextView after construction; until then a right click does nothing. It takes the
  // line and column, both from 1, and the global position for the menu.
  std::function<void(int, int, QPoint)> right_click;
  int CharWidth() const { return fontMetrics().horizontalAdvance('W'); }
  int CharHeight() const { return fontMetrics().height(); }
  // Only whole lines count. The minimum of 1 keeps the page step usable when the window is lower
  // than one line.
  int VisibleLines() const { return std::max(1, height() / CharHeight()); }
  // Text position (from 1) under a point.
  std::pair<int, int> At(QPoint pt) const {
    return {pt.y() / CharHeight() + model_.VScroll() + 1,
            pt.x() / CharWidth() + model_.HScroll() + 1};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    const int w = CharWidth(), h = CharHeight(), ascent = fontMetrics().ascent();
    // Scrolled text starts left of the widget and the painter cuts it off: 8-pixel characters and
    // HScroll 5 give x0 = -40.
    const int x0 = -w * model_.HScroll();
    const int first = model_.VScroll() + 1;
    // The extra line covers one that is partly visible at the bottom edge.
    const int last = first + height() / h + 1;
    const std::vector<HyperLink>& links = model_.Links();
    // The index into the links moves forward together with the lines, in a single pass. This needs
    // the links sorted by line and then by column, and the lines delivered in rising order.
    size_t next = 0;
    model_.ReadLines([&](int32_t number, std::string_view line) {
      while (next < links.size() && links[next].line < number) ++next;
      if (number < first) return true;
      // Returning false ends the reading below the screen; lines above it return true and are
      // passed over without drawing.
      if (number > last) return false;
      // drawText places text by its baseline, so the ascent is added to the top of the row.
      const int y = (number - first) * h + ascent;
      const int normal = model_.NormalColor();
      int x = x0;
      size_t at = 0;
      for (; next < links.size() && links[next].line == number; ++next) {
        const HyperLink& l = links[next];
        // Link columns count from 1 and string offsets from 0: column 5 starts at offset 4.
        const size_t start = static_cast<size_t>(l.column - 1);
        // A link that begins inside the one just drawn, or past the end of the line, is skipped.
        // Otherwise start - at would wrap round as an unsigned number, or the substr at the end
        // would throw.
        if (start < at || start > line.size()) continue;
        x = DrawPiece(p, x, y, Q(line.substr(at, start - at)), normal, false, false);
        x = DrawPiece(p, x, y, Q(l.token), l.color, l.underline, l.strike_out);
        // The offset moves by l.length while x has moved by the width of l.token. The two must
        // agree, or the text drawn after the link no longer lies where At looks for it.
        at = start + static_cast<size_t>(l.length);
      }
      if (at < line.size()) DrawPiece(p, x, y, Q(line.substr(at)), normal, false, false);
      return true;
    });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    auto [line, column] = At(e->pos());
    setCursor(model_.PointerAt(line, column) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  // No move event comes once the pointer is outside, so the model has to be told separately.
  void leaveEvent(QEvent*) override { model_.PointerLeft(); }
  void mousePressEvent(QMouseEvent* e) override {
    auto [line, column] = At(e->pos());
    if (e->button() == Qt::LeftButton) {
      model_.LeftClick(line, column);
    } else if (e->button() == Qt::RightButton && right_click) {
      right_click(line, column, e->globalPosition().toPoint());
    }
  }

 private:
  HypertextModel& model_;
};

// The view keeps references to all three arguments, so they must outlive it. Menus, buttons and
// combo boxes only call the model; changes to the screen come back through the HypertextListener
// methods.
HypertextView::HypertextView(HypertextModel& model, HypertextOptions& options,
                             Settings& settings)
    : model_(model), options_(options), settings_(settings) {
  setObjectName(Info(WindowId::kHyperTextForm).name);
  setWindowFlag(Qt::Window);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QMenu* view = bar->addMenu("&View");
  view->addAction("&Find...", QKeySequence("Ctrl+F"), [this] { model_.Find(); });
  view->addAction("&Options...", [this] { model_.Options(); });
  view->addSeparator();
  view->addAction("Go &back", [this] { model_.Back(); });
  view->addAction("&Called by procedures List", [this] { model_.CalledBy(); });
  view->addSeparator();
  view->addAction("&Procedure details", [this] { model_.ShowDetails(); });
  view->addSeparator();
  view->addAction("&Close", [this] { model_.Close(); });
  QMenu* edit = bar->addMenu("&Edit");
  edit->addAction("&Copy", QKeySequence("Ctrl+C"), [this] { model_.Copy(); });

  auto* top = new QHBoxLayout;
  file_list_ = new QComboBox(this);
  file_list_->setObjectName("FileList");
  proc_list_ = new QComboBox(this);
  proc_list_->setObjectName("ProcList");
  proc_list_->setMinimumContentsLength(30);
  auto* back = new QPushButton("&Back", this);
  back->setObjectName("Back");
  auto* called = new QPushButton("&Called by...", this);
  called->setObjectName("CalledByButton");
  top->addWidget(file_list_);
  top->addWidget(proc_list_, 1);
  top->addWidget(back);
  top->addWidget(called);
  layout->addLayout(top);
  connect(back, &QPushButton::clicked, this, [this] { model_.Back(); });
  connect(called, &QPushButton::clicked, this, [this] { model_.CalledBy(); });
  // activated fires only when the user picks a row. Filling the lists in Displayed therefore does
  // not send a choice back to the model.
  connect(file_list_, &QComboBox::activated, this, [this](int row) { model_.FileChosen(row); });
  connect(proc_list_, &QComboBox::activated, this, [this](int row) { model_.ProcChosen(row); });

  auto* grid = new QGridLayout;
  // Created without a parent; the window adopts it when the grid joins the main layout below.
  surface_ = new HypertextSurface(model_);
  vscroll_ = new QScrollBar(Qt::Vertical, this);
  vscroll_->setObjectName("VScroll");
  hscroll_ = new QScrollBar(Qt::Horizontal, this);
  hscroll_->setObjectName("HScroll");
  hscroll_->setRange(0, HypertextModel::kHScrollMax);
  hscroll_->setPageStep(HypertextModel::kHScrollLargeStep);
  grid->addWidget(surface_, 0, 0);
  grid->addWidget(vscroll_, 0, 1);
  grid->addWidget(hscroll_, 1, 0);
  layout->addLayout(grid, 1);
  auto scrolled = [this] {
    // Setting the bars from code fires valueChanged too. If the model moved to 40 down and 12
    // across, setting the vertical bar first would write back 40 and the old horizontal value, and
    // the 12 would be lost.
    if (updating_) return;
    model_.SetScroll(vscroll_->value(), hscroll_->value());
    surface_->update();
  };
  connect(vscroll_, &QScrollBar::valueChanged, this, scrolled);
  connect(hscroll_, &QScrollBar::valueChanged, this, scrolled);
  surface_->right_click = [this](int line, int column, QPoint global) {
    RightClickAt(line, column, global);
  };

  auto* bottom = new QHBoxLayout;
  link_descr_ = new QLabel(this);
  link_descr_->setObjectName("LinkDescr");
  link_file_ = new QLabel(this);
  link_file_->setObjectName("LinkFile");
  auto* hint = new QLabel(kHypertextHint, this);
  hint->setObjectName("Hint");
  bottom->addWidget(link_descr_, 3);
  bottom->addWidget(link_file_, 2);
  bottom->addWidget(hint);
  layout->addLayout(bottom);
  vscroll_->setFocus();
  resize(760, 520);
  // Registered last, because the callbacks use the widgets created above.
  model_.SetListener(this);
}

// The model outlives the view and must not call a listener that is gone.
HypertextView::~HypertextView() { model_.SetListener(nullptr); }

// Defined here because the conversion to QWidget* needs the full class, which the header only
// declares.
QWidget* HypertextView::surface() const { return surface_; }

// Brings the scroll bars in line with the model. The range is set before the values because a
// scroll bar clamps its value to the range it has at that moment.
void HypertextView::SyncScroll() {
  updating_ = true;
  vscroll_->setRange(0, std::max(0, model_.LineCount()));
  vscroll_->setPageStep(surface_->VisibleLines());
  const int32_t top = model_.TakePendingTopLine();
  // A pending top line goes into the model first, so the setValue calls below pick it up; 0 or
  // less means none is waiting.
  if (top > 0) model_.SetScroll(top, model_.HScroll());
  vscroll_->setValue(model_.VScroll());
  hscroll_->setValue(model_.HScroll());
  updating_ = false;
}

// Rebuilds everything shown from the model: caption, both lists, scroll bars, link description and
// text.
void HypertextView::Displayed() {
  updating_ = true;
  setWindowTitle(Q(model_.Caption()));
  file_list_->clear();
  for (const ListItem& item : model_.FileList().items) file_list_->addItem(Q(item.text));
  file_list_->setCurrentIndex(model_.FileList().selection);
  proc_list_->clear();
  for (const ListItem& item : model_.ProcList().items) proc_list_->addItem(Q(item.text));
  proc_list_->setCurrentIndex(model_.ProcList().selection);
  // Cleared before SyncScroll, which raises and drops the same flag itself; the flag does not
  // nest.
  updating_ = false;
  SyncScroll();
  DescriptionChanged();
  surface_->update();
}

void HypertextView::ShowWindow() {
  ShowPlaced(this, true);
  raise();
  activateWindow();
  vscroll_->setFocus();
}

// The window is only hidden, so the view and its widgets are there for the next ShowWindow.
void HypertextView::CloseWindow() { hide(); }

void HypertextView::DescriptionChanged() {
  link_descr_->setText(Q(model_.LinkDescr()));
  link_file_->setText(Q(model_.LinkFile()));
}

bool HypertextView::RunListSelect(ListSelectModel& dialog) {
  // The gui:: is needed because the member of the same name hides the free function. Focus returns
  // to the scroll bar after the dialog.
  const bool ok = gui::RunListSelect(this, dialog);
  vscroll_->setFocus();
  return ok;
}

void HypertextView::SetClipboard(const std::string& text) {
  QApplication::clipboard()->setText(Q(text));
}

bool HypertextView::RunOptions() { return RunHypertextOptions(this, options_, settings_); }

// Asks the model which menu fits the position, shows it and hands the choice back. No popup means
// there is nothing to show there.
void HypertextView::RightClickAt(int line, int column, QPoint global) {
  std::optional<HypertextPopup> popup = model_.RightClick(line, column);
  if (!popup) return;
  QMenu menu(this);
  menu.setObjectName(popup->procedure_menu ? "mProcPopup" : "mIdentPopup");
  for (size_t i = 0; i < popup->items.size(); ++i) {
    const PopupItem& item = popup->items[i];
    if (item.caption == "-") {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(Q(item.caption));
    // The index counts separators as well, so it stays valid for popup->items: in "A", "-", "B"
    // the last entry carries 2.
    a->setData(static_cast<int>(i));
    if (item.is_default) menu.setDefaultAction(a);
  }
  // The menu lives on the stack, so the pointer is good only while exec runs and is cleared before
  // the choice is acted on.
  open_popup_ = &menu;
  QAction* chosen = menu.exec(global);
  open_popup_ = nullptr;
  // exec returns null when the menu is dismissed without a choice.
  if (chosen) model_.ChoosePopupItem(*popup, chosen->data().toInt());
  vscroll_->setFocus();
}

// Translates keys into HypertextKey values for the model. Alt is tested before Ctrl, so
// Ctrl+Alt+Down counts as Alt+Down; Shift is not looked at.
void HypertextView::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers();
  std::optional<HypertextKey> key;
  const int k = event->key();
  if (mods & Qt::AltModifier) {
    if (k == Qt::Key_Down) key = HypertextKey::kAltDown;
    if (k == Qt::Key_Up) key = HypertextKey::kAltUp;
  } else if (mods & Qt::ControlModifier) {
    if (k == Qt::Key_PageDown) key = HypertextKey::kCtrlPageDown;
    if (k == Qt::Key_PageUp) key = HypertextKey::kCtrlPageUp;
    if (k == Qt::Key_Insert || k == Qt::Key_C) key = HypertextKey::kCopy;
    if (k == Qt::Key_F) key = HypertextKey::kFind;
  } else {
    if (k == Qt::Key_Left) key = HypertextKey::kLeft;
    if (k == Qt::Key_Right) key = HypertextKey::kRight;
    if (k == Qt::Key_Escape) key = HypertextKey::kEscape;
  }
  if (!key) return QWidget::keyPressEvent(event);
  model_.Key(*key);
  // The key may have moved the model's scroll position. The bars follow under the updating_ guard,
  // which also keeps them from repainting the surface, so that is done here.
  SyncScroll();
  surface_->update();
  event->accept();
}

void HypertextView::closeEvent(QCloseEvent* event) {
  model_.Close();
  event->accept();
}

// ---- the options dialog

namespace {

// Sixteen colours as two rows of eight cells, 24 pixels each. The chosen one is read from the
// model at every paint, so a repaint is enough after a change.
class Palette : public QWidget {
 public:
  explicit Palette(HypertextOptionsModel& model) : model_(model) {
    setObjectName("ForeColorList");
    setFixedSize(8 * 24, 2 * 24);
  }
  std::function<void()> changed;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (int i = 0; i < 16; ++i) {
      QRect cell((i % 8) * 24, (i / 8) * 24, 24, 24);
      p.fillRect(cell, Rgb(i));
      if (i == model_.Element().Color) {
        // A frame that stands out against the cell's own colour.
        p.setPen(QPen(i == 0 || i == 1 || i == 4 || i == 8 ? Qt::white : Qt::black, 2));
        // The inset keeps the 2-pixel frame inside its own cell.
        p.drawRect(cell.adjusted(2, 2, -2, -2));
      }
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    const int c = e->pos().x() / 24, r = e->pos().y() / 24;
    if (c < 0 || c > 7 || r < 0 || r > 1) return;
    // The reverse of the cell layout in paintEvent: a click at (60, 30) gives column 2, row 1 and
    // so colour 10.
    model_.ChooseColor(r * 8 + c);
    if (changed) changed();
  }

 private:
  HypertextOptionsModel& model_;
};

class Sample : public QWidget {
 public:
  explicit Sample(HypertextOptionsModel& model) : model_(model) {
    setObjectName("SamplePic");
    setFont(FixedFont());
    // Room for eleven lines, with 4 pixels above and below; paintEvent starts 4 pixels down.
    setMinimumSize(360, fontMetrics().height() * 11 + 8);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    const int h = fontMetrics().height();
    int y = fontMetrics().ascent() + 4;
    for (const SampleLine& line : model_.Sample()) {
      int x = 6;
      for (const SamplePiece& piece : line) {
        // Colours come from the working copy, so the sample shows edits before they are accepted.
        // Underlining belongs to the element, but striking out is decided for each piece.
        const HypertextElement& e = model_.Working().elements[static_cast<size_t>(piece.element)];
        x = DrawPiece(p, x, y, Q(piece.text), e.Color, e.Underline != 0, piece.strike_out);
      }
      y += h;
    }
  }

 private:
  HypertextOptionsModel& model_;
};

}  // namespace

// All edits go to a model built from options; options and settings are touched only by Accept
// after OK. while_open, if given, is called once with the finished dialog, just before it starts
// its modal loop.
bool RunHypertextOptions(QWidget* parent, HypertextOptions& options, Settings& settings,
                         const std::function<void(QWidget*)>& while_open) {
  HypertextOptionsModel model(options);
  QDialog dialog(parent);
  dialog.setObjectName("HypertextOptions");
  dialog.setWindowTitle("Hypertext options");
  auto* grid = new QGridLayout(&dialog);
  auto* label = new QLabel("&Text type", &dialog);
  auto* types = new QListWidget(&dialog);
  types->setObjectName("TypeList");
  // Rows follow the order of kHypertextElementNames, and the row number is passed to Select as it
  // is.
  for (const char* name : kHypertextElementNames) types->addItem(name);
  label->setBuddy(types);
  auto* palette = new Palette(model);
  auto* underlined = new QCheckBox("&Underlined", &dialog);
  underlined->setObjectName("Underlined");
  auto* strike = new QCheckBox("&Strike out dead variables and constants", &dialog);
  strike->setObjectName("StrikeOut");
  strike->setChecked(options.StrikeOutDead);
  auto* sample_label = new QLabel("Sample", &dialog);
  sample_label->setObjectName("SampleLabel");
  sample_label->setFont(FixedFont());
  auto* sample = new Sample(model);
  auto* to_default = new QPushButton("&Default", &dialog);
  auto* normalize = new QPushButton("&Normalize", &dialog);
  auto* ok = new QPushButton("&OK", &dialog);
  auto* cancel = new QPushButton("Cancel", &dialog);
  ok->setDefault(true);
  to_default->setObjectName("ToDefault");
  normalize->setObjectName("Normalize");
  ok->setObjectName("OK");
  cancel->setObjectName("Cancel");
  grid->addWidget(label, 0, 0);
  grid->addWidget(types, 1, 0, 4, 1);
  grid->addWidget(palette, 1, 1);
  grid->addWidget(underlined, 2, 1);
  grid->addWidget(sample_label, 3, 1);
  grid->addWidget(strike, 5, 0, 1, 2);
  grid->addWidget(sample, 6, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {to_default, normalize, ok, cancel}) buttons->addWidget(b);
  grid->addLayout(buttons, 7, 0, 1, 2);

  // Reloads the controls from the model after each edit. It captures locals by reference, which
  // holds because the dialog ends before this function returns.
  auto refresh = [&] {
    const HypertextElement& e = model.Element();
    underlined->setEnabled(model.UnderlineEnabled());
    // setChecked does not emit clicked, so this does not run the handler below again.
    underlined->setChecked(e.Underline != 0);
    QPalette pal = sample_label->palette();
    pal.setColor(QPalette::WindowText, Rgb(e.Color));
    sample_label->setPalette(pal);
    QFont f = sample_label->font();
    f.setUnderline(e.Underline != 0);
    sample_label->setFont(f);
    palette->update();
    sample->update();
  };
  palette->changed = refresh;
  QObject::connect(types, &QListWidget::currentRowChanged, &dialog, [&](int row) {
    model.Select(row);
    refresh();
  });
  QObject::connect(underlined, &QCheckBox::clicked, &dialog, [&](bool on) {
    model.SetUnderline(on);
    refresh();
  });
  QObject::connect(strike, &QCheckBox::clicked, &dialog, [&](bool on) {
    model.SetStrikeOut(on);
    refresh();
  });
  QObject::connect(to_default, &QPushButton::clicked, &dialog, [&] {
    model.ToDefault();
    refresh();
  });
  QObject::connect(normalize, &QPushButton::clicked, &dialog, [&] {
    model.Normalize();
    refresh();
  });
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // Selecting the first row fires currentRowChanged, which gives the model its first element.
  types->setCurrentRow(0);
  refresh();
  if (while_open) while_open(&dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  model.Accept(options, settings);
  return true;
}

}  // namespace quillon::gui

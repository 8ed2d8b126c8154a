// Lines at a print position, page breaks when the page is full.
#include "gui/qt_printer.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPrinterInfo>

#include "gui/text.h"

namespace quillon::gui {

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {
  font_ = QFont("Courier New", 9);
  font_.setStyleHint(QFont::TypeWriter);
  // Without a printer on the machine the pages go to a PDF file.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    QByteArray target = qgetenv("QUILLON_PRINT_PDF");
    printer_.setOutputFileName(target.isEmpty() ? QDir::home().filePath("quillon-print.pdf")
                                                : QString::fromLocal8Bit(target));
  }
}

bool QtPrinter::SetFontName(const std::string& name) {
  if (name.empty()) return false;
  font_.setFamily(Q(name));
  if (painter_) painter_->setFont(font_);
  return true;
}

bool QtPrinter::SetFontSize(float points) {
  if (points <= 0 || points > 400) return false;
  font_.setPointSizeF(points);
  if (painter_) painter_->setFont(font_);
  return true;
}

bool QtPrinter::SetFontBold(bool on) {
  font_.setBold(on);
  if (painter_) painter_->setFont(font_);
  return true;
}

bool QtPrinter::SetFontItalic(bool on) {
  font_.setItalic(on);
  if (painter_) painter_->setFont(font_);
  return true;
}

bool QtPrinter::Begin() {
  if (painter_) return true;
  if (failed_) return false;
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) {
    painter_.reset();
    failed_ = true;  // until EndDoc: one failure per document, not per line
    return false;
  }
  painter_->setFont(font_);
  x_ = y_ = 0;
  line_height_ = 0;
  return true;
}

double QtPrinter::LineHeight() const { return QFontMetricsF(font_, &printer_).lineSpacing(); }

double QtPrinter::PrintableWidth() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
}

void QtPrinter::Print(std::string_view text, bool end_line) {
  if (!Begin()) return;
  QFontMetricsF metrics(font_, &printer_);
  line_height_ = std::max(line_height_, metrics.lineSpacing());
  double page_height = printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
  if (y_ + line_height_ > page_height && y_ > 0) NewPage();
  QString q = Q(text);
  painter_->drawText(QPointF(x_, y_ + metrics.ascent()), q);
  x_ += metrics.horizontalAdvance(q);
  if (end_line) {
    y_ += line_height_ > 0 ? line_height_ : LineHeight();
    x_ = 0;
    line_height_ = 0;
  }
}

void QtPrinter::NewPage() {
  if (!Begin()) return;
  printer_.newPage();
  x_ = y_ = 0;
}

void QtPrinter::EndDoc() {
  if (painter_) painter_->end();
  painter_.reset();
  failed_ = false;
  x_ = y_ = 0;
}

}  // namespace quillon::gui

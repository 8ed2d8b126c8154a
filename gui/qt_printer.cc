// Lines at a print position inside the page's margins, page breaks when the
// page is full.
#include "gui/qt_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>

#include "gui/text.h"

namespace quillon::gui {

namespace {

// The first of quillon-report.pdf, quillon-report-2.pdf, ... in the user's
// documents folder (else the home folder) that does not exist yet.
QString FreshPdfName() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::homePath();
  QString name = QDir(dir).filePath("quillon-report.pdf");
  for (int n = 2; QFileInfo::exists(name) && n < 100000; ++n) {
    name = QDir(dir).filePath(QString("quillon-report-%1.pdf").arg(n));
  }
  return name;
}

}  // namespace

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {
  font_ = QFont("Courier New", 9);
  font_.setStyleHint(QFont::TypeWriter);
  printer_.setPageMargins(QMarginsF(kPageMarginLeftMm, kPageMarginOtherMm, kPageMarginOtherMm,
                                    kPageMarginOtherMm),
                          QPageLayout::Millimeter);
  // Without a printer on the machine the pages go to a PDF file: the one
  // $QUILLON_PRINT_PDF names, else a new one for every document.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    QByteArray target = qgetenv("QUILLON_PRINT_PDF");
    if (target.isEmpty()) {
      own_file_ = FreshPdfName();
      printer_.setOutputFileName(own_file_);
    } else {
      printer_.setOutputFileName(QString::fromLocal8Bit(target));
    }
  }
}

// A printer set up with narrower margins (or none, as a PDF file has) would
// print to the edge of the paper.
void QtPrinter::EnsureMargins() {
  QMarginsF m = printer_.pageLayout().margins(QPageLayout::Millimeter);
  QMarginsF wanted(std::max(m.left(), kPageMarginLeftMm), std::max(m.top(), kPageMarginOtherMm),
                   std::max(m.right(), kPageMarginOtherMm),
                   std::max(m.bottom(), kPageMarginOtherMm));
  if (wanted != m) printer_.setPageMargins(wanted, QPageLayout::Millimeter);
}

void QtPrinter::SetUpChosen() {
  if (printer_.outputFormat() != QPrinter::PdfFormat || printer_.outputFileName() != own_file_) {
    own_file_.clear();
  }
}

PrintedDocument QtPrinter::Target() const {
  PrintedDocument document;
  document.to_file = printer_.outputFormat() == QPrinter::PdfFormat;
  document.place = From(document.to_file ? printer_.outputFileName() : printer_.printerName());
  if (document.place.empty()) document.place = document.to_file ? "a PDF file" : "the printer";
  document.failed = failed_;
  return document;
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
  if (!own_file_.isEmpty() && printer_.outputFormat() == QPrinter::PdfFormat &&
      printer_.outputFileName() == own_file_) {
    own_file_ = FreshPdfName();
    printer_.setOutputFileName(own_file_);
  }
  EnsureMargins();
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

PrintedDocument QtPrinter::EndDoc() {
  if (painter_ && !painter_->end()) failed_ = true;
  painter_.reset();
  PrintedDocument document = Target();
  failed_ = false;
  x_ = y_ = 0;
  return document;
}

}  // namespace quillon::gui

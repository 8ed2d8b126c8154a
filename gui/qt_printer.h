// The printer of the output writer over Qt print support: a real printer or
// a PDF file. A document begins with the first line printed and ends with
// EndDoc, which says where it went.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <memory>

#include "report/printer.h"

namespace quillon::gui {

class QtPrinter : public Printer {
 public:
  QtPrinter();
  QPrinter& qprinter() { return printer_; }
  // The printer set-up dialog was left with OK: a printer or a file chosen
  // there stands from now on.
  void SetUpChosen();

  bool SetFontName(const std::string& name) override;
  bool SetFontSize(float points) override;
  bool SetFontBold(bool on) override;
  bool SetFontItalic(bool on) override;
  float FontSize() const override { return static_cast<float>(font_.pointSizeF()); }
  void Print(std::string_view text, bool end_line) override;
  double CurrentX() const override { return x_; }
  void SetCurrentX(double x) override { x_ = x; }
  double PrintableWidth() const override;
  void NewPage() override;
  PrintedDocument EndDoc() override;

 private:
  bool Begin();
  double LineHeight() const;
  void EnsureMargins();
  PrintedDocument Target() const;

  QPrinter printer_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
  // The PDF file this printer named itself, while nobody chose another: each
  // document then gets a file of its own instead of overwriting the last.
  QString own_file_;
  double x_ = 0, y_ = 0;
  double line_height_ = 0;  // tallest font of the line being printed
  bool failed_ = false;
};

}  // namespace quillon::gui

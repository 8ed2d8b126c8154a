// The printer as the output writer sees it: a font, lines printed at a
// horizontal print position, pages. The desktop program drives a real printer
// (or a PDF file); tests use RecordingPrinter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The printer font of the settings file's "Printer" section.
struct PrinterFont {
  std::string FontName = "Courier New";
  float FontSize = 9;
  bool FontBold = false;
  bool FontItalic = false;
  bool operator==(const PrinterFont&) const = default;
};

// What the printer font dialog answered with OK: the font it opened on and
// the font chosen.
struct PrinterFontAnswer {
  PrinterFont shown;
  PrinterFont chosen;
};

// The installed family the printer font dialog opens on for the printer
// font `wanted`, out of the families that dialog lists. A font dialog lists
// installed families only, and the printer font of the settings ("Courier
// New") is often not one of them: then the family that really draws it
// (`drawn_by`), else the nearest kind of family, else the first listed.
// Families compare without case and without a "[foundry]" suffix.
std::string PrinterFontStandIn(const std::string& wanted, const std::string& drawn_by,
                               const std::vector<std::string>& listed);

// Where a document went once it was released: a printer or a PDF file.
struct PrintedDocument {
  bool to_file = false;  // a PDF file rather than a printer
  std::string place;     // the printer's name or the file's path
  bool failed = false;   // the printer or the file could not be opened
};

// The margins of a printed page, in millimetres: at least these on every
// side, so that a report survives a printer's unprintable edge and a binder.
inline constexpr double kPageMarginLeftMm = 20;
inline constexpr double kPageMarginOtherMm = 15;

// Positions and widths are in the printer's own units; only their ratio
// matters to the writer (the middle of the printable width).
class Printer {
 public:
  virtual ~Printer() = default;
  // Each returns false when the printer rejects the value; the writer
  // ignores such failures.
  virtual bool SetFontName(const std::string& name) = 0;
  virtual bool SetFontSize(float points) = 0;
  virtual bool SetFontBold(bool on) = 0;
  virtual bool SetFontItalic(bool on) = 0;
  virtual float FontSize() const = 0;
  // Prints text at the print position; with end_line the position then moves
  // to the left margin of the next line.
  virtual void Print(std::string_view text, bool end_line) = 0;
  virtual double CurrentX() const = 0;
  virtual void SetCurrentX(double x) = 0;
  virtual double PrintableWidth() const = 0;
  virtual void NewPage() = 0;
  // Releases the document to the spooler and says where it went.
  virtual PrintedDocument EndDoc() = 0;
};

// Records what was printed. Every character is one unit wide, so the print
// position is the column.
class RecordingPrinter : public Printer {
 public:
  struct Line {
    std::string text;
    bool bold = false;
    bool italic = false;
    float size = 0;
    std::string font;
    int page = 1;
  };

  explicit RecordingPrinter(double width = 80) : width_(width) {}

  std::vector<Line> lines;  // finished lines
  int pages_ended = 0;      // EndDoc calls
  int new_pages = 0;
  bool reject_fonts = false;  // makes every font setter fail

  bool SetFontName(const std::string& name) override;
  bool SetFontSize(float points) override;
  bool SetFontBold(bool on) override;
  bool SetFontItalic(bool on) override;
  float FontSize() const override { return size_; }
  void Print(std::string_view text, bool end_line) override;
  double CurrentX() const override { return static_cast<double>(current_.text.size()); }
  void SetCurrentX(double x) override;
  double PrintableWidth() const override { return width_; }
  void NewPage() override;
  PrintedDocument EndDoc() override;

  bool bold() const { return bold_; }
  bool italic() const { return italic_; }
  const std::string& font() const { return font_; }

 private:
  double width_;
  std::string font_ = "Arial";
  float size_ = 10;
  bool bold_ = false, italic_ = false;
  int page_ = 1;
  Line current_;
  bool line_open_ = false;
};

}  // namespace quillon

// The recording printer of the tests.
#include "report/printer.h"

namespace quillon {

bool RecordingPrinter::SetFontName(const std::string& name) {
  if (reject_fonts) return false;
  font_ = name;
  return true;
}

bool RecordingPrinter::SetFontSize(float points) {
  if (reject_fonts) return false;
  size_ = points;
  return true;
}

bool RecordingPrinter::SetFontBold(bool on) {
  if (reject_fonts) return false;
  bold_ = on;
  return true;
}

bool RecordingPrinter::SetFontItalic(bool on) {
  if (reject_fonts) return false;
  italic_ = on;
  return true;
}

void RecordingPrinter::Print(std::string_view text, bool end_line) {
  if (!line_open_) {
    current_.bold = bold_;
    current_.italic = italic_;
    current_.size = size_;
    current_.font = font_;
    current_.page = page_;
    line_open_ = true;
  }
  current_.text.append(text);
  if (end_line) {
    lines.push_back(current_);
    current_ = Line{};
    line_open_ = false;
  }
}

void RecordingPrinter::SetCurrentX(double x) {
  size_t column = x < 0 ? 0 : static_cast<size_t>(x);
  if (column < current_.text.size()) {
    current_.text.resize(column);
  } else if (column > current_.text.size()) {
    Print(std::string(column - current_.text.size(), ' '), false);
  }
}

void RecordingPrinter::NewPage() {
  if (line_open_) Print("", true);
  ++page_;
  ++new_pages;
}

void RecordingPrinter::EndDoc() {
  if (line_open_) Print("", true);
  ++pages_ended;
  page_ = 1;
}

}  // namespace quillon

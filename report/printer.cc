// The recording printer of the tests.
#include "report/printer.h"

#include "platform/codepage.h"

namespace quillon {

namespace {

// "Nimbus Mono PS [urw]" names the family "nimbus mono ps".
std::string FamilyKey(std::string_view family) {
  // The key ends before the first " [", and is then trimmed and lower-cased, so "Courier New
  // [Monotype]" and "courier new " both become "courier new".
  size_t bracket = family.find(" [");
  if (bracket != std::string_view::npos) family = family.substr(0, bracket);
  return ToLower1252(Trim(family));
}

}  // namespace

std::string PrinterFontStandIn(const std::string& wanted, const std::string& drawn_by,
                               const std::vector<std::string>& listed) {
  if (listed.empty()) return wanted;
  for (const std::string& key : {FamilyKey(wanted), FamilyKey(drawn_by)}) {
    // An empty `drawn_by` gives an empty key. It is skipped so that it cannot match a listed
    // family whose own key is empty.
    if (key.empty()) continue;
    for (const std::string& family : listed) {
      if (FamilyKey(family) == key) return family;
    }
  }
  // Courier's own kind first: the metric twins of Courier New, then any
  // monospaced family by its name.
  for (const char* kind : {"courier", "liberation mono", "nimbus mono", "cousine", "mono"}) {
    // The kinds form the outer loop, so their order outranks the order of the list: with
    // "Monospace" listed before "Nimbus Mono PS [urw]", "nimbus mono" is tried before "mono" and
    // Nimbus wins.
    for (const std::string& family : listed) {
      if (FamilyKey(family).find(kind) != std::string::npos) return family;
    }
  }
  return listed.front();
}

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
  // A line takes its font and page from the moment its first piece is printed; setters called
  // while it is open show only on the next line.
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
  // Negative positions count as column 0 and fractions are dropped. Moving left cuts the text: 2.7
  // on "abcdef" leaves "ab".
  size_t column = x < 0 ? 0 : static_cast<size_t>(x);
  if (column < current_.text.size()) {
    current_.text.resize(column);
  } else if (column > current_.text.size()) {
    // Padding goes through Print so that a line not yet open records its font and page first.
    Print(std::string(column - current_.text.size(), ' '), false);
  }
}

void RecordingPrinter::NewPage() {
  // The open line is finished before the page number rises, so it keeps the page it was begun on.
  if (line_open_) Print("", true);
  ++page_;
  ++new_pages;
}

PrintedDocument RecordingPrinter::EndDoc() {
  // An unfinished line still reaches `lines`. Page numbers start again at 1 for the next document,
  // while `lines` and `new_pages` run on across documents.
  if (line_open_) Print("", true);
  ++pages_ended;
  page_ = 1;
  return {false, "Recording printer", false};
}

}  // namespace quillon

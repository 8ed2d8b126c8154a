// Rich Text Format pieces of the output writer.
#include "report/rtf_writer.h"

#include <array>

namespace quillon {
namespace {

// Produces the lines of an RTF document, without line ends, from one table of paragraph styles.
// The header leaves two groups open, the document and a paragraph. A style switch closes the
// paragraph group and opens the next, and the end lines close both, so the braces balance as long
// as the pieces are used in that order.
struct Style {
  const char* tag;
  const char* format;
  const char* sheet_end;
};

// The position in the array is the style number, so the order must match the kRtf constants.
// Normal has no tag.
constexpr std::array<Style, 5> kStyles = {{
    {"", "\\widctlpar \\f1\\fs24 \\fi-284\\li284", " \\snext0 Normal;}"},
    {"\\s1", "\\qc\\sb60\\sa240\\keepn \\b\\f1\\fs48\\kerning28 \\fi-284\\li284",
     " \\sbasedon0\\snext0 heading 1;}"},
    {"\\s2", "\\qc\\sb240\\sa240\\keepn \\b\\f1\\fs36\\kerning28 \\fi-284\\li284",
     " \\sbasedon0\\snext0 heading 2;}"},
    {"\\s3", "\\keepn \\b\\f1\\fs24 \\fi-284\\li284", " \\sbasedon0\\snext0 heading 3;}"},
    {"\\s4", "\\f2\\fs24 \\fi-284\\li284", " \\sbasedon0\\snext0 Fixed;}"},
}};

}  // namespace

std::string RtfEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

std::vector<std::string> RtfHeaderLines(bool word) {
  std::vector<std::string> lines = {
      "{\\rtf1\\ansi\\deff1\\deftab720",
      "{\\fonttbl",
      "  {\\f1\\froman Times New Roman;}",
      "  {\\f2\\fdecor Courier New;}",
      "  {\\f3\\froman Times New Roman;}",
      "}",
      "\\pard\\tx5680",
  };
  if (word) {
    lines.push_back("{\\stylesheet");
    for (const Style& s : kStyles) lines.push_back(std::string("{") + s.tag + s.format + s.sheet_end);
    lines.push_back("}");
  }
  // RtfStyleLines begins with a closing brace; this empty group gives it something to close.
  lines.push_back("{");
  for (std::string& line : RtfStyleLines(kRtfNormal, word)) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> RtfStyleLines(int style, bool word) {
  // An unknown style number, such as 7, falls back to Normal rather than reading past the table.
  if (style < 0 || style >= static_cast<int>(kStyles.size())) style = kRtfNormal;
  const Style& s = kStyles[style];
  std::string open = "{";
  if (word)
    open += s.tag;
  else if (style == kRtfHeading1)
    open += "\\par ";
  open += s.format;
  return {"}", open};
}

std::vector<std::string> RtfEndLines() { return {"\\par", "}}"}; }

int64_t RtfContinuePosition(std::string_view tail, int64_t length, bool* open_group) {
  *open_group = false;
  if (length < kRtfContinueOverwrite) return length;
  // These five bytes are the LF after "\par", both braces and the final CR LF. An 11-byte file is
  // continued at 6.
  if (tail.ends_with("\n}}\r\n")) return length - kRtfContinueOverwrite;
  // The length is given because the set contains a NUL, which would otherwise end it early.
  size_t last = tail.find_last_not_of(std::string_view(" \t\r\n\0", 5));
  if (last != std::string_view::npos && tail[last] == '}') {
    *open_group = true;
    // Turns the brace's place in the tail into a place in the file: 17 bytes with the brace at 14
    // give 17 - (17 - 14) = 14. The brace is overwritten, and the new end lines close the document
    // again.
    return length - static_cast<int64_t>(tail.size() - last);
  }
  return length;
}

}  // namespace quillon

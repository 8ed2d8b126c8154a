// The pieces of Rich Text Format the output writer emits: the header with its
// font table (and, for Word, a style sheet), paragraph style switches, text
// escaping and the document end. Every piece is one or more lines; the writer
// ends each with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// Paragraph styles: 0 Normal, 1 heading 1 (report titles), 2 heading 2
// (banners), 3 heading 3 (bold lines, Word only), 4 Fixed (code, tables).
constexpr int kRtfNormal = 0;
constexpr int kRtfHeading1 = 1;
constexpr int kRtfHeading2 = 2;
constexpr int kRtfHeading3 = 3;
constexpr int kRtfFixed = 4;

// Formats the paragraph that names the project above a report title.
inline constexpr char kRtfTitlePrefix[] =
    "\\qc\\sb240\\sa240\\keepn \\b\\f1\\fs36\\kerning28 \\fi-284\\li284";

// "\", "{" and "}" escaped; every other byte (ANSI letters too) unchanged.
std::string RtfEscape(std::string_view text);

// The lines of a new document up to and including the opening of the first
// Normal paragraph group.
std::vector<std::string> RtfHeaderLines(bool word);

// The two lines that switch to paragraph style n: the closing "}" of the
// current group and the opening of the next.
std::vector<std::string> RtfStyleLines(int style, bool word);

// The lines that end a document.
std::vector<std::string> RtfEndLines();

// Bytes an ended document closes with; a later report overwrites them with
// "\page " (the CR of the "\par" line stays).
constexpr int kRtfContinueOverwrite = 5;

// Where a later report continues an existing file of `length` bytes whose
// last bytes are `tail`. A file this program ended loses its last five
// bytes. A document ended by another program (an editor that saved it) is
// continued before its closing brace, in a paragraph group of its own
// (*open_group), so none of its text is cut. Anything else is added to.
int64_t RtfContinuePosition(std::string_view tail, int64_t length, bool* open_group);

}  // namespace quillon

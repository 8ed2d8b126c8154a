// The lines and columns of the SARIF log: a finding's place as the tables
// record it (a line counted from the first line of code, a byte offset, the
// form's Begin line, the project file's entry for a file) turned into the
// line a text editor shows, form description and attribute lines included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/sarif_findings.h"

namespace quillon {

struct Session;

struct PhysicalSpot {
  // The file as it is on disk; a file that cannot be found keeps its name
  // from the tables.
  std::string path;
  int32_t line = 1;        // from 1
  int32_t column = 0;      // from 1; 0 when the finding marks no word
  int32_t end_column = 0;  // just past the word
};

// One place per finding, in order. Each file is read once, and only as far
// as its last wanted line; a binary file is not read (its places are its
// first line).
std::vector<PhysicalSpot> LocateSpots(const Session& session,
                                      const std::vector<SarifFinding>& findings);

// Where `word` stands in `line` as a whole word, ignoring case: its offset,
// or npos. In code, words inside string literals and after a comment mark
// are passed over. A word cut to its record's width also matches the start
// of a longer name.
size_t FindWord(std::string_view line, std::string_view word, bool code, bool cut = false);

}  // namespace quillon

// The findings a SARIF log reports, gathered from where the reports take
// them: the problem report's lists, the needless-globals judgements, the
// nested-loop threshold and the files of the project that are missing. Each
// says where its item is declared as far as the tables know it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/sarif_rules.h"

namespace quillon {

struct Session;

// A place in a file as the tables record it; LocateSpots turns it into the
// line a text editor shows.
struct SourceSpot {
  enum class Kind {
    kFileStart,     // the file's first line
    kCodeLine,      // code_line, counted from the file's first line of code
    kOffset,        // the line that starts at byte offset
    kFormBegin,     // the Begin line of a form's description
    kProjectEntry,  // the line of the project file that names file `named`
  };
  Kind kind = Kind::kFileStart;
  int32_t file = 0;  // file-table index; 0 for the project file
  int32_t code_line = 0;
  int64_t offset = 0;
  int32_t named = 0;
  // The item's name on that line (code page 1252), to find its column;
  // empty when the finding is about the whole line or file.
  std::string word;
};

struct SarifFinding {
  SarifRule rule = SarifRule::kBinaryFile;
  std::string message;  // code page 1252, one sentence
  SourceSpot spot;
  // What the finding is about apart from where it stands (code page 1252):
  // the item's kind and names. With the rule and the file it makes the
  // fingerprint, which stays the same while unrelated lines move.
  std::string identity;
};

// In the problem report's order, then the needless globals, then the
// missing files. Lists whose analysis phase has not ended are left out.
std::vector<SarifFinding> SarifFindings(const Session& session);

}  // namespace quillon

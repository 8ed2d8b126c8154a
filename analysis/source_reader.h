// The first-pass reader of one project file: format, form description,
// attribute lines, and the code lines that open procedures or declare
// something, handed to the declaration parser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/conditional_branches.h"
#include "analysis/declaration_parser.h"

namespace quillon {

struct Session;
class InputFile;

// Reads file file_index of the session's file table.
void ReadSourceFile(Session& session, int32_t file_index);

// A source file read whole and split into its lines ahead of its turn, on
// any thread: its turn then only classifies and parses.
struct PreparedSource {
  // Files larger than this are read line by line at their turn instead.
  static constexpr size_t kMaxBytes = 64 << 20;
  struct Line {
    uint32_t start = 0;  // offset of the line in bytes
    uint32_t size = 0;   // without its line end, cut as LineReader cuts it
    uint32_t lead = 0;   // blanks and tabs NormalizeLine drops in front
    uint32_t text = 0;   // the length of the normalised line
    uint32_t split = 0;  // 1 + its entry in splits; 0 when it has none
    // kPlain: no classification of the line's text gives it anything (no
    // header, directive, declaration or procedure end), whatever the lines
    // before it; kComment: it opens with a comment mark. Its turn then
    // need not read the line at all, unless the state it is in (an Enum or
    // Type block, say) reads every line.
    uint8_t marks = 0;
    // The folded start of a line that is not plain (what classifying it
    // folds first): folded_size bytes at folded_at of folded.
    uint8_t folded_size = 0;
    uint32_t folded_at = 0;
    // How many plain lines run from this one on (0 when it is not plain):
    // a turn that need not read them passes them all at once.
    uint32_t plain_run = 0;
  };
  static constexpr uint8_t kPlain = 1, kComment = 2;
  // What the parser would split of a line that may declare something: the
  // parameters of what looks like a procedure header, the items of what
  // looks like a local declaration. Its turn takes them if it parses the
  // line so; a line its turn reads otherwise leaves them unused.
  struct Split {
    bool has_parameters = false;
    std::vector<SplitParameter> parameters;
    // The header's name, identifier name_word of the line (0 for a property
    // procedure, which finds its own).
    int name_word = 0;
    std::string name;
    bool has_locals = false;
    SplitLocals locals;
  };
  std::string bytes;
  std::vector<Line> lines;
  std::vector<Split> splits;
  std::string folded;  // the lines' folded starts (Line::folded_at)
  // The libraries its Declare lines name, each once.
  std::vector<std::string> libraries;
};

// Reads and splits an opened file; false when it cannot be read whole or is
// too large: its turn then reads it from the file system as usual.
// vb_version: the project's, which the splitting of parameters depends on.
bool PrepareSource(InputFile& input, PreparedSource* out, int vb_version);

// The same reader; one reader may serve every file of a pass.
class SourceFileReader {
 public:
  static constexpr int kRingSize = 201;

  explicit SourceFileReader(Session& session) : session_(session) {}
  // prepared: the file as PrepareSource read it, or null to read it here.
  void Read(int32_t file_index, const PreparedSource* prepared = nullptr);

  // The line read last in its file, counted round a ring of 201 (0 to
  // 200): a Declare records where it stood. The lines themselves are not
  // kept: nothing reads them back.
  int RingPosition() const { return ring_position_; }

 private:
  Session& session_;
  int ring_position_ = 0;
  ConditionalBranches branches_;  // of the file being read
};

}  // namespace quillon

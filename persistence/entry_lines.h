// The line rules the two parts of a file's entry share: building a part's
// lines with their checksum, splitting a line into its tag and fields,
// reading a record's fields and lists of numbers. Only file_entry's parts
// use them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/checksum.h"
#include "persistence/file_entry.h"
#include "persistence/record_text.h"
#include "persistence/table_fields.h"

namespace quillon {

struct Session;

// Long runs of uses are split so that no line grows without bound.
inline constexpr size_t kUsesPerLine = 1024;

// The lines of one part with their running checksum.
class PartWriter {
 public:
  explicit PartWriter(std::string& out) : out_(out) {}
  // The line being built; Line ends it.
  std::string& line() { return line_; }
  void Line() {
    sum_.AddLine(line_);
    out_ += line_;
    out_ += "\r\n";
    line_.clear();
  }
  void End(const char* tag) {
    line_ = tag;
    line_ += '\t';
    line_ += HexText(sum_.value());
    out_ += line_;
    out_ += "\r\n";
    line_.clear();
  }

 private:
  std::string& out_;
  std::string line_;
  Checksum sum_;
};

template <typename Record, typename Fields>
inline void WriteRecordLine(PartWriter& w, const char* tag, const Record& r, Fields fields) {
  w.line() = tag;
  FieldWriter io(w.line());
  fields(io, r);
  w.Line();
}

inline void AppendNumbers(std::string& line, const std::vector<int32_t>& numbers) {
  line += '\t';
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) line += ' ';
    line += std::to_string(numbers[i]);
  }
}

// Numbers separated by blanks, each in [min, max].
inline bool ParseNumbers(std::string_view text, int64_t min, int64_t max,
                         std::vector<int32_t>* numbers) {
  numbers->clear();
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    int64_t n = 0;
    if (!ParseInteger(text.substr(0, blank), min, max, &n)) return false;
    numbers->push_back(static_cast<int32_t>(n));
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
    if (text.empty()) return false;
  }
  return true;
}

// A record line's fields after its tag, read by fields(io, record); false
// unless they are exactly all there.
template <typename Record, typename Fields>
inline bool ReadRecord(std::string_view rest, Record* r, Fields fields) {
  FieldCursor cursor(rest);
  FieldReader io(cursor);
  fields(io, *r);
  return io.ok() && cursor.AtEnd();
}

struct Line {
  char tag = 0;
  std::string_view rest;  // after the tag's TAB
};

// "#x" or "#x\t..." of this format; false for anything else ("#END FILE").
inline bool SplitLine(std::string_view text, Line* line) {
  if (text.size() < 2 || text[0] != '#') return false;
  if (text.size() > 2 && text[2] != '\t') return false;
  line->tag = text[1];
  line->rest = text.size() > 2 ? text.substr(3) : std::string_view();
  return true;
}

inline bool CheckSumLine(const Line& line, const Checksum& sum) {
  uint64_t stated = 0;
  return ParseHex(line.rest, &stated) && stated == sum.value();
}

inline const auto kFileFields = [](auto& io, auto& r) { FileFields(io, r); };
inline const auto kControlFields = [](auto& io, auto& r) { ControlFields(io, r); };
inline const auto kProcedureFields = [](auto& io, auto& r) { ProcedureFields(io, r); };
inline const auto kIdentifierFields = [](auto& io, auto& r) { IdentifierFields(io, r); };
inline const auto kDllFields = [](auto& io, auto& r) { DllFields(io, r); };

// The parts' writers; false (nothing appended) when the tables do not
// hold the file as the passes leave them.
bool WriteFirstPassPart(const Session& session, int32_t file, const FileRecords& records,
                        const EntrySource& source, std::string& out);
bool WriteSecondPassPart(const Session& session, int32_t file, const FileRecords& records,
                         const EntrySource& source, std::string& out);

}  // namespace quillon

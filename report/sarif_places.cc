// Turning the tables' places into physical lines. A line ends at CR LF, LF
// or a lone CR, as the line reader of the analysis and text editors count
// them, so the numbers agree with what the analysis read.
#include "report/sarif_places.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "project/line_reader.h"
#include "project/project_data.h"

namespace quillon {

namespace {

bool IsNameByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c >= 192;
}

bool StartsBegin(std::string_view line) {
  std::string_view text = line;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // More than six bytes means something must follow "begin ", and the space in the sixth place
  // keeps a word such as "BeginProperty" from matching.
  return text.size() > 6 && EqualsNoCase(text.substr(0, 6), "begin ");
}

// The places wanted in one file and the reading that finds them.
class FileLocator {
 public:
  FileLocator(const Session& session, int32_t file, const std::vector<SarifFinding>& findings,
              std::vector<PhysicalSpot>& out)
      : s_(session), file_(file), findings_(findings), out_(out) {}

  void Add(size_t finding) {
    const SourceSpot& spot = findings_[finding].spot;
    switch (spot.kind) {
      case SourceSpot::Kind::kFileStart:
        return;
      case SourceSpot::Kind::kCodeLine:
        by_code_line_[spot.code_line].push_back(finding);
        break;
      case SourceSpot::Kind::kOffset:
        by_offset_[spot.offset].push_back(finding);
        break;
      case SourceSpot::Kind::kFormBegin:
        form_begin_.push_back(finding);
        break;
      case SourceSpot::Kind::kProjectEntry:
        entries_.push_back(finding);
        break;
    }
    ++remaining_;
  }

  void Locate(const std::vector<size_t>& findings);

 private:
  // The file's first line of code as the declarations record holds it, or
  // -1 when unknown (lines of code are then taken as physical lines).
  int64_t CodeStart() const;
  void Read(const std::string& path);
  void Place(const std::vector<size_t>& findings, int32_t line, std::string_view text,
             bool code);

  const Session& s_;
  const int32_t file_;
  const std::vector<SarifFinding>& findings_;
  std::vector<PhysicalSpot>& out_;
  std::unordered_map<int32_t, std::vector<size_t>> by_code_line_;
  std::unordered_map<int64_t, std::vector<size_t>> by_offset_;
  std::vector<size_t> form_begin_;
  std::vector<size_t> entries_;
  size_t remaining_ = 0;
};

// The result is a byte offset, which Read compares with the start of each line. The file's first
// procedure record serves only if it is the declarations record of this same file; an index out of
// range or another kind of record gives -1.
int64_t FileLocator::CodeStart() const {
  if (file_ < 1 || file_ > s_.files.FileCount) return -1;
  const int32_t first = s_.files[file_].FirstProc;
  const AnalysisTables& t = s_.tables;
  if (first < 1 || first > t.ProcCount) return -1;
  const ProcedureRecord& d = t.Procs[first];
  return d.IsDeclarations && d.FileIndex == file_ ? d.TextPosition : -1;
}

void FileLocator::Place(const std::vector<size_t>& findings, int32_t line, std::string_view text,
                        bool code) {
  for (size_t i : findings) {
    // The indices run over all findings of the log, not over those of this file, so they address
    // out_ and findings_ alike.
    PhysicalSpot& spot = out_[i];
    spot.line = line;
    const std::string& word = findings_[i].spot.word;
    // A name that fills the record's width may have been cut there, so it may match the beginning
    // of a longer name in the text.
    const size_t at = word.empty() ? std::string_view::npos
                                   : FindWord(text, word, code, word.size() >= kNameWidth);
    if (at != std::string_view::npos) {
      // FindWord counts from 0 and columns count from 1: "unusedB" found at offset 18 gets column
      // 19 and end column 26.
      spot.column = static_cast<int32_t>(at) + 1;
      spot.end_column = spot.column + static_cast<int32_t>(word.size());
    }
    // The place counts as found even when the word is not on the line; the finding then has its
    // line but no columns.
    --remaining_;
  }
}

void FileLocator::Read(const std::string& path) {
  std::string error;
  std::unique_ptr<InputFile> input = s_.platform.fs->OpenRead(path, &error);
  if (!input) return;
  LineReader lines(*input);
  const int64_t code_start = CodeStart();
  int32_t line = 0;
  // 0 means the first line of code has not been reached yet; with an unknown start, 1 makes code
  // lines equal physical lines.
  int32_t code_start_line = code_start < 0 ? 1 : 0;
  std::string_view text;
  while (remaining_ > 0 && lines.Next(&text)) {
    ++line;
    const int64_t start = lines.LineStart();
    if (code_start_line == 0 && start == code_start) code_start_line = line;
    if (auto it = by_offset_.find(start); it != by_offset_.end()) {
      Place(it->second, line, text, true);
      by_offset_.erase(it);
    }
    if (code_start_line > 0) {
      if (auto it = by_code_line_.find(line - code_start_line + 1); it != by_code_line_.end()) {
        Place(it->second, line, text, true);
        by_code_line_.erase(it);
      }
    }
    if (!form_begin_.empty() && StartsBegin(text)) {
      Place(form_begin_, line, text, false);
      // Only the first Begin line is the form's own; the controls' Begin lines come later.
      // Clearing the list keeps them from moving the place and from lowering remaining_ twice.
      form_begin_.clear();
    }
    for (size_t k = 0; k < entries_.size();) {
      const size_t i = entries_[k];
      // The project file is not Basic code, so quotes and apostrophes have no special meaning
      // here. Each entry takes the first line that holds its name as a whole word.
      if (FindWord(text, findings_[i].spot.word, false) == std::string_view::npos) {
        ++k;
        continue;
      }
      Place({i}, line, text, false);
      // Erasing moves the next entry to position k, so k stays as it is.
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
}

void FileLocator::Locate(const std::vector<size_t>& findings) {
  std::string name;
  bool binary = false;
  if (file_ == 0) {
    name = s_.project.FileName;
  } else if (file_ >= 1 && file_ <= s_.files.FileCount) {
    name = s_.files[file_].Name;
    binary = s_.files[file_].IsBinary;
  }
  std::optional<std::string> real = name.empty() ? std::nullopt : s_.platform.fs->Resolve(name);
  const std::string path = real ? *real : name;
  for (size_t i : findings) {
    out_[i].path = path;
    Add(i);
  }
  if (remaining_ > 0 && real && !binary) Read(path);
}

}  // namespace

size_t FindWord(std::string_view line, std::string_view word, bool code, bool cut) {
  if (word.empty() || word.size() > line.size()) return std::string_view::npos;
  bool in_literal = false;
  for (size_t i = 0; i + word.size() <= line.size(); ++i) {
    const char c = line[i];
    // A doubled quote inside a literal toggles twice, so the literal goes on after it.
    if (code && c == '"') in_literal = !in_literal;
    if (code && !in_literal && c == '\'') break;
    if (in_literal) continue;
    if (i > 0 && IsNameByte(static_cast<unsigned char>(line[i - 1]))) continue;
    if (!EqualsNoCase(line.substr(i, word.size()), word)) continue;
    const size_t end = i + word.size();
    // With cut set, only the left edge must be a word boundary: "Long" is then found in "Function
    // Longer()".
    if (!cut && end < line.size() && IsNameByte(static_cast<unsigned char>(line[end]))) continue;
    return i;
  }
  return std::string_view::npos;
}

std::vector<PhysicalSpot> LocateSpots(const Session& session,
                                      const std::vector<SarifFinding>& findings) {
  std::vector<PhysicalSpot> out(findings.size());
  std::map<int32_t, std::vector<size_t>> by_file;
  for (size_t i = 0; i < findings.size(); ++i) by_file[findings[i].spot.file].push_back(i);
  for (const auto& [file, indices] : by_file) {
    FileLocator(session, file, findings, out).Locate(indices);
  }
  return out;
}

}  // namespace quillon

// The lines of a saved analysis (.ANL) that every reader depends on, and the
// checks made when one is opened:
//
//   Analysis 3.0                 the word "Analysis" and the format version
//   <path>                       an entry per file, sorted by path ignoring
//   <yyyy-mm-dd hh:mm:ss>        case: its path, its modification date and
//   ...                          time, lines of its own,
//   #END FILE                    and this line
//   #END FILES                   after the last entry
//   #START REFS                  optional; data of its own follow
//
// docs/saved-analysis.md describes the whole format.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "project/line_reader.h"

namespace quillon {

struct Session;

inline constexpr std::string_view kEndFile = "#END FILE";
inline constexpr std::string_view kEndFiles = "#END FILES";
inline constexpr std::string_view kStartRefs = "#START REFS";
// The oldest format this reader takes.
inline constexpr double kOldestSavedVersion = 2.1;

// An open saved analysis, read line by line; it may seek back to a line
// whose offset it gave.
class SavedAnalysisFile {
 public:
  explicit SavedAnalysisFile(std::unique_ptr<InputFile> input);

  // The next line without its end; false at the end of the file (or when a
  // read failed). The view lasts until the next call.
  bool Next(std::string_view* line);
  // Offset of the next line.
  int64_t Position() const { return lines_.Position(); }
  bool Seek(int64_t position);
  bool ended() const { return ended_; }

  // Where the line after "#END FILES" starts, once a read has passed it; -1
  // before.
  int64_t after_end_of_entries() const { return after_end_of_entries_; }

 private:
  std::unique_ptr<InputFile> input_;
  LineReader lines_;
  bool ended_ = false;
  int64_t after_end_of_entries_ = -1;
};

// Opens name for the analysis. A first word other than "Analysis" gives "The
// analysis file is corrupt. Reanalyzing the project from scratch.", a
// version below 2.1 "Quillon cannot load analyses saved with older versions
// of Quillon. Reanalyzing the project from scratch." (exclamation icon), a
// file that cannot be opened the platform's error; then null, and the
// project is analysed from its sources.
std::unique_ptr<SavedAnalysisFile> OpenSavedAnalysis(Session& session, const std::string& name);

// Reads lines until one equals marker exactly or the file ends; false at
// the end.
bool SkipToMarker(SavedAnalysisFile& saved, std::string_view marker);

// The matching step for file: reads on from last_line (the line read last,
// empty at first) to the file's entry, as long as the lines sort before its
// path, passing over the entries of files not in the table; when the entry
// is found and its date line equals the file's modification date and time,
// sets the file's Unchanged flag and returns true. *records (when given)
// then holds the offset of the entry's lines after the date.
bool MatchSavedEntry(SavedAnalysisFile& saved, Session& session, int32_t file,
                     std::string& last_line, int64_t* records = nullptr);

// Whether the line after "#END FILES" is "#START REFS"; the file then stands
// at the line after it.
bool ReferencesSaved(SavedAnalysisFile& saved);

// The date line of an entry: "yyyy-mm-dd hh:mm:ss", and back.
std::string SavedDateText(const DateTime& date);
bool ParseSavedDate(std::string_view text, DateTime* date);

}  // namespace quillon

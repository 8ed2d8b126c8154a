// Opening and walking a saved analysis: see saved_analysis_file.h.
#include "persistence/saved_analysis_file.h"

#include <charconv>
#include <cstdio>

#include "analysis/session.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "shell/paths.h"

namespace quillon {

namespace {

// Opens a saved analysis, checks its first line and walks its entries alongside the session's file
// table. Files are matched in ascending path order, with the reader's position and the caller's
// last_line carried from one call to the next. Looking for the references comes after that walk
// and relies on the offset that Next noted if the walk already passed the end of the entries. A
// failed open tells the user and returns null.
constexpr const char* kCorrupt =
    "The analysis file is corrupt. Reanalyzing the project from scratch.";
constexpr const char* kOlder =
    "Quillon cannot load analyses saved with older versions of Quillon. Reanalyzing the project "
    "from scratch.";

// The number at the start of text as Val reads one: blanks, a sign, digits
// and a decimal fraction; 0 when there is none.
double VersionNumber(std::string_view text) {
  text = TrimLeft(text);
  // from_chars accepts a minus sign but no plus sign, so the plus is dropped here.
  if (text.starts_with('+')) text.remove_prefix(1);
  size_t n = text.starts_with('-') ? 1 : 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  if (n < text.size() && text[n] == '.') {
    ++n;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  }
  double value = 0;
  // Only the scanned prefix is converted: "2.1-beta" gives 2.1, while "x" leaves nothing to
  // convert and gives 0.
  auto [end, error] = std::from_chars(text.data(), text.data() + n, value);
  return error == std::errc() ? value : 0;
}

bool TwoDigits(std::string_view text, size_t at, int* value) {
  if (at + 2 > text.size()) return false;
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  *value = (a - '0') * 10 + (b - '0');
  return true;
}

}  // namespace

// lines_ reads through *input_, so input_ must stay declared first: members are initialised in
// declaration order.
SavedAnalysisFile::SavedAnalysisFile(std::unique_ptr<InputFile> input)
    : input_(std::move(input)), lines_(*input_) {}

bool SavedAnalysisFile::Next(std::string_view* line) {
  if (!lines_.Next(line)) {
    ended_ = true;
    return false;
  }
  ended_ = false;
  // Only the first "#END FILES" is noted, and seeking back does not clear it.
  if (after_end_of_entries_ < 0 && *line == kEndFiles) after_end_of_entries_ = lines_.Position();
  return true;
}

bool SavedAnalysisFile::Seek(int64_t position) {
  ended_ = false;
  return lines_.Seek(position);
}

std::unique_ptr<SavedAnalysisFile> OpenSavedAnalysis(Session& session, const std::string& name) {
  Ui& ui = *session.platform.ui;
  std::string error;
  std::unique_ptr<InputFile> input = session.platform.fs->OpenRead(name, &error);
  if (!input) {
    ui.Message(
        "The analysis file cannot be read (" + error + "). Reanalyzing the project from scratch.",
        "", Icon::kExclamation, Buttons::kOk);
    return nullptr;
  }
  auto saved = std::make_unique<SavedAnalysisFile>(std::move(input));
  std::string_view first_line;
  std::string text;
  // An empty file leaves text empty, which then fails the check of the first word.
  if (saved->Next(&first_line)) text.assign(first_line);
  const std::string word = NextWord(text);
  if (Trim(word) != "Analysis") {
    ui.Message(kCorrupt, "", Icon::kExclamation, Buttons::kOk);
    return nullptr;
  }
  // A missing or unreadable number counts as 0 and is reported as an older version; 2.1 itself is
  // accepted.
  if (VersionNumber(NextWord(text)) < kOldestSavedVersion) {
    ui.Message(kOlder, "", Icon::kExclamation, Buttons::kOk);
    return nullptr;
  }
  return saved;
}

bool SkipToMarker(SavedAnalysisFile& saved, std::string_view marker) {
  std::string_view line;
  while (saved.Next(&line)) {
    if (line == marker) return true;
  }
  return false;
}

// Works like a merge of two sorted lists, so call it with ascending file numbers and the same
// last_line. If the entries are A, AA, C and the table has A, B, C, the call for B passes AA,
// stops at C and returns false; the call for C then finds its path already in last_line. An entry
// that sorts before one already passed is not found.
bool MatchSavedEntry(SavedAnalysisFile& saved, Session& session, int32_t file,
                     std::string& last_line, int64_t* records) {
  if (file < 1 || file > session.files.FileCount) return false;
  const std::string& path = session.files[file].Name;
  // "#END FILES" sorts before a path that starts with "/" or a letter, so without this test the
  // walk would run on into the references.
  if (last_line != kEndFiles && CompareNoCase(last_line, path) < 0) {
    std::string_view line;
    while (saved.Next(&line)) {
      last_line.assign(line);
      // After a match the reader may still stand inside that entry. A leftover line such as "#N"
      // sorts before the path, so the rest of the entry is skipped like an unwanted one.
      if (line == kEndFiles || CompareNoCase(line, path) >= 0) break;
      // An entry of a file that is not (or no longer) in the table here.
      SkipToMarker(saved, kEndFile);
    }
    // An empty last_line matches no path, so later files also return false.
    if (saved.ended()) last_line.clear();
  }
  if (!EqualsNoCase(last_line, path)) return false;
  std::string_view date_line;
  DateTime date;
  if (!saved.Next(&date_line) || !ParseSavedDate(date_line, &date)) return false;
  FileRecord& f = session.files[file];
  // The times must agree to the second: 12:00:01 against 12:00:00 is no match. last_line keeps the
  // path, so the next call moves past this entry.
  if (!f.Found || !(date == f.Modified)) return false;
  f.Unchanged = true;
  if (records != nullptr) *records = saved.Position();
  return true;
}

bool ReferencesSaved(SavedAnalysisFile& saved) {
  // The walk over the entries may have read "#END FILES" already.
  if (saved.after_end_of_entries() >= 0) {
    // Reading on from here would miss the marker, so go back to the line just after it.
    if (!saved.Seek(saved.after_end_of_entries())) return false;
  } else if (!SkipToMarker(saved, kEndFiles)) {
    return false;
  }
  std::string_view line;
  return saved.Next(&line) && line == kStartRefs;
}

std::string SavedDateText(const DateTime& d) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return text;
}

bool ParseSavedDate(std::string_view text, DateTime* date) {
  // The length is tested first, which keeps the fixed indexes within the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return false;
  }
  int century = 0, year = 0;
  DateTime d;
  if (!TwoDigits(text, 0, &century) || !TwoDigits(text, 2, &year) ||
      !TwoDigits(text, 5, &d.month) || !TwoDigits(text, 8, &d.day) ||
      !TwoDigits(text, 11, &d.hour) || !TwoDigits(text, 14, &d.minute) ||
      !TwoDigits(text, 17, &d.second)) {
    return false;
  }
  // The year is read as two pairs: "1996" gives 19 * 100 + 96. *date is written only once every
  // part has parsed.
  d.year = century * 100 + year;
  *date = d;
  return true;
}

}  // namespace quillon

// The restorer of a saved analysis: see saved_analysis_reader.h.
#include "persistence/saved_analysis_reader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "analysis/progress.h"
#include "analysis/saved_analysis.h"
#include "analysis/session.h"
#include "persistence/file_entry.h"
#include "persistence/first_pass_context.h"
#include "persistence/project_digest.h"
#include "persistence/saved_analysis_file.h"
#include "platform/codepage.h"

namespace quillon {

namespace {

// Hands the analysis of a project the records kept in its saved file, file by file, and answers
// false where they cannot be used. MatchFiles must run first: it notes where the first part of
// each matched file starts, then reads the saved digest. RestoreFirstPass takes that part and
// notes the position behind it, which RestoreSecondPass seeks later. A file whose first pass was
// not restored thus has no second part to take. ReferencesSaved compares digests for the project
// as a whole.
class Restorer : public SavedAnalysis {
 public:
  Restorer(std::unique_ptr<SavedAnalysisFile> file, SavedAnalysisStats* stats)
      : file_(std::move(file)), stats_(stats ? stats : &own_stats_) {}

  void MatchFiles(Session& session) override {
    const int32_t count = session.files.FileCount;
    // File numbers start at 1 and index the vectors directly, hence one slot more than there are
    // files.
    first_part_.assign(static_cast<size_t>(count) + 1, -1);
    second_part_.assign(static_cast<size_t>(count) + 1, -1);
    std::vector<int32_t> order(static_cast<size_t>(count));
    for (int32_t f = 1; f <= count; ++f) order[static_cast<size_t>(f - 1)] = f;
    // Stable, so files whose names differ in nothing but case stay in file-number order.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      return CompareNoCase(session.files[a].Name, session.files[b].Name) < 0;
    });
    std::string last_line;
    for (int32_t f : order) {
      int64_t records = -1;
      if (MatchSavedEntry(*file_, session, f, last_line, &records)) {
        first_part_[static_cast<size_t>(f)] = records;
        ++stats_->matched;
      }
    }
    ReadReferencesSection();
  }

  bool RestoreFirstPass(Session& session, int32_t file) override {
    if (TakeFirstPass(session, file)) {
      ++stats_->first_pass_taken;
      return true;
    }
    // The caller has to read the file after all, so it must not go on counting as unchanged.
    session.files[file].Unchanged = false;
    return false;
  }

  bool ReferencesSaved(Session& session) override {
    // Tested first, so that the initial 0 of saved_digest_ is never compared when no digest was
    // read.
    stats_->references_saved = digest_read_ && ProjectDigest(session) == saved_digest_;
    return stats_->references_saved;
  }

  bool RestoreSecondPass(Session& session, int32_t file) override {
    if (file < 1 || static_cast<size_t>(file) >= second_part_.size()) return false;
    const int64_t at = second_part_[static_cast<size_t>(file)];
    SecondPassPart part;
    if (at < 0 || !file_->Seek(at) || !ReadSecondPassPart(*file_, &part) ||
        !TakeSecondPassPart(session, file, part)) {
      return false;
    }
    Gauge_ADD(session, session.files[file].Length);
    ++stats_->second_pass_taken;
    return true;
  }

 private:
  bool TakeFirstPass(Session& session, int32_t file) {
    if (file < 1 || static_cast<size_t>(file) >= first_part_.size()) return false;
    const int64_t at = first_part_[static_cast<size_t>(file)];
    if (at < 0) return false;
    const AnalysisTables& t = session.tables;
    // Must come before this file's own records enter the tables: the key stands for names of
    // earlier files.
    earlier_.CatchUp(t, t.IdentCount, t.DllCount);
    FirstPassPart part;
    // The key is compared before TakeFirstPassPart touches the tables.
    if (!file_->Seek(at) || !ReadFirstPassPart(*file_, &part) ||
        part.key != earlier_.Key(session, file) || !TakeFirstPassPart(session, file, part)) {
      return false;
    }
    second_part_[static_cast<size_t>(file)] = file_->Position();
    return true;
  }

  void ReadReferencesSection() {
    // Unqualified, the name would find the member function instead.
    digest_read_ = quillon::ReferencesSaved(*file_) && ReadDigestLines(*file_, &saved_digest_);
  }

  std::unique_ptr<SavedAnalysisFile> file_;
  SavedAnalysisStats own_stats_;
  // Never null: own_stats_ stands in when the caller gave none.
  SavedAnalysisStats* stats_;
  // Per file: where its first and second parts start, -1 when it has none.
  std::vector<int64_t> first_part_, second_part_;
  EarlierNames earlier_;
  bool digest_read_ = false;
  uint64_t saved_digest_ = 0;
};

}  // namespace

SavedAnalysisOpener SavedAnalysisReader(SavedAnalysisStats* stats) {
  return [stats](Session& session, const std::string& name) -> std::shared_ptr<SavedAnalysis> {
    std::unique_ptr<SavedAnalysisFile> file = OpenSavedAnalysis(session, name);
    if (!file) return nullptr;
    // Openings through one opener share stats, so their counts add up.
    return std::make_shared<Restorer>(std::move(file), stats);
  };
}

}  // namespace quillon

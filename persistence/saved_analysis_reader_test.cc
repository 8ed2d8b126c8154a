// Opening saved analyses of every fixture project and the sample: unchanged,
// the tables come out exactly as a full analysis builds them with every file
// restored; after a file's date, its body, its declarations or the file list
// changed, they equal a full analysis of the new state.
#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "persistence/saved_test_project.h"
#include "project/project_files.h"

namespace quillon {
namespace {

struct Analysed {
  bool ok = false;
  std::string dump;
  SavedAnalysisStats stats;
  std::vector<std::string> messages;
};

Analysed Analyse(MemoryFileSystem& fs, const std::string& name, const TableLimits& limits = {}) {
  SavedTestSession t(fs);
  t.session.tables.limits = limits;
  Analysed a;
  a.ok = t.Open(name);
  a.dump = DumpTables(t.session);
  a.stats = t.stats;
  a.messages = t.ui.Texts();
  return a;
}

// The .ANL beside a project that opens that very project again (a .MAK
// beside a .VBP of its name would open the .VBP).
std::string AnalysisNameOf(MemoryFileSystem& fs, const std::string& project) {
  SavedTestSession t(fs);
  const std::string anl = ChangeExtension(project, "ANL");
  bool is_saved = false;
  const std::string opened = ProjectFileFor(t.session, anl, &is_saved);
  return EqualsNoCase(opened, project) ? anl : "";
}

// Analyses the project and saves it; the files that got an entry and the
// text ones among them.
struct Saved {
  bool ok = false;
  std::string anl;
  int32_t entries = 0, text_entries = 0;
  std::vector<std::string> text_files;  // paths of the text Basic files
};

Saved AnalyseAndSave(MemoryFileSystem& fs, const std::string& project) {
  Saved s;
  s.anl = AnalysisNameOf(fs, project);
  if (s.anl.empty()) return s;
  SavedTestSession t(fs);
  if (!t.Open(project)) return s;
  std::unordered_set<std::string> seen;
  for (int32_t f = 1; f <= t.session.files.FileCount; ++f) {
    const FileRecord& r = t.session.files[f];
    if (!r.IsBasic || !r.WasRead || r.IsDeclaredLibrary || !seen.insert(r.Name).second) continue;
    ++s.entries;
    if (!r.IsBinary) {
      ++s.text_entries;
      s.text_files.push_back(r.Name);
    }
  }
  std::string error;
  s.ok = WriteSavedAnalysis(t.session, s.anl, &error);
  EXPECT_TRUE(s.ok) << error;
  return s;
}

TEST(SavedAnalysisReaderTest, UnchangedProjectsRestoreEveryFileExactly) {
  int32_t projects = 0;
  for (const std::string& project : FixtureProjects()) {
    auto fs = FixtureDisk();
    const Saved saved = AnalyseAndSave(*fs, project);
    if (!saved.ok) continue;
    ++projects;
    const Analysed full = Analyse(*fs, project);
    const Analysed restored = Analyse(*fs, saved.anl);
    ASSERT_TRUE(restored.ok) << project;
    EXPECT_TRUE(full.dump == restored.dump) << project << "\n"
                                            << FirstDifference(full.dump, restored.dump);
    EXPECT_EQ(full.messages, restored.messages) << project;
    EXPECT_EQ(restored.stats.matched, saved.entries) << project;
    EXPECT_EQ(restored.stats.first_pass_taken, saved.entries) << project;
    EXPECT_TRUE(restored.stats.references_saved) << project;
    EXPECT_EQ(restored.stats.second_pass_taken, saved.text_entries) << project;
  }
  EXPECT_GE(projects, 25);
}

TEST(SavedAnalysisReaderTest, ChangedProjectsEqualAFullAnalysisOfTheirNewState) {
  for (const std::string& project : FixtureProjects()) {
    for (const Change& change : kChanges) {
      auto fs = FixtureDisk();
      const Saved saved = AnalyseAndSave(*fs, project);
      if (!saved.ok || saved.text_files.empty()) continue;
      const std::string& file = saved.text_files[saved.text_files.size() / 2];
      if (!change.apply(*fs, project, file)) continue;
      const Analysed full = Analyse(*fs, project);
      const Analysed restored = Analyse(*fs, saved.anl);
      EXPECT_EQ(full.ok, restored.ok) << project << ", " << change.name;
      EXPECT_TRUE(full.dump == restored.dump) << project << ", " << change.name << "\n"
                                              << FirstDifference(full.dump, restored.dump);
      EXPECT_EQ(full.messages, restored.messages) << project << ", " << change.name;
    }
  }
}

// What of the sample is taken after each change: only what the change
// touched is analysed again.
TEST(SavedAnalysisReaderTest, OnlyWhatAChangeTouchesIsAnalysedAgain) {
  const std::string project = "/src/samples/inventory/INVENTRY.VBP";
  const struct {
    const char* change;
    int32_t first_pass_taken;  // of 5 entries
    bool references_saved;
    int32_t second_pass_taken;
  } cases[] = {
      {"date touched", 4, true, 4},
      {"body edited", 4, true, 4},
      {"procedure added", 4, false, 0},
      {"file removed", 4, false, 0},
  };
  for (const auto& c : cases) {
    auto fs = FixtureDisk();
    const Saved saved = AnalyseAndSave(*fs, project);
    ASSERT_TRUE(saved.ok);
    ASSERT_EQ(saved.entries, 5);
    for (const Change& change : kChanges) {
      if (std::string(change.name) == c.change) change.apply(*fs, project, saved.text_files[2]);
    }
    const Analysed restored = Analyse(*fs, saved.anl);
    EXPECT_EQ(restored.stats.first_pass_taken, c.first_pass_taken) << c.change;
    EXPECT_EQ(restored.stats.references_saved, c.references_saved) << c.change;
    EXPECT_EQ(restored.stats.second_pass_taken, c.second_pass_taken) << c.change;
  }
}

// A ReDim in an unchanged file sizes a global of a later file: when that
// global goes, the restored ReDim declares its local again; when one
// arrives, it takes the local back.
TEST(SavedAnalysisReaderTest, ReDimLocalsFollowTheGlobalsOfLaterFiles) {
  const std::string project = "/src/testdata/dead_redim/REDIM.VBP";
  const std::string late = "/src/testdata/dead_redim/LATE.BAS";
  const struct {
    const char* change;
    std::string from, to;
  } cases[] = {
      {"global gone", "Global Items() As Integer\r\n", ""},
      {"global come", "Global Items() As Integer\r\n", "Global Items() As Integer, tmp() As Integer\r\n"},
  };
  for (const auto& c : cases) {
    auto fs = FixtureDisk();
    const Saved saved = AnalyseAndSave(*fs, project);
    ASSERT_TRUE(saved.ok);
    const std::string path = *fs->Resolve(late);
    std::string text = fs->Contents(path);
    ASSERT_NE(text.find(c.from), std::string::npos);
    text.replace(text.find(c.from), c.from.size(), c.to);
    fs->AddFile(path, text, kLater);
    const Analysed full = Analyse(*fs, project);
    const Analysed restored = Analyse(*fs, saved.anl);
    EXPECT_EQ(restored.stats.first_pass_taken, saved.entries - 1) << c.change;
    EXPECT_TRUE(full.dump == restored.dump) << c.change << "\n"
                                            << FirstDifference(full.dump, restored.dump);
  }
}

// Limits reached while the records are taken: the file is read instead, and
// the tables and the "Out of memory" message are those of a full analysis.
TEST(SavedAnalysisReaderTest, TablesThatRunFullAreFilledByReading) {
  const std::string project = "/src/samples/inventory/INVENTRY.VBP";
  auto fs = FixtureDisk();
  const Saved saved = AnalyseAndSave(*fs, project);
  ASSERT_TRUE(saved.ok);
  for (int32_t limit : {3, 10, 20}) {
    TableLimits limits;
    limits.locals = limit;
    limits.references = 4 * limit;
    const Analysed full = Analyse(*fs, project, limits);
    const Analysed restored = Analyse(*fs, saved.anl, limits);
    EXPECT_TRUE(full.dump == restored.dump) << limit << "\n"
                                            << FirstDifference(full.dump, restored.dump);
    EXPECT_EQ(full.messages, restored.messages) << limit;
    EXPECT_LT(restored.stats.first_pass_taken, saved.entries) << limit;
  }
  // An analysis that ran full keeps no records: opening it reads every file.
  SavedTestSession t(*fs);
  TableLimits small;
  small.locals = 3;
  t.session.tables.limits = small;
  ASSERT_TRUE(t.Open(project));
  std::string error;
  ASSERT_TRUE(WriteSavedAnalysis(t.session, "/full.ANL", &error)) << error;
  EXPECT_NE(fs->Contents("/full.ANL").find("\r\n#N\r\n#END FILE\r\n"), std::string::npos);
  EXPECT_EQ(fs->Contents("/full.ANL").find("\r\n#P\t"), std::string::npos);
}

}  // namespace
}  // namespace quillon

// The lines every reader of a saved analysis depends on: the first line's
// word and version, the entries' order and dates, "#END FILES" and
// "#START REFS"; and files that are damaged, cut short or written by
// another program, which never crash and never leave half a file restored.
#include "persistence/saved_analysis_file.h"

#include <gtest/gtest.h>

#include "persistence/saved_test_project.h"

namespace quillon {
namespace {

// Two modules: B uses A's global and is called from A's Main.
std::unique_ptr<MemoryFileSystem> TinyDisk() {
  auto fs = std::make_unique<MemoryFileSystem>();
  fs->AddFile("/prog/freqkeyw.txt", ReadDiskFile(QUILLON_SOURCE_DIR "/data/freqkeyw.txt"));
  fs->AddFile("/p/P.MAK", "A.BAS\r\nB.BAS\r\n");
  fs->AddFile("/p/A.BAS",
              "Global gA As Integer\r\nSub Main ()\r\n  gA = 1\r\n  Helper 2\r\nEnd Sub\r\n");
  fs->AddFile("/p/B.BAS",
              "Sub Helper (n As Integer)\r\n  Dim k As Integer\r\n  k = n + gA\r\nEnd Sub\r\n");
  return fs;
}

struct Opened {
  bool ok = false;
  std::string dump;
  SavedAnalysisStats stats;
  std::vector<ScriptedUi::Shown> messages;
};

Opened Open(MemoryFileSystem& fs, const std::string& name) {
  SavedTestSession t(fs);
  Opened o;
  o.ok = t.Open(name);
  o.dump = DumpTables(t.session);
  o.stats = t.stats;
  o.messages = t.ui.messages;
  return o;
}

std::string Saved(MemoryFileSystem& fs, const std::string& project, const std::string& anl) {
  SavedTestSession t(fs);
  EXPECT_TRUE(t.Open(project));
  std::string error;
  EXPECT_TRUE(WriteSavedAnalysis(t.session, anl, &error)) << error;
  return fs.Contents(anl);
}

std::string AfterFirstLine(const std::string& text) { return text.substr(text.find("\r\n") + 2); }

TEST(SavedAnalysisFileTest, FirstLineNamesTheFormatAndItsVersion) {
  auto fs = TinyDisk();
  const std::string saved = Saved(*fs, "/p/P.MAK", "/p/P.ANL");
  const std::string full = Open(*fs, "/p/P.MAK").dump;
  const std::string kCorrupt =
      "The analysis file is corrupt. Reanalyzing the project from scratch.";
  const std::string kOlder =
      "Quillon cannot load analyses saved with older versions of Quillon. Reanalyzing the project "
      "from scratch.";
  const struct {
    std::string first_line;
    std::string message;  // empty: accepted
  } cases[] = {
      {"Analysis 2.0", kOlder},     {"Analysis 2.09", kOlder},    {"Analysis", kOlder},
      {"Analysis x", kOlder},       {"Analysis 2.1", ""},         {"Analysis 3", ""},
      {"Analysis 3.0 Quillon", ""}, {"  Analysis 2.5", kCorrupt}, {"Analysis 2.1-beta", ""},
      {"Analyse 3.0", kCorrupt},    {"analysis 3.0", kCorrupt},   {"", kCorrupt},
      {"Analysis3.0", kCorrupt},
  };
  for (const auto& c : cases) {
    fs->AddFile("/p/P.ANL", c.first_line + "\r\n" + AfterFirstLine(saved));
    const Opened o = Open(*fs, "/p/P.ANL");
    ASSERT_TRUE(o.ok) << c.first_line;
    EXPECT_TRUE(o.dump == full) << c.first_line << FirstDifference(full, o.dump);
    if (c.message.empty()) {
      EXPECT_TRUE(o.messages.empty()) << c.first_line;
      EXPECT_EQ(o.stats.first_pass_taken, 2) << c.first_line;
    } else {
      ASSERT_EQ(o.messages.size(), 1u) << c.first_line;
      EXPECT_EQ(o.messages[0].text, c.message) << c.first_line;
      EXPECT_EQ(o.messages[0].icon, Icon::kExclamation);
      EXPECT_EQ(o.stats.matched, 0) << c.first_line;
    }
  }
  // An empty file is corrupt too; a missing one is told and the project
  // analysed from its sources.
  fs->AddFile("/p/P.ANL", "");
  EXPECT_EQ(Open(*fs, "/p/P.ANL").messages.at(0).text, kCorrupt);
  fs->Remove("/p/P.ANL");
  const Opened missing = Open(*fs, "/p/P.ANL");
  EXPECT_TRUE(missing.dump == full);
  ASSERT_EQ(missing.messages.size(), 1u);
  EXPECT_EQ(missing.messages[0].text.rfind("The analysis file cannot be read (", 0), 0u)
      << missing.messages[0].text;
}

TEST(SavedAnalysisFileTest, WhatTheFileLacksIsAnalysedFromTheSources) {
  auto fs = TinyDisk();
  const std::string saved = Saved(*fs, "/p/P.MAK", "/p/P.ANL");
  const std::string full = Open(*fs, "/p/P.MAK").dump;
  const std::string without_refs = saved.substr(0, saved.find("#START REFS"));
  const struct {
    const char* name;
    std::string text;
    int32_t first_pass_taken;
    bool references_saved;
  } cases[] = {
      {"the whole file", saved, 2, true},
      {"only #END FILES", "Analysis 3.0\r\n#END FILES\r\n", 0, false},
      {"no #START REFS", without_refs, 2, false},
      {"#START REFS without data", without_refs + "#START REFS\r\n", 2, false},
      {"no #END FILES", saved.substr(0, saved.find("#END FILES")), 2, false},
  };
  for (const auto& c : cases) {
    fs->AddFile("/p/P.ANL", c.text);
    const Opened o = Open(*fs, "/p/P.ANL");
    EXPECT_TRUE(o.dump == full) << c.name << FirstDifference(full, o.dump);
    EXPECT_TRUE(o.messages.empty()) << c.name;
    EXPECT_EQ(o.stats.first_pass_taken, c.first_pass_taken) << c.name;
    EXPECT_EQ(o.stats.references_saved, c.references_saved) << c.name;
    EXPECT_EQ(o.stats.second_pass_taken, c.references_saved ? 2 : 0) << c.name;
  }
}

// MatchSavedEntry over hand-made entries, with the files' dates in the table.
TEST(SavedAnalysisFileTest, EntriesMatchInTheirOrderAndByDate) {
  const DateTime d{1996, 5, 17, 12, 0, 0};
  const std::string date = SavedDateText(d);
  const std::string entries =
      "Analysis 3.0\r\n"
      "/P/A.BAS\r\n" +
      date +
      "\r\n#N\r\n#END FILE\r\n"
      "/P/AA.BAS\r\n" +
      date +
      "\r\n#N\r\n#END FILE\r\n"                                 // no such file
      "/P/C.BAS\r\n1996-05-17 12:00:01\r\n#N\r\n#END FILE\r\n"  // another date
      "/P/B.BAS\r\n" +
      date +
      "\r\n#N\r\n#END FILE\r\n"  // out of order
      "/p/d.bas\r\n" +
      date +
      "\r\n#N\r\n#END FILE\r\n"  // any case
      "#END FILES\r\n#START REFS\r\n";
  const struct {
    const char* name;
    std::string text;
    bool unchanged[5];  // A, B, C, D, Z
    bool references;
  } cases[] = {
      {"whole", entries, {true, false, false, true, false}, true},
      {"cut after C",
       entries.substr(0, entries.find("/P/B.BAS")),
       {true, false, false, false, false},
       false},
      {"cut in D's date",
       entries.substr(0, entries.find("/p/d.bas") + 14),
       {true, false, false, false, false},
       false},
  };
  for (const auto& c : cases) {
    MemoryFileSystem fs;
    fs.AddFile("/p/P.ANL", c.text);
    ScriptedUi ui;
    Platform platform;
    platform.fs = &fs;
    platform.ui = &ui;
    Session session(platform);
    for (const char* name : {"/P/A.BAS", "/P/B.BAS", "/P/C.BAS", "/P/D.BAS", "/P/Z.BAS"}) {
      FileRecord f;
      f.Name = name;
      f.Found = true;
      f.Modified = d;
      session.files.entries.push_back(f);
      ++session.files.FileCount;
    }
    std::unique_ptr<SavedAnalysisFile> saved = OpenSavedAnalysis(session, "/p/P.ANL");
    ASSERT_NE(saved, nullptr);
    std::string last_line;
    for (int32_t f = 1; f <= 5; ++f) {
      EXPECT_EQ(MatchSavedEntry(*saved, session, f, last_line), c.unchanged[f - 1])
          << c.name << " " << f;
      EXPECT_EQ(session.files[f].Unchanged, c.unchanged[f - 1]) << c.name << " " << f;
    }
    // Z sorts after every entry, so its search read "#END FILES" already.
    EXPECT_EQ(last_line, c.references ? "#END FILES" : "") << c.name;
    EXPECT_EQ(ReferencesSaved(*saved), c.references) << c.name;
  }
}

// Damage of every kind: the tables are those of a full analysis, whatever
// part of the file is lost, and what is still whole is taken.
TEST(SavedAnalysisFileTest, DamagedFilesNeverCrashAndNeverHalfRestore) {
  for (const char* project : {"/p/P.MAK", "/src/samples/inventory/INVENTRY.VBP"}) {
    auto fs = TinyDisk();
    CopyFolder(*fs, std::filesystem::path(QUILLON_SOURCE_DIR) / "samples", "/src/samples");
    const std::string anl = ChangeExtension(project, "ANL");
    const std::string saved = Saved(*fs, project, anl);
    const std::string full = Open(*fs, project).dump;
    std::vector<std::pair<std::string, std::string>> damaged;
    // Cut short anywhere, every few bytes and at every line end.
    const size_t step = std::max<size_t>(1, saved.size() / 150);
    for (size_t at = 0; at < saved.size(); at += step)
      damaged.emplace_back("cut at " + std::to_string(at), saved.substr(0, at));
    for (size_t at = saved.find('\n'); at != std::string::npos; at = saved.find('\n', at + 1)) {
      damaged.emplace_back("cut after line end " + std::to_string(at), saved.substr(0, at + 1));
    }
    // One byte changed: a digit, a letter, a TAB, a line end.
    for (size_t at = 13; at < saved.size(); at += step) {
      std::string text = saved;
      const char c = text[at];
      text[at] = c == '\t'              ? ' '
                 : c == '\n'            ? '\t'
                 : c >= '0' && c <= '8' ? c + 1
                 : c == '9'             ? '0'
                                        : c ^ 0x20;
      damaged.emplace_back("byte changed at " + std::to_string(at), text);
    }
    // Lines lost, doubled, or swapped with the next.
    const std::vector<std::string> lines = SplitLines(saved);
    for (size_t i = 1; i < lines.size(); ++i) {
      std::vector<std::string> lost = lines, doubled = lines, swapped = lines;
      lost.erase(lost.begin() + static_cast<ptrdiff_t>(i));
      doubled.insert(doubled.begin() + static_cast<ptrdiff_t>(i), lines[i]);
      if (i + 1 < lines.size()) std::swap(swapped[i], swapped[i + 1]);
      damaged.emplace_back("line lost " + std::to_string(i), JoinLines(lost));
      damaged.emplace_back("line doubled " + std::to_string(i), JoinLines(doubled));
      damaged.emplace_back("lines swapped " + std::to_string(i), JoinLines(swapped));
    }
    // Another writer's entries: the dates match, the lines are its own.
    std::string other;
    for (const std::string& line : lines) {
      other += (line.starts_with("#") && !line.starts_with("#END") ? "#DATA 1 2 3" : line) + "\r\n";
    }
    damaged.emplace_back("another writer", other);
    // Bytes no writer writes.
    damaged.emplace_back("binary", saved.substr(0, 40) + std::string("\0\xff\x01\r\n#P\t\xfe", 9) +
                                       saved.substr(40));

    int32_t restored_some = 0;
    for (const auto& [name, text] : damaged) {
      fs->AddFile(anl, text);
      const Opened o = Open(*fs, anl);
      ASSERT_TRUE(o.ok) << project << ": " << name;
      ASSERT_TRUE(o.dump == full) << project << ": " << name << "\n"
                                  << FirstDifference(full, o.dump);
      restored_some += o.stats.first_pass_taken > 0 ? 1 : 0;
    }
    EXPECT_GT(restored_some, static_cast<int32_t>(damaged.size() / 2)) << project;
  }
}

}  // namespace
}  // namespace quillon

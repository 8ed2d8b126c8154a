// Seeded byte-level mutations of the fixture projects: each damaged copy is
// analysed in full and every report is written, and nothing may crash, hang
// or trip the sanitizers. The mutations are what old disks and careless
// copies do to files: cut ends, stray and flipped bytes, doubled lines, lost
// line ends, NULs, enormous lines, lost End lines.
//
// QUILLON_MUTATIONS=N runs N mutations instead of the default (for longer
// runs by hand), QUILLON_MUTATION_SEED picks another seed, and
// QUILLON_MUTATION_VERBOSE=1 names each mutation on standard error before
// it runs, so a crash can be traced to its input.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/project_opener.h"
#include "analysis/session.h"
#include "cli/report_command_line.h"
#include "cli/report_runner.h"
#include "report/report_catalogue.h"
#include "platform/codepage.h"
#include "platform/disk_file_test.h"
#include "platform/platform.h"
#include "platform/posix_file_system.h"
#include "platform/scripted_ui.h"
#include "report/json_reader_test.h"
#include "report/output_writer.h"
#include "report/sarif_writer.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

const std::string kSource = QUILLON_SOURCE_DIR;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int EnvNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// A fixture: the folder copied whole (projects reach into ..\ folders of
// it) and the project file in it.
struct Fixture {
  fs::path root;
  fs::path project;  // relative to root
  std::vector<fs::path> files;  // every file of root, relative
};

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> out;
  std::vector<fs::path> roots;
  for (const auto& e : fs::directory_iterator(kSource + "/testdata")) {
    if (e.is_directory()) roots.push_back(e.path());
  }
  roots.push_back(kSource + "/samples/inventory");
  std::sort(roots.begin(), roots.end());
  for (const fs::path& root : roots) {
    std::vector<fs::path> files, projects;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      if (!e.is_regular_file()) continue;
      fs::path rel = fs::relative(e.path(), root);
      files.push_back(rel);
      std::string ext = ToUpper1252(e.path().extension().string());
      if (ext == ".MAK" || ext == ".VBP") projects.push_back(rel);
    }
    std::sort(files.begin(), files.end());
    std::sort(projects.begin(), projects.end());
    for (const fs::path& p : projects) out.push_back({root, p, files});
  }
  return out;
}

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : rng_(seed) {}

  size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  // Applies one mutation to bytes; returns its name.
  std::string Mutate(std::string* bytes) {
    std::string& b = *bytes;
    switch (Below(10)) {
      case 0:
        b.resize(Below(b.size() + 1));
        return "truncate to " + std::to_string(b.size());
      case 1: {
        size_t at = Below(b.size() + 1), n = 1 + Below(16);
        std::string junk;
        for (size_t i = 0; i < n; ++i) junk += static_cast<char>(Below(256));
        b.insert(at, junk);
        return "insert " + std::to_string(n) + " bytes at " + std::to_string(at);
      }
      case 2: {
        size_t n = 1 + Below(8);
        for (size_t i = 0; i < n && !b.empty(); ++i) b[Below(b.size())] ^= static_cast<char>(1 << Below(8));
        return "flip " + std::to_string(n) + " bits";
      }
      case 3: {
        auto [start, end] = SomeLine(b);
        size_t times = 1 + Below(3);
        std::string line = b.substr(start, end - start);
        for (size_t i = 0; i < times; ++i) b.insert(start, line);
        return "duplicate line at " + std::to_string(start);
      }
      case 4: {
        size_t removed = 0;
        for (size_t i = 0; i < b.size();) {
          if ((b[i] == '\r' || b[i] == '\n') && Below(3) == 0) {
            b.erase(i, 1);
            ++removed;
          } else {
            ++i;
          }
        }
        return "delete " + std::to_string(removed) + " line end bytes";
      }
      case 5: {
        size_t at = Below(b.size() + 1), n = 1 + Below(64);
        b.insert(at, std::string(n, '\0'));
        return "insert " + std::to_string(n) + " NULs at " + std::to_string(at);
      }
      case 6: {
        size_t at = SomeLine(b).first, n = 1000 + Below(200000);
        std::string line;
        static const char* kPieces[] = {"x", " ", "(", ")", "\"", "'", ".", ",", "=", "Sub ",
                                        "With ", ":", "\xE9", "_", "End "};
        while (line.size() < n) line += kPieces[Below(std::size(kPieces))];
        b.insert(at, line + "\r\n");
        return "insert a line of " + std::to_string(line.size()) + " bytes at " + std::to_string(at);
      }
      case 7: {
        size_t removed = 0;
        for (size_t at = 0;;) {
          auto [start, end] = NextLine(b, at);
          if (start >= b.size()) break;
          std::string_view line(b.data() + start, end - start);
          size_t k = line.find_first_not_of(" \t");
          bool is_end = k != std::string_view::npos && line.size() - k >= 3 &&
                        EqualsNoCase(line.substr(k, 3), "end");
          if (is_end && Below(2) == 0) {
            b.erase(start, end - start);
            ++removed;
            at = start;
          } else {
            at = end;
          }
        }
        return "remove " + std::to_string(removed) + " End lines";
      }
      case 8: {
        static const char* kSignatures[] = {"\xFF\xCC", "\x23\xCC", "\xFC\x05\x02", "\xFC\x01\x02",
                                            "VERSION 2.00\r\n", "VERSION 4.00\r\n",
                                            "VERSION 1.0 CLASS\r\n"};
        const char* s = kSignatures[Below(std::size(kSignatures))];
        b.insert(0, s);
        return std::string("prefix a signature");
      }
      default: {
        // Swap two lines' order.
        auto a = SomeLine(b), c = SomeLine(b);
        if (a.first > c.first) std::swap(a, c);
        if (a.second > c.first) return "swap nothing";
        std::string first = b.substr(a.first, a.second - a.first);
        std::string second = b.substr(c.first, c.second - c.first);
        b.replace(c.first, second.size(), first);
        b.replace(a.first, first.size(), second);
        return "swap lines";
      }
    }
  }

 private:
  // The line (with its line end) that starts at or after `at`.
  static std::pair<size_t, size_t> NextLine(const std::string& b, size_t at) {
    size_t end = b.find('\n', at);
    return {at, end == std::string::npos ? b.size() : end + 1};
  }
  std::pair<size_t, size_t> SomeLine(const std::string& b) {
    size_t at = Below(b.size() + 1);
    size_t start = b.rfind('\n', at == 0 ? 0 : at - 1);
    start = (start == std::string::npos || at == 0) ? 0 : start + 1;
    if (start > b.size()) start = b.size();
    return NextLine(b, start);
  }

  std::mt19937 rng_;
};

// Analyses the project and writes every report; the output is thrown away.
// `between` runs after the analysis and before the reports, which read the
// sources again: the user may have edited them meanwhile.
void AnalyseAndReport(const fs::path& dir, const fs::path& project, bool rtf, size_t pick,
                      const std::function<void()>& between) {
  PosixFileSystem file_system;
  ScriptedUi ui;
  Platform platform;
  platform.fs = &file_system;
  platform.ui = &ui;
  platform.env.program_dir = QUILLON_BINARY_DIR;
  platform.env.current_dir = dir.string();
  platform.env.settings_file = (dir / "QUILLON.INI").string();
  platform.env.windows_dir = (dir / "windows").string();
  platform.env.system_dir = (dir / "windows/system").string();
  Session session(platform);
  OpenProject(session, 0, (dir / project).string());
  // Damaged input is an expected failure; an internal error never is.
  auto no_internal_error = [&](const char* when) {
    for (const ScriptedUi::Shown& m : ui.messages) {
      EXPECT_NE(m.buttons, Buttons::kAbortRetryIgnore) << when << ": " << m.title << ": " << m.text;
    }
  };
  no_internal_error("analysis");
  if (session.run.AnalysisPhase < 2) return;
  between();

  std::ostringstream out;
  OutputWriter writer(session);
  writer.SetStream(&out, rtf ? FileType::kRtf : FileType::kText);
  ReportCommandLine line;
  auto run = [&](ReportKind kind, int32_t target) {
    ReportRequest request;
    request.kind = kind;
    RunReport(session, writer, kind, OptionsOf(line, request, target));
  };
  for (ReportKind kind :
       {ReportKind::kProjectSummary, ReportKind::kProblemReport, ReportKind::kDllReport,
        ReportKind::kNeedlessGlobals, ReportKind::kFileList, ReportKind::kProcedureList,
        ReportKind::kVariableList, ReportKind::kCallTreeAll}) {
    run(kind, 0);
  }
  line.details = line.by_type = line.by_file = true;
  run(ReportKind::kFileList, 0);
  run(ReportKind::kVariableList, 0);
  for (int32_t f = 1; f <= session.files.FileCount; ++f) {
    run(ReportKind::kFileDetails, f);
    if (session.files[f].IsBasic) run(ReportKind::kCallTreeFile, f);
  }
  // Some procedures, the first and last among them.
  const int32_t procs = session.tables.ProcCount;
  for (int32_t p : {1, procs, static_cast<int32_t>(pick % (procs + 1)), procs / 2}) {
    if (p < 1 || p > procs) continue;
    run(ReportKind::kProcedureDetails, p);
    run(ReportKind::kCallTreeProcedure, p);
  }
  // The SARIF log reads the files again for its lines; whatever they hold
  // now, it stays one JSON document of UTF-8 texts.
  JsonValue log;
  std::string error;
  EXPECT_TRUE(JsonReader::Parse(SarifLog(session, {}), &log, &error)) << error;
  no_internal_error("reports");
}

TEST(MutationTest, DamagedFixturesNeverCrashTheAnalysisOrTheReports) {
  const std::vector<Fixture> fixtures = Fixtures();
  ASSERT_GT(fixtures.size(), 10u);
  const int rounds = EnvNumber("QUILLON_MUTATIONS", 300);
  const uint32_t seed = static_cast<uint32_t>(EnvNumber("QUILLON_MUTATION_SEED", 1996));
  const bool verbose = EnvNumber("QUILLON_MUTATION_VERBOSE", 0) != 0;
  Mutator mutator(seed);

  std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                        std::string("/mutation-XXXXXX");
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path temp = pattern;

  // Each fixture folder is copied once; a round damages files of the copy
  // and puts them back afterwards.
  std::vector<fs::path> copies;
  for (size_t i = 0; i < fixtures.size(); ++i) {
    copies.push_back(temp / std::to_string(i));
    fs::copy(fixtures[i].root, copies.back(), fs::copy_options::recursive);
  }
  for (int round = 0; round < rounds; ++round) {
    const size_t which = round % fixtures.size();
    const Fixture& fixture = fixtures[which];
    const fs::path& dir = copies[which];
    // One to three files damaged, the project file itself now and then;
    // every fifth round damages the sources again once they are analysed.
    std::string what = fixture.root.filename().string() + "/" + fixture.project.string() + ":";
    std::map<fs::path, std::string> damaged;
    auto damage = [&] {
      const size_t count = 1 + mutator.Below(3);
      for (size_t k = 0; k < count; ++k) {
        const fs::path& file = mutator.Below(8) == 0
                                   ? fixture.project
                                   : fixture.files[mutator.Below(fixture.files.size())];
        if (!damaged.count(file)) damaged[file] = ReadDiskFile(dir / file);
        std::string bytes = ReadDiskFile(dir / file);
        what += " " + file.string() + " " + mutator.Mutate(&bytes) + ";";
        WriteFile(dir / file, bytes);
      }
    };
    damage();
    const bool again = round % 5 == 4;
    if (verbose) std::cerr << "mutation " << round << ": " << what << std::endl;
    SCOPED_TRACE(what);
    AnalyseAndReport(dir, fixture.project, round % 4 == 3, mutator.Below(1 << 16), [&] {
      if (!again) return;
      what += " then";
      damage();
      if (mutator.Below(3) == 0) {
        // A file removed once the analysis has read it.
        const fs::path& file = fixture.files[mutator.Below(fixture.files.size())];
        if (!damaged.count(file)) damaged[file] = ReadDiskFile(dir / file);
        fs::remove(dir / file);
        what += " " + file.string() + " removed;";
      }
      if (verbose) std::cerr << "  after the analysis: " << what << std::endl;
    });
    for (const auto& [file, bytes] : damaged) WriteFile(dir / file, bytes);
  }
  fs::remove_all(temp);
}

}  // namespace
}  // namespace quillon

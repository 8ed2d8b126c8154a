// Opening a saved analysis that is damaged anywhere. The fuzzed bytes do not
// make the .ANL file themselves, which would almost never match a file of
// the project: they say how a whole .ANL of the tiny project is damaged (the
// first two bytes where it is cut, every three after them a byte to
// overwrite), so every input starts from a file the restorer takes whole.
// Whatever is lost, the tables must be those of a full analysis.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/project_opener.h"
#include "fuzz/fuzz_project.h"
#include "persistence/analysis_writer.h"
#include "persistence/saved_analysis_reader.h"

namespace quillon {
namespace {

constexpr char kSource[] =
    "Global FuzzValue As Integer\r\n"
    "Const FUZZ_LIMIT = 3\r\n"
    "Declare Function GetFocus Lib \"User\" () As Integer\r\n"
    "Function Fuzz (i As Integer) As Integer\r\n"
    "    ReDim buffer(FUZZ_LIMIT) As Integer\r\n"
    "    Fuzz = i + FuzzValue + GetFocus()\r\n"
    "End Function\r\n"
    "Sub FuzzSub (a As Integer, b As String)\r\n"
    "    FuzzValue = a\r\n"
    "End Sub\r\n"
    "Function FuzzCount (n As Integer) As Integer\r\n"
    "    FuzzCount = Fuzz(n)\r\n"
    "End Function\r\n";

constexpr const char* kAnl = "/P/FUZZ.ANL";

// What must come out of every opening, damaged or not.
std::string Summary(const Session& s) {
  const AnalysisTables& t = s.tables;
  std::string out = std::to_string(s.files.FileCount) + " " +
                    std::to_string(s.controls.ControlCount) + " " + std::to_string(t.ProcCount) +
                    " " + std::to_string(t.LocalCount) + " " + std::to_string(t.IdentCount) + " " +
                    std::to_string(t.DllCount) + " " + std::to_string(t.RefCount) + " " +
                    std::to_string(s.total_source_bytes) + ":";
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    out += " " + std::to_string(t.Procs[p].CalleeCount()) + (t.Procs[p].IsLive ? "L" : "D") +
           std::to_string(t.Procs[p].Complexity);
  }
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    out += " " + std::to_string(t.IdentTable[i].References) + "/" +
           std::to_string(t.IdentTable[i].Assignments);
  }
  for (int32_t i = 1; i <= t.LocalCount; ++i) {
    out += " " + std::to_string(t.LocalTable[i].References) + "/" +
           std::to_string(t.LocalTable[i].Assignments);
  }
  for (int32_t f = 1; f <= s.files.FileCount; ++f) {
    out += " " + std::to_string(s.files[f].UsesCount()) + "u" +
           std::to_string(s.files[f].UsedByCount());
  }
  return out;
}

struct Whole {
  std::string anl;
  std::string summary;
};

const Whole& WholeAnalysis() {
  static const Whole* const whole = [] {
    FuzzSession t;
    const std::string project = AddProjectAround(t, kSource, FuzzProjectKind::kVbp);
    std::string error;
    if (!OpenAndAnalyse(t, project) || !WriteSavedAnalysis(t.session, kAnl, &error)) {
      std::fprintf(stderr, "the tiny project cannot be saved: %s\n", error.c_str());
      std::abort();
    }
    return new Whole{t.fs.Contents(kAnl), Summary(t.session)};
  }();
  return *whole;
}

}  // namespace
}  // namespace quillon

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillon;
  if (size > kMaxSourceFileInput) return 0;
  const Whole& whole = WholeAnalysis();
  std::string damaged = whole.anl;
  if (size >= 2) {
    const size_t cut = (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8);
    if (cut < damaged.size()) damaged.resize(cut);
  }
  for (size_t i = 2; i + 2 < size && !damaged.empty(); i += 3) {
    const size_t at =
        (static_cast<size_t>(data[i]) | static_cast<size_t>(data[i + 1]) << 8) % damaged.size();
    damaged[at] = static_cast<char>(data[i + 2]);
  }
  FuzzSession t;
  AddProjectAround(t, kSource, FuzzProjectKind::kVbp);
  t.fs.AddFile(kAnl, damaged);
  OpenProject(t.session, 0, kAnl, SavedAnalysisReader());
  if (Summary(t.session) != whole.summary) {
    std::fprintf(stderr, "restored tables differ from the full analysis:\n%s\n%s\n",
                 whole.summary.c_str(), Summary(t.session).c_str());
    std::abort();
  }
  return 0;
}

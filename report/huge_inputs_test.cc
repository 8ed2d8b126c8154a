// Reports over generated projects far past what real ones hold: each must
// stay within a bound of time and memory, checked in a child process.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "analysis/project_opener.h"
#include "analysis/test_session.h"
#include "platform/bounded_child_test.h"
#include "report/call_tree_report.h"
#include "report/file_details_report.h"
#include "report/output_writer.h"
#include "report/procedure_list_report.h"

namespace quillon {
namespace {

// Opens `project` in t and writes one report as a text file would hold it.
template <typename Report>
std::string Analyze(TestSession& t, const std::string& project, Report report) {
  OpenProject(t.session, 0, project);
  if (t.session.run.AnalysisPhase != 2) return "";
  OutputWriter writer(t.session);
  std::ostringstream text;
  writer.SetStream(&text, FileType::kText);
  writer.SetSignatureDate(DateTime{1996, 5, 17, 0, 0, 0});
  report(writer);
  return text.str();
}

// Each level of a nested control used to add two blanks to every line below
// it: 100,000 nested blocks (2.8 MB of form) made a report of 10 GB.
TEST(HugeInputs, DeeplyNestedControlsKeepTheFileDetailsSmall) {
  constexpr int kDepth = 100000;
  std::string form = "VERSION 2.00\r\nBegin Form Deep\r\n";
  for (int i = 1; i < kDepth; ++i) form += "Begin PictureBox P" + std::to_string(i) + "\r\n";
  for (int i = 0; i < kDepth; ++i) form += "End\r\n";
  form += "Sub Form_Load ()\r\nEnd Sub\r\n";

  std::string failure = RunBoundedChild({10, 1024}, [&]() -> std::string {
    TestSession t;
    t.fs.AddFile("/p/DEEP.MAK", "DEEP.FRM\r\n");
    t.fs.AddFile("/p/DEEP.FRM", form);
    std::string report = Analyze(t, "/P/DEEP.MAK", [&](OutputWriter& out) {
      FileDetailsReport(t.session, out, 1);
    });
    const ControlTable& c = t.session.controls;
    if (c.ControlCount != kDepth || c[kDepth].Level != kDepth - 1)
      return "controls " + std::to_string(c.ControlCount);
    if (report.size() > 20u << 20) return "report of " + std::to_string(report.size()) + " bytes";
    // Indented two blanks a level up to the deepest indented level, then no
    // further.
    for (int level : {kDeepestIndentedLevel - 1, kDeepestIndentedLevel, kDepth - 1}) {
      std::string line = "\r\n" + std::string(2 * std::min(level, kDeepestIndentedLevel), ' ') +
                         "- PictureBox P" + std::to_string(level) + "\r\n";
      if (report.find(line) == std::string::npos) return "no line for level " + std::to_string(level);
    }
    return "";
  });
  EXPECT_EQ(failure, "");
}

// The excerpt of each DLL procedure looked its Declare up by rebuilding the
// map of all of them: 20,000 Declare lines took 9 s, 80,000 minutes.
TEST(HugeInputs, ProcedureListOfManyDeclaresEndsQuickly) {
  constexpr int kDeclares = 60000;
  std::string module;
  for (int i = 0; i < kDeclares; ++i) {
    module += "Declare Function F" + std::to_string(i) +
              " Lib \"kernel\" (ByVal a As Integer) As Integer\r\n";
  }
  module += "Sub Main ()\r\n  x = F59999(2)\r\nEnd Sub\r\n";

  std::string failure = RunBoundedChild({10, 2048}, [&]() -> std::string {
    TestSession t;
    t.fs.AddFile("/p/DECL.MAK", "DECL.BAS\r\n");
    t.fs.AddFile("/p/DECL.BAS", module);
    std::string report = Analyze(t, "/P/DECL.MAK", [&](OutputWriter& out) {
      ProcedureListReport(t.session, out, ProcedureListOptions{});
    });
    for (const char* part :
         {"\r\nDeclare Function F0 Lib \"kernel\" (ByVal a As Integer) As Integer\r\n",
          "\r\nDeclare Function F59999 Lib \"kernel\" (ByVal a As Integer) As Integer\r\n"
          "\r\nCalled by:\r\n- Main"}) {
      if (report.find(part) == std::string::npos) return std::string("missing: ") + part;
    }
    return "";
  });
  EXPECT_EQ(failure, "");
}

// The indentation of a call tree grows with the square of the level: a chain
// of 10,000 calls made a report of hundreds of gigabytes.
TEST(HugeInputs, ALongChainOfCallsKeepsTheCallTreeSmall) {
  constexpr int kChain = 10000;
  std::string module = "Sub Main ()\r\n  P1\r\nEnd Sub\r\n";
  for (int i = 1; i <= kChain; ++i) {
    module += "Sub P" + std::to_string(i) + " ()\r\n";
    if (i < kChain) module += "  P" + std::to_string(i + 1) + "\r\n";
    module += "End Sub\r\n";
  }
  std::string failure = RunBoundedChild({10, 1024}, [&]() -> std::string {
    TestSession t;
    t.fs.AddFile("/p/CHAIN.MAK", "CHAIN.BAS\r\n");
    t.fs.AddFile("/p/CHAIN.BAS", module);
    std::string report = Analyze(t, "/P/CHAIN.MAK", [&](OutputWriter& out) {
      CallTreeProcedureReport(t.session, out, 2);
    });
    if (report.size() > 20u << 20) return "report of " + std::to_string(report.size()) + " bytes";
    if (report.find("[10000] P10000\r\n") == std::string::npos) return "no line for the last call";
    return "";
  });
  EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace quillon

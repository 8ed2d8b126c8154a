// Complexity and loop depth of procedures, counted by the second pass.
#include "analysis/complexity.h"

#include <gtest/gtest.h>

#include "analysis/refs_test_project.h"

namespace quillon {
namespace {

TEST(Complexity, DecisionsAndLoops) {
  struct Case {
    const char* body;  // lines separated by '|'
    int complexity, depth;
  } cases[] = {
      {"", 1, 0},
      {"If a Then|b = 1|ElseIf b Then|c = 1|Else|End If", 3, 0},
      {"Select Case x|Case 1|Case 2|Case Else|End Select", 3, 0},
      {"If a Then b = 1", 2, 0},
      {"For i = 1 To 3|Do|Loop|Next i", 3, 2},
      {"For i = 1 To 3|Next|Do|Loop", 3, 1},
      // The Next of a one-line loop is not its line's first word.
      {"For i = 1 To 3: x = x + i: Next|For i = 1 To 3: x = x + i: Next", 3, 2},
      {"Wend|Do|Loop", 2, 1},  // a Wend without While does not go below 0
      {"Do While x < 3|If x Then Exit Do|Loop", 3, 1},
      {"For i = 1 To 2|Exit For|Next", 2, 1},
      {"While x|Wend|While y|Wend", 3, 1},
      {"Dim Then_ As Integer|Then_ = 1|MsgBox \"If a Then\" ' Then", 1, 0},
      {"If a And b Or c Then x = 1 Else x = 2", 2, 0},
      // Rem opens a comment; a name that only begins with it does not.
      {"Rem If a Then Do|x = 1: REM For i = 1 To 3|Remark = 1: If Remark Then Remark = 2", 2, 0},
  };
  std::string module = "Attribute VB_Name = \"Metrics\"\r\n"
                       "Declare Function GetTickCount Lib \"User\" () As Long\r\n";
  int n = 0;
  for (const Case& c : cases) {
    module += "Sub T" + std::to_string(++n) + "()\r\n";
    std::string body = c.body;
    size_t start = 0;
    while (!body.empty() && start <= body.size()) {
      size_t bar = body.find('|', start);
      if (bar == std::string::npos) bar = body.size();
      module += "    " + body.substr(start, bar - start) + "\r\n";
      start = bar + 1;
    }
    module += "End Sub\r\n";
  }
  RefsProject p;
  p.Add("METRICS.BAS", module);
  p.Add("METRICS.VBP", "Module=Metrics; METRICS.BAS\r\n");
  p.Open("METRICS.VBP");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  n = 0;
  for (const Case& c : cases) {
    const ProcedureRecord& r = p.T().Procs[p.Proc("T" + std::to_string(++n))];
    EXPECT_EQ(r.Complexity, c.complexity) << c.body;
    EXPECT_EQ(r.MaxLoopDepth, c.depth) << c.body;
  }
  EXPECT_EQ(p.T().Procs[p.session.files[1].FirstProc].Complexity, 0);
  EXPECT_EQ(p.T().Procs[p.Proc("GetTickCount")].Complexity, 0);
}

}  // namespace
}  // namespace quillon

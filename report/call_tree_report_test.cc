#include "report/call_tree_report.h"

#include <gtest/gtest.h>

#include "report/report_fixture_test.h"

namespace quillon {
namespace {

TEST(CallTreePrefix, GrowsWithLevel) {
  const struct {
    int level;
    const char* prefix;
  } cases[] = {{0, ""}, {1, " -- "}, {2, "   --- "}, {3, "      ---- "}};
  for (const auto& c : cases) EXPECT_EQ(CallTreePrefix(c.level), c.prefix) << c.level;
}

// A -> B -> A, where B also calls C of another file; C is reached from A
// too, so it is expanded on both paths.
class CallTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f1_ = fx_.AddFile("/PROJ/MAIN.BAS");
    f2_ = fx_.AddFile("/PROJ/Util.bas");
    fx_.AddProc(f1_, "");
    a_ = fx_.AddProc(f1_, "A");
    b_ = fx_.AddProc(f1_, "B");
    fx_.AddProc(f2_, "");
    c_ = fx_.AddProc(f2_, "C");
    d_ = fx_.AddProc(f2_, "D");
    fx_.Proc(a_).Callees = {b_, c_};
    fx_.Proc(b_).Callees = {a_, c_};
    fx_.Proc(c_).Callees = {d_};
  }
  ReportFixture fx_;
  int32_t f1_ = 0, f2_ = 0, a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

TEST_F(CallTreeTest, RecursionIsPrintedOnceAndNotExpanded) {
  ASSERT_TRUE(CallTreeProcedureReport(fx_.session(), fx_.writer(), a_));
  const std::string text = fx_.Text();
  EXPECT_NE(text.find("Procedure: A\n"
                      "A (MAIN.BAS)\n"
                      " -- B\n"
                      "   --- A <recursive call>\n"
                      "   --- C (Util.bas)\n"
                      "      ---- D\n"
                      " -- C (Util.bas)\n"
                      "   --- D\n"
                      "\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("<LF>"), std::string::npos);
}

TEST_F(CallTreeTest, AllProceduresGroupsByFile) {
  CallTreeAllReport(fx_.session(), fx_.writer());
  const std::string text = fx_.Text();
  EXPECT_NE(text.find("Call tree\n\n\nMAIN.BAS\nA\n -- B\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nUtil.bas\nC\n -- D\nD\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("(declarations)"), std::string::npos);
}

TEST_F(CallTreeTest, FileTreeStartsAtTheFilesProcedures) {
  ASSERT_TRUE(CallTreeFileReport(fx_.session(), fx_.writer(), f2_));
  EXPECT_NE(fx_.Text().find("File: util.bas\nC\n -- D\nD\n\n"), std::string::npos) << fx_.Text();
}

TEST_F(CallTreeTest, RefusalsBeforeTheEndOrForOtherFiles) {
  int32_t vbx = fx_.AddFile("/PROJ/GRID.VBX", false);
  EXPECT_FALSE(CallTreeFileReport(fx_.session(), fx_.writer(), vbx));
  EXPECT_FALSE(CallTreeFileReport(fx_.session(), fx_.writer(), 0));  // nothing selected
  fx_.session().run.AnalysisPhase = 1;
  EXPECT_FALSE(CallTreeProcedureReport(fx_.session(), fx_.writer(), a_));
  ASSERT_EQ(fx_.ui().messages.size(), 2u);
  EXPECT_EQ(fx_.ui().messages[0].text, "File GRID.VBX is not a basic file.");
  EXPECT_EQ(fx_.ui().messages[0].icon, Icon::kExclamation);
  EXPECT_EQ(fx_.ui().messages[1].text, "The analysis has not ended yet... Please be patient!");
  EXPECT_EQ(fx_.ui().messages[1].icon, Icon::kInformation);
  EXPECT_EQ(fx_.ui().beeps, 1);
  EXPECT_EQ(fx_.Text(), "");
}

// Each procedure calls the next two: the tree of the first has more paths
// than any display holds. Once the display has cut the report the walk
// ends instead of going on over paths that would write nothing.
TEST(CallTreeSizeTest, AFullDisplayEndsTheWalk) {
  ReportFixture fx;
  const int32_t file = fx.AddFile("/PROJ/FIB.BAS");
  fx.AddProc(file, "");
  constexpr int32_t kProcs = 64;
  int32_t first = 0;
  for (int32_t i = 0; i < kProcs; ++i) {
    const int32_t p = fx.AddProc(file, "P" + std::to_string(i));
    if (i == 0) first = p;
  }
  for (int32_t p = first; p < first + kProcs; ++p) {
    for (int32_t c = p + 1; c <= p + 2 && c < first + kProcs; ++c) fx.Proc(p).Callees.push_back(c);
  }
  OutputWriter display(fx.session());
  display.SetDestination(Destination::kDisplay);
  CallTreeAllReport(fx.session(), display);
  EXPECT_TRUE(display.truncated());
  ASSERT_EQ(fx.ui().messages.size(), 1u);
  EXPECT_EQ(fx.ui().messages[0].text, kOutOfStringSpace);
}

}  // namespace
}  // namespace quillon

/*
 * Checks the call tree reports by comparing the written text with expected lines, from the
 * indentation of one node up to whole reports. Small graphs are built by hand in a ReportFixture,
 * where a procedure's Callees hold the numbers AddProc returned; the compact form is checked on a
 * loaded project instead. The line bound passed to a report decides between the full and the
 * compact form. Refused reports are checked through the messages and beeps the fixture's Ui
 * collected and through the text staying empty.
 */
#include "report/call_tree_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "analysis/refs_test_project.h"
#include "report/report_fixture_test.h"

namespace quillon {
namespace {

// Level 3 gives 3*4/2 = 6 blanks, 4 dashes and a blank; level 0 gives an empty string, so a root
// starts at the left margin.
TEST(CallTreePrefix, GrowsWithLevel) {
  const struct {
    int level;
    const char* prefix;
  } cases[] = {{0, ""}, {1, " -- "}, {2, "   --- "}, {3, "      ---- "}};
  for (const auto& c : cases) EXPECT_EQ(CallTreePrefix(c.level), c.prefix) << c.level;
  // Past the deepest indented level only the bracketed level grows.
  const std::string deepest = CallTreePrefix(kDeepestCallTreeLevel);
  // The literal 33 is kDeepestCallTreeLevel + 1, so changing that constant means changing this
  // text too.
  EXPECT_EQ(CallTreePrefix(kDeepestCallTreeLevel + 1), deepest + "[33] ");
  EXPECT_EQ(CallTreePrefix(10000), deepest + "[10000] ");
}

// A -> B -> A, where B also calls C of another file; C is reached from A
// too, so it is expanded on both paths.
class CallTreeTest : public ::testing::Test {
 protected:
  // The callees are set after the AddProc calls because they hold the returned numbers, and A and
  // B name each other. The order inside each list is the order the lines are expected in.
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
  // A is already on the path below B, so it gets its mark and stops there. C has left the path by
  // the time A's second callee is reached, so it is expanded again, with D one level higher than
  // before.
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
  // D is a root here although C calls it: being called does not keep a procedure from having a
  // tree of its own.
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
  // Set only now, so the two file requests above are refused for their own reasons and not for the
  // phase.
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

// Each procedure calls the next two: the tree has more paths than a
// display holds, yet fewer lines than the bound of the full form. Once the
// display has cut the report the walk ends instead of going on over paths
// that would write nothing.
TEST(CallTreeSizeTest, AFullDisplayEndsTheWalk) {
  ReportFixture fx;
  const int32_t file = fx.AddFile("/PROJ/FIB.BAS");
  fx.AddProc(file, "");
  constexpr int32_t kProcs = 18;
  int32_t first = 0;
  for (int32_t i = 0; i < kProcs; ++i) {
    const int32_t p = fx.AddProc(file, "P" + std::to_string(i));
    if (i == 0) first = p;
  }
  // P17 has 1 line, P16 has 2, and an earlier procedure has one more than its two callees
  // together: 4, 7, 12 and so on up to 6764 for P0. The eighteen trees add up to 17690 procedure
  // lines, below kCallTreeLineBound, so the full form is chosen. The loop relies on AddProc
  // handing out consecutive numbers.
  for (int32_t p = first; p < first + kProcs; ++p) {
    for (int32_t c = p + 1; c <= p + 2 && c < first + kProcs; ++c) fx.Proc(p).Callees.push_back(c);
  }
  OutputWriter display(fx.session());
  display.SetDestination(Destination::kDisplay);
  CallTreeAllReport(fx.session(), display);
  EXPECT_TRUE(display.truncated());
  ASSERT_EQ(fx.ui().messages.size(), 1u);
  EXPECT_EQ(fx.ui().messages[0].text, kOutOfStringSpace);
  EXPECT_EQ(fx.Text().find("(see above)"), std::string::npos);
}

// Trees past the bound are written compact: a procedure expanded earlier in
// the report is written once more, marked, and not expanded; recursion keeps
// its own mark and a leaf has nothing to hide. The same fixture below the
// bound is the golden call_diamond_trees.txt, expanded on every path.
TEST(CallTreeSizeTest, PastTheBoundProceduresAreExpandedOnce) {
  RefsProject p;
  RefsProject::Load(p, "call_diamond", "DIAMOND.MAK");
  const std::string note =
      "The full tree is too large: procedures already shown are not expanded again but marked "
      "(see above).\r\n";
  // Shared is expanded below LeftSide, so below RightSide it is only marked. The inner Again is
  // still on the path, so it gets the recursion mark and not the other one.
  const std::string top = "Top (TREE.BAS)\r\n"
                          " -- LeftSide\r\n"
                          "   --- Shared\r\n"
                          "      ---- Leaf\r\n"
                          " -- RightSide\r\n"
                          "   --- Shared (see above)\r\n"
                          "   --- Again\r\n"
                          "      ---- Back\r\n"
                          "          ----- Again <recursive call>\r\n";
  const std::string file_tree = "Top\r\n"
                                " -- LeftSide\r\n"
                                "   --- Shared\r\n"
                                "      ---- Leaf\r\n"
                                " -- RightSide\r\n"
                                "   --- Shared (see above)\r\n"
                                "   --- Again\r\n"
                                "      ---- Back\r\n"
                                "          ----- Again <recursive call>\r\n"
                                "LeftSide (see above)\r\n"
                                "RightSide (see above)\r\n"
                                "Shared (see above)\r\n"
                                "Leaf\r\n"
                                "Again (see above)\r\n"
                                "Back (see above)\r\n";
  const int32_t tree_file = p.File("TREE.BAS");
  const int32_t top_proc = p.Proc("Top");
  // In the all-procedures case Form_Load comes first and expands Top one level deeper, so Top's
  // own entry under TREE.BAS is already marked. The tail cut from file_tree starts at the marked
  // LeftSide line; the unmarked one before it does not match the search.
  const struct {
    const char* report;
    std::function<void(OutputWriter&, int64_t)> run;
    std::string body;
  } cases[] = {
      {"all", [&](OutputWriter& out, int64_t bound) { CallTreeAllReport(p.session, out, bound); },
       note + "\r\nMAIN.FRM\r\nForm_Load\r\n -- " + top.substr(0, top.find('\n') + 1) +
           "   --- LeftSide\r\n      ---- Shared\r\n          ----- Leaf\r\n"
           "   --- RightSide\r\n      ---- Shared (see above)\r\n      ---- Again\r\n"
           "          ----- Back\r\n               ------ Again <recursive call>\r\n"
           "\r\nTREE.BAS\r\nTop (see above)\r\n" +
           file_tree.substr(file_tree.find("LeftSide (see"))},
      {"file",
       [&](OutputWriter& out, int64_t bound) {
         CallTreeFileReport(p.session, out, tree_file, bound);
       },
       note + "File: TREE.BAS\r\n" + file_tree},
      {"procedure",
       [&](OutputWriter& out, int64_t bound) {
         CallTreeProcedureReport(p.session, out, top_proc, bound);
       },
       note + "Procedure: Top\r\n" + top},
  };
  for (const auto& c : cases) {
    // Top's full tree has ten lines, the nine of `top` plus a second Leaf, so 9 is the largest
    // bound that still forces the compact form for it.
    for (int64_t bound : {int64_t{3}, int64_t{9}}) {
      std::ostringstream bytes;
      OutputWriter out(p.session);
      out.SetStream(&bytes, FileType::kText);
      c.run(out, bound);
      const std::string text = bytes.str();
      const std::string title = "\tCall tree\r\n\r\n";
      ASSERT_NE(text.find(title), std::string::npos) << c.report;
      const size_t start = text.find(title) + title.size();
      // The body ends at two blank lines in a row, since a single blank line also separates files
      // inside it. Adding 2 keeps the line break of the last line.
      EXPECT_EQ(text.substr(start, text.find("\r\n\r\n\r\n", start) + 2 - start), c.body)
          << c.report << " " << bound << "\n" << text;
    }
  }
  // The procedure's tree has ten lines: at the bound it is still full.
  std::ostringstream bytes;
  OutputWriter out(p.session);
  out.SetStream(&bytes, FileType::kText);
  CallTreeProcedureReport(p.session, out, top_proc, 10);
  // The expected start is the compact tree up to the marked Shared line, followed by Shared with
  // its Leaf written out.
  EXPECT_NE(bytes.str().find("Procedure: Top\r\n" + top.substr(0, top.find("   --- Shared (see"))
                             + "   --- Shared\r\n      ---- Leaf\r\n   --- Again\r\n"),
            std::string::npos)
      << bytes.str();
  EXPECT_EQ(bytes.str().find("(see above)"), std::string::npos);
}

}  // namespace
}  // namespace quillon

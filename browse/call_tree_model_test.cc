// Tests of the call tree window's outline: items made only when expanded,
// recursion cut only on the current path, file names of callees in other
// files, the four commands and their refusals, Expand, Collapse and the
// keys, the item limit, and the outline report of what is shown.
#include "browse/call_tree_model.h"

#include <gtest/gtest.h>

#include "analysis/refs_test_project.h"
#include "platform/temp_directory_test.h"
#include "report/report_fixture_test.h"
#include "shell/settings.h"
#include "shell/window_place.h"

namespace quillon {
namespace {

using K = CallTreeKind;

// What is shown: one line per item, indented by its level.
std::vector<std::string> Shown(const CallTreeModel& model) {
  std::vector<std::string> lines;
  for (const OutlineItem& item : model.ShownItems()) {
    lines.push_back(std::string(static_cast<size_t>(item.indent) * 2, ' ') + item.text);
  }
  return lines;
}

using Lines = std::vector<std::string>;

// MAIN.BAS: A -> B, C; B -> A, C and Util's declarations. Util.bas: C -> D;
// S calls itself. A.FRM and B.BAS use each other; B.BAS uses Util.bas.
class CallTreeModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = fx_.AddFile("/PROJ/MAIN.BAS");
    util_ = fx_.AddFile("/PROJ/Util.bas");
    vbx_ = fx_.AddFile("/PROJ/GRID.VBX", false);
    main_decl_ = fx_.AddProc(main_, "");
    a_ = fx_.AddProc(main_, "A");
    b_ = fx_.AddProc(main_, "B");
    util_decl_ = fx_.AddProc(util_, "");
    c_ = fx_.AddProc(util_, "C");
    d_ = fx_.AddProc(util_, "D");
    s_ = fx_.AddProc(util_, "S");
    fx_.Proc(a_).Callees = {b_, c_};
    fx_.Proc(b_).Callees = {a_, c_, util_decl_};
    fx_.Proc(c_).Callees = {d_};
    fx_.Proc(s_).Callees = {s_};
  }

  CallTreeModel& Open(K kind, int32_t file = 0, int32_t proc = 0) {
    EXPECT_TRUE(model_.Build(kind, file, proc));
    return model_;
  }

  ReportFixture fx_;
  TempDirectory dir_{"quillon-oltree"};
  Settings settings_{dir_.path() + "/QUILLON.INI"};
  CallTreeModel model_{fx_.session(), fx_.writer(), settings_};
  int32_t main_ = 0, util_ = 0, vbx_ = 0;
  int32_t main_decl_ = 0, a_ = 0, b_ = 0, util_decl_ = 0, c_ = 0, d_ = 0, s_ = 0;
};

TEST_F(CallTreeModelTest, RecursionIsCutOnlyOnThePath) {
  Open(K::kSelectedProcedure, main_, a_);
  EXPECT_EQ(model_.Caption(), "Procedure Call Tree: A");
  model_.ButtonClicked(OLTreeControl::kExpand);
  // B calls A back: listed, not expanded. C is reached from A and from B
  // and expanded under both. Declarations sections are no procedures here.
  EXPECT_EQ(Shown(model_), (Lines{"  main.bas",
                                  "    A (MAIN.BAS)",
                                  "      B",
                                  "        A <recursive call>",
                                  "        C (Util.bas)",
                                  "          D",
                                  "      C (Util.bas)",
                                  "        D"}));
  Open(K::kSelectedProcedure, util_, s_);
  model_.ButtonClicked(OLTreeControl::kExpand);
  EXPECT_EQ(Shown(model_), (Lines{"  util.bas", "    S (Util.bas)", "      S <recursive call>"}));
  const CallTreeItem& again = model_.Item(model_.Item(model_.Item(model_.TopItems()[0]).children[0]).children[0]);
  EXPECT_FALSE(again.has_children);
}

TEST_F(CallTreeModelTest, AllProceduresIsMadeOnlyAsItIsExpanded) {
  Open(K::kAllProcedures);
  EXPECT_EQ(model_.Caption(), "Procedure Call Tree");
  EXPECT_FALSE(model_.PurpleBackground());
  ASSERT_EQ(model_.ItemCount(), 1);
  const int32_t root = model_.TopItems()[0];
  EXPECT_EQ(model_.Item(root).text, "DEMO.MAK");
  EXPECT_FALSE(model_.Item(root).expanded);
  EXPECT_EQ(Shown(model_), (Lines{"DEMO.MAK"}));

  model_.SetExpanded(root, true);
  EXPECT_EQ(Shown(model_), (Lines{"DEMO.MAK", "  main.bas", "  util.bas"}));
  EXPECT_EQ(model_.ItemCount(), 3);
  const int32_t util = model_.Item(root).children[1];
  model_.SetExpanded(util, true);
  // A procedure's own file is its caller's: no file name.
  EXPECT_EQ(Shown(model_), (Lines{"DEMO.MAK", "  main.bas", "  util.bas", "    C", "    D",
                                  "    S"}));
  EXPECT_TRUE(model_.CanMake(model_.Item(util).children[0]));
  EXPECT_FALSE(model_.CanMake(model_.Item(util).children[1]));  // D calls nothing
}

TEST_F(CallTreeModelTest, PicturesFollowTheLevelAndTheState) {
  Open(K::kAllProcedures);
  const int32_t root = model_.TopItems()[0];
  EXPECT_EQ(model_.Item(root).picture, OutlinePicture::kClosed);
  model_.SetExpanded(root, true);
  EXPECT_EQ(model_.Item(root).picture, OutlinePicture::kOpen);
  const int32_t file = model_.Item(root).children[0];
  model_.SetExpanded(file, true);
  const int32_t a = model_.Item(file).children[0];
  EXPECT_EQ(model_.Item(a).picture, OutlinePicture::kLeaf);
  model_.SetExpanded(a, true);
  EXPECT_EQ(model_.Item(a).picture, OutlinePicture::kLeaf);
  model_.SetExpanded(file, false);
  EXPECT_EQ(model_.Item(file).picture, OutlinePicture::kClosed);
}

TEST_F(CallTreeModelTest, FileTreeListsEveryBasicFileOnTop) {
  const int32_t form = fx_.AddFile("/PROJ/A.FRM");
  fx_.session().files[form].ModuleName = "frmA";
  const int32_t bas = fx_.AddFile("/PROJ/B.BAS");
  fx_.session().files[form].Uses = {bas};
  fx_.session().files[bas].Uses = {form, util_};
  Open(K::kFiles);
  EXPECT_EQ(model_.Caption(), "File Call Tree");
  EXPECT_TRUE(model_.PurpleBackground());
  model_.SetExpanded(model_.TopItems()[0], true);
  model_.ButtonClicked(OLTreeControl::kExpand);
  // GRID.VBX is no Basic file; b.bas stands on top as well as under frmA.
  EXPECT_EQ(Shown(model_), (Lines{"DEMO.MAK",
                                  "  main.bas",
                                  "  util.bas",
                                  "  frmA",
                                  "    b.bas",
                                  "      frmA <recursive call>",
                                  "      util.bas",
                                  "  b.bas",
                                  "    frmA",
                                  "      b.bas <recursive call>",
                                  "    util.bas"}));
}

TEST_F(CallTreeModelTest, ExpandAndCollapseLeaveTheFirstItem) {
  Open(K::kAllProcedures);
  const int32_t root = model_.TopItems()[0];
  model_.ButtonClicked(OLTreeControl::kExpand);
  EXPECT_FALSE(model_.Item(root).expanded);
  EXPECT_EQ(Shown(model_), (Lines{"DEMO.MAK"}));
  model_.SetExpanded(root, true);
  EXPECT_EQ(Shown(model_).size(), 22u);  // everything was expanded below it
  model_.ButtonClicked(OLTreeControl::kCollapse);
  EXPECT_TRUE(model_.Item(root).expanded);
  EXPECT_EQ(Shown(model_), (Lines{"DEMO.MAK", "  main.bas", "  util.bas"}));

  // The selected-file tree opens its file item; Collapse leaves it open.
  Open(K::kSelectedFile, main_);
  EXPECT_EQ(model_.Caption(), "Procedure Call Tree: MAIN.BAS");
  EXPECT_EQ(Shown(model_), (Lines{"  main.bas", "    A", "    B"}));
  model_.ButtonClicked(OLTreeControl::kCollapse);
  EXPECT_EQ(Shown(model_), (Lines{"  main.bas", "    A", "    B"}));
  // The selected-procedure tree opens its first two items.
  Open(K::kSelectedProcedure, 0, c_);
  EXPECT_EQ(Shown(model_), (Lines{"  util.bas", "    C (Util.bas)", "      D"}));
}

TEST_F(CallTreeModelTest, KeysAndDoubleClicks) {
  Open(K::kSelectedFile, main_);
  const int32_t first = model_.TopItems()[0];
  const int32_t a = model_.Item(first).children[0];
  // Enter leaves the first item alone; a double click does not.
  model_.Select(first);
  EXPECT_TRUE(model_.KeyPressed(OutlineKey::kEnter));
  EXPECT_TRUE(model_.Item(first).expanded);
  model_.DoubleClicked(first);
  EXPECT_FALSE(model_.Item(first).expanded);
  model_.DoubleClicked(first);
  model_.Select(a);
  model_.KeyPressed(OutlineKey::kEnter);
  EXPECT_EQ(Shown(model_), (Lines{"  main.bas", "    A", "      B", "      C (Util.bas)", "    B"}));
  // "*" gives the opposite of the item's state to it and all below it.
  model_.KeyPressed(OutlineKey::kEnter);
  model_.KeyPressed(OutlineKey::kStar);
  EXPECT_EQ(Shown(model_).size(), 9u);
  model_.KeyPressed(OutlineKey::kStar);
  EXPECT_EQ(Shown(model_), (Lines{"  main.bas", "    A", "    B"}));
  model_.Select(first);
  model_.KeyPressed(OutlineKey::kStar);  // the first item, but not at indent 0
  EXPECT_EQ(Shown(model_), (Lines{"  main.bas"}));

  // On the project item the second item's state decides.
  Open(K::kAllProcedures);
  const int32_t root = model_.TopItems()[0];
  model_.SetExpanded(root, true);
  model_.Select(root);
  model_.KeyPressed(OutlineKey::kStar);
  EXPECT_TRUE(model_.Item(root).expanded);
  EXPECT_EQ(Shown(model_).size(), 22u);
  model_.KeyPressed(OutlineKey::kStar);
  EXPECT_EQ(Shown(model_), (Lines{"DEMO.MAK"}));

  model_.Show();
  EXPECT_TRUE(model_.Loaded());
  EXPECT_TRUE(model_.KeyPressed(OutlineKey::kEscape));
  EXPECT_FALSE(model_.Loaded());
}

TEST_F(CallTreeModelTest, CommandsThatOpenNoWindow) {
  const int32_t binary = fx_.AddFile("/PROJ/OLD.FRM");
  fx_.session().files[binary].IsBinary = true;
  const struct {
    K kind;
    int32_t file, proc;
    int phase;
    const char* message;  // null: nothing is said
  } cases[] = {
      {K::kSelectedFile, main_, 0, 1, "The analysis has not ended yet... Please be patient!"},
      {K::kSelectedProcedure, 0, a_, 1, "The analysis has not ended yet... Please be patient!"},
      {K::kSelectedFile, vbx_, 0, 2, "File GRID.VBX is not a basic file."},
      {K::kSelectedFile, binary, 0, 2,
       "File OLD.FRM is stored in binary format. Save it as text to see its call tree."},
      {K::kSelectedProcedure, 0, util_decl_, 2,
       "Cannot show a call tree for a declarations section"},
      {K::kSelectedProcedure, main_, 0, 2, nullptr},
      {K::kSelectedFile, 0, a_, 2, nullptr},
  };
  for (const auto& c : cases) {
    fx_.session().run.AnalysisPhase = c.phase;
    fx_.ui().messages.clear();
    EXPECT_FALSE(model_.Build(c.kind, c.file, c.proc)) << (c.message ? c.message : "none");
    EXPECT_EQ(fx_.ui().Texts(), c.message ? Lines{c.message} : Lines{});
  }
}

// Every procedure calls every other: the full tree has more items than
// anyone could read, and Expand stops at the limit instead of running on.
TEST_F(CallTreeModelTest, TheLimitStopsExpandingEverything) {
  std::vector<int32_t> all;
  const int32_t f = fx_.AddFile("/PROJ/DENSE.BAS");
  for (int i = 0; i < 12; ++i) all.push_back(fx_.AddProc(f, "P" + std::to_string(i)));
  for (int32_t p : all) fx_.Proc(p).Callees = all;
  const struct {
    K kind;
    int32_t proc;
    const char* message;
  } cases[] = {{K::kAllProcedures, 0, kCallTreeTooLarge},
               {K::kSelectedProcedure, all[0], kCallTreeTooLargeShort}};
  for (const auto& c : cases) {
    CallTreeModel model(fx_.session(), fx_.writer(), settings_, 500);
    fx_.ui().messages.clear();
    ASSERT_TRUE(model.Build(c.kind, 0, c.proc));
    model.ButtonClicked(OLTreeControl::kExpand);
    EXPECT_EQ(fx_.ui().Texts(), Lines{c.message});
    EXPECT_EQ(model.ItemCount(), 500);
    // What was made stays browsable; making more says so again.
    fx_.ui().messages.clear();
    const int32_t last = model.ItemCount() - 1;
    model.SetExpanded(last, true);
    EXPECT_EQ(fx_.ui().Texts().size(), model.Item(last).has_children ? 1u : 0u);
  }
  // The real limit lets a tree that size be built at all.
  static_assert(kCallTreeItemLimit >= 100000);
}

TEST_F(CallTreeModelTest, ReportPrintsWhatIsShown) {
  Open(K::kSelectedProcedure, 0, a_);
  const int32_t a = model_.Item(model_.TopItems()[0]).children[0];
  model_.SetExpanded(model_.Item(a).children[0], true);  // B
  model_.ButtonClicked(OLTreeControl::kReport);
  const std::string text = fx_.Text();
  EXPECT_NE(text.find("Procedure Call Tree: A\n\n\n"
                      "  - main.bas\n"
                      "    - A (MAIN.BAS)\n"
                      "      - B\n"
                      "          A <recursive call>\n"
                      "        + C (Util.bas)\n"
                      "      + C (Util.bas)\n\n"),
            std::string::npos)
      << text;
}

TEST_F(CallTreeModelTest, WindowsShareOneRememberedPlace) {
  WindowGeometry place;
  place.name = "OLTree";
  place.left = 1500;
  place.top = 900;
  place.width = 6000;
  place.height = 4500;
  model_.SetPlace(&place);
  Open(K::kAllProcedures);
  model_.Show();
  model_.Unload();
  CallTreeModel other(fx_.session(), fx_.writer(), settings_);
  WindowGeometry other_place;
  other_place.name = "OLTree";
  other.SetPlace(&other_place);
  ASSERT_TRUE(other.Build(K::kFiles, 0, 0));
  other.Show();
  EXPECT_EQ(other_place.left, 1500);
  EXPECT_EQ(other_place.width, 6000);
}

// The diamond fixture analysed for real: Shared is expanded under both
// LeftSide and RightSide; Again and Back call each other.
TEST(CallTreeDiamond, EveryPathIsExpanded) {
  RefsProject p;
  RefsProject::Load(p, "call_diamond", "DIAMOND.MAK");
  TempDirectory dir{"quillon-oltree"};
  Settings settings{dir.path() + "/QUILLON.INI"};
  OutputWriter out(p.session);
  CallTreeModel model(p.session, out, settings);
  ASSERT_TRUE(model.Build(K::kSelectedProcedure, 0, p.Proc("Form_Load")));
  model.ButtonClicked(OLTreeControl::kExpand);
  EXPECT_EQ(Shown(model), (Lines{"  Main",
                                 "    Form_Load (MAIN.FRM)",
                                 "      Top (TREE.BAS)",
                                 "        LeftSide",
                                 "          Shared",
                                 "            Leaf",
                                 "        RightSide",
                                 "          Shared",
                                 "            Leaf",
                                 "          Again",
                                 "            Back",
                                 "              Again <recursive call>"}));
}

}  // namespace
}  // namespace quillon

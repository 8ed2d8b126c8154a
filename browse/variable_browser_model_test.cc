// Tests of the variable and constant browser's model: the lines of a
// Visual Basic 3 project (testdata/ident_browser) and of the 4.0 sample, the
// filters with their pair rule, both orders, the live and dead boxes before
// and after the analysis is complete, the choices kept across a restart,
// and the roads to the hypertext viewer and the report.
#include "browse/variable_browser_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browse/browse_windows_test.h"
#include "browse/list_select_model.h"
#include "platform/codepage.h"
#include "platform/temp_directory_test.h"
#include "shell/settings.h"

namespace quillon {
namespace {

using C = IdentDataControl;
using M = IdentDataCommand;

std::vector<std::string> Lines(const ListBox& list) {
  std::vector<std::string> out;
  for (const ListItem& item : list.items) out.push_back(item.text);
  return out;
}

// The first column up to the bounds: the identifier's name.
std::vector<std::string> Names(const ListBox& list) {
  std::vector<std::string> out;
  for (const ListItem& item : list.items) {
    out.push_back(item.text.substr(0, item.text.find_first_of("(\t")));
  }
  return out;
}

int Row(const ListBox& list, const std::string& name) {
  const std::vector<std::string> names = Names(list);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no line " << name;
  return -1;
}

// Answers the selection dialog: remembers its lines and picks a row.
class DialogListener : public VariableBrowserListener {
 public:
  std::vector<std::string> lines;
  int pick = 0;  // -1: Cancel
  int dialogs = 0;
  bool RunListSelect(ListSelectModel& dialog) override {
    ++dialogs;
    lines = Lines(dialog.List());
    if (pick < 0) {
      dialog.ButtonClicked(ListSelectControl::kCancel);
    } else {
      dialog.ListClicked(pick);
      dialog.ButtonClicked(ListSelectControl::kOK);
    }
    return true;
  }
};

template <typename Project>
class BrowserTest : public ::testing::Test {
 protected:
  BrowserTest() { model_.SetListener(&listener_); }
  void Click(C box) { model_.CheckClicked(box, !model_.Checked(box)); }

  Project p_;
  RecordingWindowActions actions_;
  DialogListener listener_;
  TempDirectory dir_{"quillon-identdata"};
  Settings settings_{dir_.path() + "/QUILLON.INI"};
  VariableBrowserModel model_{p_.session, actions_, settings_};
};

struct CounterProject : RefsProject {
  CounterProject() { Load(*this, "ident_browser", "COUNTER.MAK"); }
};

struct EnumProject : RefsProject {
  EnumProject() { Load(*this, "vb6_enum_type", "ENUMS.VBP"); }
};

using Vb3BrowserTest = BrowserTest<CounterProject>;
using EnumBrowserTest = BrowserTest<EnumProject>;
using SampleBrowserTest = BrowserTest<SampleProject>;

TEST_F(Vb3BrowserTest, LinesByNameAndByFile) {
  model_.Show();
  EXPECT_TRUE(model_.Checked(C::kSortByName));
  // The identifier sort ignores case: LIMIT between the g and the m names.
  EXPECT_EQ(Lines(model_.List()), (std::vector<std::string>{
                                      "gTotal\tGlobal \tInteger\tCOUNTER.BAS",
                                      "gUnused\tGlobal \tString\tCOUNTER.BAS",
                                      "LIMIT\tGlobal Const \t10\tCOUNTER.BAS",
                                      "mHits\t\tLong\tPANEL.BAS",
                                      "mSteps(1 To 5)\t\tInteger\tCOUNTER.BAS",
                                      "STEP_SIZE\tConst \t2\tCOUNTER.BAS",
                                      "UNUSED_CONST\tConst \t\"x\"\tPANEL.BAS",
                                  }));
  EXPECT_EQ(model_.Control(C::kListCount).caption, "7 listed");
  model_.SortClicked(1);
  EXPECT_EQ(Names(model_.List()),
            (std::vector<std::string>{"LIMIT", "gTotal", "gUnused", "mSteps", "STEP_SIZE",
                                      "mHits", "UNUSED_CONST"}));
  // Each line carries its identifier.
  const std::vector<std::string> names = Names(model_.List());
  for (int row = 0; row < model_.List().Count(); ++row) {
    EXPECT_EQ(TrimRight(p_.T().IdentTable[model_.List().Data(row)].Name), names[row]);
  }
}

// Each row clicks boxes from all checked and names what is listed then.
TEST_F(Vb3BrowserTest, FiltersAndThePairRule) {
  const struct {
    std::vector<C> clicks;
    std::vector<std::string> listed;  // by name
    std::vector<C> unchecked;
  } cases[] = {
      {{C::kShowVariables}, {"LIMIT", "STEP_SIZE", "UNUSED_CONST"}, {C::kShowVariables}},
      {{C::kShowConstants}, {"gTotal", "gUnused", "mHits", "mSteps"}, {C::kShowConstants}},
      // Clearing the second box of a pair checks the first again.
      {{C::kShowConstants, C::kShowVariables},
       {"LIMIT", "STEP_SIZE", "UNUSED_CONST"},
       {C::kShowVariables}},
      {{C::kShowGlobal, C::kShowModuleLevel}, {"gTotal", "gUnused", "LIMIT"}, {C::kShowModuleLevel}},
      // Dead: never read; mSteps is only assigned.
      {{C::kShowLive}, {"gUnused", "mSteps", "UNUSED_CONST"}, {C::kShowLive}},
      {{C::kShowDead}, {"gTotal", "LIMIT", "mHits", "STEP_SIZE"}, {C::kShowDead}},
      {{C::kShowLive, C::kShowModuleLevel, C::kShowConstants}, {"gUnused"},
       {C::kShowLive, C::kShowModuleLevel, C::kShowConstants}},
      {{C::kShowLive, C::kShowDead}, {"gTotal", "LIMIT", "mHits", "STEP_SIZE"}, {C::kShowDead}},
  };
  for (const auto& c : cases) {
    model_.Show();
    for (C box : kIdentDataFilters) model_.CheckClicked(box, true);
    for (C box : c.clicks) Click(box);
    EXPECT_EQ(Names(model_.List()), c.listed) << c.listed.size();
    for (C box : kIdentDataFilters) {
      const bool unchecked =
          std::find(c.unchecked.begin(), c.unchecked.end(), box) != c.unchecked.end();
      EXPECT_EQ(model_.Checked(box), !unchecked) << Info(box).name << " " << c.listed[0];
    }
    EXPECT_EQ(model_.Control(C::kListCount).caption, std::to_string(c.listed.size()) + " listed");
    model_.Unload();
  }
}

// An Enum member is a constant of its Enum's type: value and type apart.
TEST_F(EnumBrowserTest, MembersShowValueAndType) {
  model_.Show();
  const int row = Row(model_.List(), "pwThick");
  ASSERT_GE(row, 0);
  EXPECT_EQ(model_.List().items[row].text, "pwThick\tPrivate Const \t4 PenWidth\tMODTYPES.BAS");
}

// No click clears a pair; a settings file that does is read as both checked.
TEST_F(Vb3BrowserTest, ClearedPairsInTheSettingsAreReadChecked) {
  settings_.Write(kVariablesShowVars, false);
  settings_.Write(kVariablesShowConsts, false);
  settings_.Write(kVariablesShowLive, false);
  settings_.Write(kVariablesShowDead, false);
  settings_.Write(kVariablesShowGlobal, false);
  model_.Show();
  for (C box : kIdentDataFilters) {
    EXPECT_EQ(model_.Checked(box), box != C::kShowGlobal) << Info(box).name;
  }
  EXPECT_EQ(Names(model_.List()),
            (std::vector<std::string>{"mHits", "mSteps", "STEP_SIZE", "UNUSED_CONST"}));
}

TEST_F(Vb3BrowserTest, EmptyListCountsNought) {
  p_.T().IdentCount = 0;
  model_.Show();
  EXPECT_EQ(model_.List().Count(), 0);
  EXPECT_EQ(model_.Control(C::kListCount).caption, "0 listed");
  model_.ButtonClicked(C::kShowDecl);
  model_.ButtonClicked(C::kShowCalledBy);
  EXPECT_EQ(listener_.dialogs, 0);
  EXPECT_TRUE(actions_.calls.empty());
}

// Before the analysis is complete every identifier is listed, and the kept
// live and dead choices are neither read nor changed; once it is, the next
// activation reads them.
TEST_F(Vb3BrowserTest, LiveAndDeadWaitForTheCompleteAnalysis) {
  settings_.Write(kVariablesShowLive, false);
  p_.session.run.AnalysisPhase = 1;
  model_.Show();
  EXPECT_EQ(model_.List().Count(), 7);
  for (C box : {C::kShowLive, C::kShowDead, C::kShowCalledBy}) {
    EXPECT_FALSE(model_.Control(box).enabled) << Info(box).name;
  }
  EXPECT_TRUE(model_.Checked(C::kShowLive));
  model_.CheckClicked(C::kShowDead, false);  // closed: nothing happens
  EXPECT_TRUE(model_.Checked(C::kShowDead));
  model_.ListClicked(0);
  model_.ButtonClicked(C::kShowCalledBy);
  EXPECT_EQ(listener_.dialogs, 0);
  EXPECT_FALSE(settings_.Read(kVariablesShowLive));
  EXPECT_EQ(settings_.ReadText("Variables", "ShowDead", "none"), "none");

  p_.session.run.AnalysisPhase = 2;
  model_.Activated();
  EXPECT_TRUE(model_.Control(C::kShowLive).enabled);
  EXPECT_TRUE(model_.Control(C::kShowCalledBy).enabled);
  EXPECT_FALSE(model_.Checked(C::kShowLive));
  EXPECT_EQ(Names(model_.List()), (std::vector<std::string>{"gUnused", "mSteps", "UNUSED_CONST"}));
}

// What a user chose is set again after the program starts anew: a second
// model over the same settings file.
TEST_F(SampleBrowserTest, ChoicesOutliveARestart) {
  model_.Show();
  Click(C::kShowModuleLevel);
  Click(C::kShowLive);  // written at once
  model_.SortClicked(1);
  EXPECT_EQ(Names(model_.List()), (std::vector<std::string>{"RESERVE_ITEMS", "gReadOnly"}));
  EXPECT_EQ(settings_.ReadText("Variables", "ShowLive", ""), "0");
  EXPECT_EQ(settings_.ReadText("Variables", "SortBy", "none"), "none");  // at unload
  model_.Unload();
  EXPECT_EQ(settings_.ReadText("Variables", "SortBy", ""), "1");
  EXPECT_EQ(settings_.ReadText("Variables", "ShowModuleLevel", ""), "0");
  EXPECT_EQ(settings_.ReadText("Variables", "ShowGlobal", ""), "-1");

  Settings again(settings_.File());
  VariableBrowserModel restarted(p_.session, actions_, again);
  restarted.Show();
  EXPECT_EQ(restarted.SortBy(), 1);
  EXPECT_FALSE(restarted.Checked(C::kShowModuleLevel));
  EXPECT_FALSE(restarted.Checked(C::kShowLive));
  EXPECT_TRUE(restarted.Checked(C::kShowDead));
  EXPECT_EQ(Lines(restarted.List()),
            (std::vector<std::string>{"RESERVE_ITEMS\tPublic Const \t10\tGLOBALS.BAS",
                                      "gReadOnly\tPublic \tBoolean\tGLOBALS.BAS"}));
  restarted.SortClicked(0);
  EXPECT_EQ(Names(restarted.List()), (std::vector<std::string>{"gReadOnly", "RESERVE_ITEMS"}));
}

TEST_F(SampleBrowserTest, DeclarationAndReferencesInTheHypertextViewer) {
  model_.Show();
  model_.MenuOpened();
  EXPECT_FALSE(model_.Menu(M::kViewDecl).enabled);
  const int32_t globals = p_.File("InvGlobals");
  model_.ListActivated(Row(model_.List(), "gItemCount"));
  EXPECT_TRUE(model_.Menu(M::kViewDecl).enabled);
  EXPECT_EQ(actions_.calls, (std::vector<WindowCall>{WindowOpened(
                                WindowKind::kHypertext, globals,
                                p_.session.files[globals].FirstProc)}));
  EXPECT_EQ(actions_.identifier, "gItemCount");

  actions_.calls.clear();
  listener_.pick = 0;
  model_.ButtonClicked(C::kShowCalledBy);
  ASSERT_FALSE(listener_.lines.empty());
  EXPECT_EQ(listener_.lines[0], "RefreshList [frmMain] (Reference)");
  EXPECT_NE(std::find(listener_.lines.begin(), listener_.lines.end(),
                      "InitGlobals [InvGlobals] (Assignment)"),
            listener_.lines.end());
  EXPECT_EQ(actions_.calls, (std::vector<WindowCall>{WindowOpened(
                                WindowKind::kHypertext, p_.File("frmMain"),
                                p_.Proc("RefreshList"))}));
  EXPECT_EQ(actions_.identifier, "gItemCount");

  actions_.calls.clear();
  listener_.pick = -1;
  model_.MenuChosen(M::kViewReferences);
  EXPECT_TRUE(actions_.calls.empty());

  // An identifier nobody uses gives an empty choice.
  model_.ListClicked(Row(model_.List(), "RESERVE_ITEMS"));
  listener_.pick = 0;
  model_.ButtonClicked(C::kShowCalledBy);
  EXPECT_TRUE(listener_.lines.empty());
  EXPECT_TRUE(actions_.calls.empty());
}

TEST_F(SampleBrowserTest, ReportOfTheListedLines) {
  model_.Show();
  Click(C::kShowVariables);
  Click(C::kShowDead);
  model_.ButtonClicked(C::kReport);
  ASSERT_EQ(actions_.calls,
            (std::vector<WindowCall>{ReportCall(ReportKind::kVariableWindow, 0, 0)}));
  const VariableWindowView& view = actions_.report_options.variable_window;
  EXPECT_FALSE(view.show_variables);
  EXPECT_TRUE(view.show_constants);
  EXPECT_FALSE(view.show_dead);
  EXPECT_EQ(view.sort_by, 0);
  std::vector<int32_t> listed;
  for (const ListItem& item : model_.List().items) listed.push_back(item.data);
  EXPECT_EQ(view.identifiers, listed);
  EXPECT_EQ(view.count_caption, std::to_string(listed.size()) + " listed");
  model_.MenuChosen(M::kClose);
  EXPECT_FALSE(model_.Loaded());
}

}  // namespace
}  // namespace quillon

// Tests of the procedure details window model on testdata/browse_windows:
// captions and values of every kind of procedure, the declaration line read
// from the source, callers and callees, the history with Back, the
// commands, and the window's remembered place.
#include "browse/procedure_details_model.h"

#include <gtest/gtest.h>

#include "browse/browse_windows_test.h"
#include "platform/temp_directory_test.h"
#include "shell/settings.h"
#include "shell/window_place.h"

namespace quillon {
namespace {

using C = ProcDataControl;
using M = ProcDataCommand;

// The tabs stay in the texts, so comparing these lines checks the columns of a row as well as the
// order of the rows. The item data is left out and needs its own check.
std::vector<std::string> Lines(const ListBox& list) {
  std::vector<std::string> out;
  for (const ListItem& item : list.items) out.push_back(item.text);
  return out;
}

// The order of the members matters: the settings take their path from dir_, and the model keeps
// references to the session, the actions and the settings. Declared last, it is built after them
// and destroyed before them.
class ProcedureDetailsModelTest : public ::testing::Test {
 protected:
  const std::string& Text(C control) { return model_.Control(control).caption; }

  BrowseProject p_;
  RecordingWindowActions actions_;
  TempDirectory dir_{"quillon-procdata"};
  Settings settings_{dir_.path() + "/QUILLON.INI"};
  ProcedureDetailsModel model_{p_.session, actions_, settings_};
};

TEST_F(ProcedureDetailsModelTest, EveryKindOfProcedure) {
  // The property number goes to Proc along with the name and tells procedures that share a name
  // apart: with 1, "Count" is the Property Get.
  struct Case {
    const char* name;
    int property;
    const char* caption;
    const char* declaration;  // null: the label is hidden
    const char* code_lines;
    const char* complexity;
    const char* dead;
  } cases[] = {
      {"Add", 0, "Function: Add", "Public Function Add(a As Integer, b As Integer) As Integer",
       "3", "1", "No"},
      {"Unused", 0, "Sub: Unused", "Private Sub Unused()", "3", "1", "Yes"},
      {"Twice", 0, "Function: Twice", "Private Function Twice(n As Integer) As Integer", "6",
       "2", "Yes"},
      {"Count", 1, "Sub: Count", "Public Property Get Count() As Integer", "2", "1", "Yes"},
      {"CMDGO_Click", 0, "Event: CMDGO_Click", "Private Sub CMDGO_Click(Index As Integer)", "3",
       "1", "No"},
      {"Class_Initialize", 0, "Event: Class_Initialize", "Private Sub Class_Initialize()", "2",
       "1", "No"},
      {"GetTickCount", 0, "DLL Function: GetTickCount", nullptr, "N/A", "N/A", "No"},
      {"Sleep", 0, "DLL Sub: Sleep", nullptr, "N/A", "N/A", "Yes"},
      {"(declarations)", 0, "(declarations)", "' Arithmetic for the panel.", "10", "0",
       "N/A (declarations)"},
  };
  // One model shows all the cases in turn, so a value left over from the case before fails the
  // next one.
  for (const Case& c : cases) {
    model_.Show(p_.Proc(c.name, 0, c.property));
    EXPECT_EQ(model_.Caption(), c.caption);
    EXPECT_EQ(Text(C::kProcName), c.name) << c.caption;
    EXPECT_EQ(model_.Control(C::kDeclarationLabel).visible, c.declaration != nullptr)
        << c.caption;
    // A null declaration is compared as empty text. GetTickCount comes right after
    // Class_Initialize, so the declaration of that event procedure must be gone and not merely
    // hidden.
    EXPECT_EQ(Text(C::kDeclaration), c.declaration ? c.declaration : "") << c.caption;
    EXPECT_EQ(Text(C::kCodeLines), c.code_lines) << c.caption;
    EXPECT_EQ(Text(C::kComplexity), c.complexity) << c.caption;
    EXPECT_EQ(Text(C::kDead), c.dead) << c.caption;
  }
  model_.Show(p_.Proc("Sleep"));
  EXPECT_EQ(Text(C::kFilename), "KERNEL");
  EXPECT_EQ(Lines(model_.List(C::kCallsList)),
            (std::vector<std::string>{"DLL procedures cannot be analyzed"}));
  // The list holds one line of explanation here, and the cleared flag is what tells that line from
  // a real callee.
  EXPECT_FALSE(model_.List(C::kCallsList).available);
  model_.MenuOpened();
  EXPECT_FALSE(model_.Menu(M::kViewHypertext).enabled);
  // Add follows a DLL procedure whose hypertext command was disabled, which shows that the rule is
  // worked out again for each procedure and does not stick.
  model_.Show(p_.Proc("Add"));
  EXPECT_EQ(Text(C::kFilename), "CALC.BAS");
  model_.MenuOpened();
  EXPECT_TRUE(model_.Menu(M::kViewHypertext).enabled);
  // A source file that cannot be read raises a message box, so an empty list means that all
  // declarations above were read without trouble.
  EXPECT_TRUE(p_.ui.messages.empty());
}

// A caller in another file names it; one of the same file leaves the column
// empty; "Private " only outside forms and libraries.
TEST_F(ProcedureDetailsModelTest, CallersAndCallees) {
  model_.Show(p_.Proc("Add"));
  EXPECT_EQ(Lines(model_.List(C::kCalledByList)),
            (std::vector<std::string>{"CMDGO_Click\tSub\tPANEL.FRM"}));
  // The line's data is the number of the caller; the text alone could not tell two procedures of
  // one name apart.
  EXPECT_EQ(model_.List(C::kCalledByList).items[0].data, p_.Proc("CMDGO_Click"));
  EXPECT_TRUE(model_.List(C::kCallsList).items.empty());
  // No callees is a result, not a gap: the list is empty but stays available, unlike that of a DLL
  // procedure.
  EXPECT_TRUE(model_.List(C::kCallsList).available);

  // Unused stands in the same file as Twice, so the file column is empty, but the tab before it
  // remains.
  model_.Show(p_.Proc("Twice"));
  EXPECT_EQ(Lines(model_.List(C::kCalledByList)),
            (std::vector<std::string>{"Unused\tPrivate Sub\t"}));
  model_.Show(p_.Proc("Init"));
  EXPECT_EQ(Lines(model_.List(C::kCallsList)),
            (std::vector<std::string>{"GetTickCount\tFunction\tKERNEL"}));
  model_.Show(p_.Proc("MDIForm_Load"));
  EXPECT_EQ(Lines(model_.List(C::kCallsList)),
            (std::vector<std::string>{"Count [Property Let]\tSub\tCOUNTER.CLS",
                                      "Init\tSub\tCALC.BAS"}));
  // Walking to a callee.
  model_.ListActivated(C::kCallsList, 1);
  // Rows count from 0, so row 1 of the two callees checked above is Init.
  EXPECT_EQ(model_.Procedure(), p_.Proc("Init"));
}

TEST_F(ProcedureDetailsModelTest, BeforeTheSecondPhaseValuesWait) {
  // The project's tables are already filled, so lowering the phase shows that the model goes by
  // the phase and not by whether it finds data.
  p_.session.run.AnalysisPhase = 1;
  model_.Show(p_.Proc("Add"));
  EXPECT_EQ(Text(C::kDead), "Wait...");
  EXPECT_EQ(Text(C::kComplexity), "Wait...");
  for (C list : {C::kCalledByList, C::kCallsList}) {
    EXPECT_FALSE(model_.List(list).available);
    EXPECT_EQ(model_.List(list).BackColor(), kColorUnavailableList);
    EXPECT_EQ(Lines(model_.List(list)), (std::vector<std::string>{"Not analyzed yet"}));
  }
  // Row 0 is the line "Not analyzed yet", which stands for no procedure, so activating it must
  // leave the window on Add.
  model_.ListActivated(C::kCallsList, 0);
  EXPECT_EQ(model_.Procedure(), p_.Proc("Add"));
}

TEST_F(ProcedureDetailsModelTest, HistoryNewestFirstAndBack) {
  const int32_t a = p_.Proc("Add"), b = p_.Proc("Init"), c = p_.Proc("Twice");
  // The lambda reads the list anew at each call and returns procedure numbers, newest first.
  auto history = [&] {
    std::vector<int32_t> out;
    for (const ListItem& item : model_.List(C::kHistoryList).items) out.push_back(item.data);
    return out;
  };
  model_.ButtonClicked(C::kBack);  // not loaded: nothing
  model_.Show(a);
  model_.ButtonClicked(C::kBack);  // the only entry is the oldest
  EXPECT_EQ(model_.Procedure(), a);
  // Showing the procedure that is already the newest entry adds nothing. The comparison is with
  // the newest entry alone: further down, a is added a second time once b has come between.
  model_.Show(a);
  EXPECT_EQ(history(), (std::vector<int32_t>{a}));
  model_.Show(b);
  model_.Show(a);
  EXPECT_EQ(history(), (std::vector<int32_t>{a, b, a}));
  EXPECT_EQ(model_.List(C::kHistoryList).items[0].text, "Add\tCALC.BAS");
  // The history is now c, a, b, a with the selection at row 0; the Back clicks that follow move it
  // to rows 1, 2 and 3.
  model_.Show(c);
  // Back steps to older entries without adding any.
  model_.ButtonClicked(C::kBack);
  EXPECT_EQ(model_.Procedure(), a);
  model_.ButtonClicked(C::kBack);
  EXPECT_EQ(model_.Procedure(), b);
  model_.ButtonClicked(C::kBack);
  model_.ButtonClicked(C::kBack);  // at the oldest entry: nothing
  EXPECT_EQ(model_.Procedure(), a);
  // Procedure a stands in rows 1 and 3, so the procedure number alone would not prove that Back
  // reached the oldest entry.
  EXPECT_EQ(model_.List(C::kHistoryList).selection, 3);
  EXPECT_EQ(history(), (std::vector<int32_t>{c, a, b, a}));
  // A history line is shown like any other: it becomes the newest entry.
  model_.ListActivated(C::kHistoryList, 2);
  // Row 2 of c, a, b, a was b. It is put in front as a new entry, while the old one keeps its
  // place, which makes five entries.
  EXPECT_EQ(history(), (std::vector<int32_t>{b, c, a, b, a}));
  // Closing loses the history.
  model_.ButtonClicked(C::kCancel);
  model_.Show(c);
  EXPECT_EQ(history(), (std::vector<int32_t>{c}));
}

TEST_F(ProcedureDetailsModelTest, UnreadableSourceSaysSoAndFillsTheRest) {
  const int32_t add = p_.Proc("Add");
  // The file goes after the analysis has filled the tables. Just the declaration is read from the
  // source, so dead status and callers must still appear.
  p_.fs.Remove(p_.session.files[p_.File("Calc")].Name);
  model_.Show(add);
  // This is an assertion that ends the test, because the next lines index the first message.
  ASSERT_EQ(p_.ui.messages.size(), 1u);
  EXPECT_EQ(p_.ui.messages[0].title, "Cannot read file CALC.BAS");
  EXPECT_FALSE(p_.ui.messages[0].text.empty());
  EXPECT_EQ(p_.ui.messages[0].icon, Icon::kExclamation);
  EXPECT_EQ(Text(C::kDeclaration), "");
  EXPECT_EQ(Text(C::kDead), "No");
  EXPECT_EQ(model_.List(C::kCalledByList).Count(), 1);

  // A file shorter than the line the first pass counted.
  p_.ui.messages.clear();
  // The new file has a single line, while the declaration of Add was counted further down, so the
  // refresh runs out of lines before it gets there.
  p_.fs.AddFile(p_.session.files[p_.File("Calc")].Name, "Attribute VB_Name = \"Calc\"\r\n");
  model_.MenuChosen(M::kViewRefresh);
  ASSERT_EQ(p_.ui.messages.size(), 1u);
  EXPECT_EQ(p_.ui.messages[0].text, "Input past end of file");
}

TEST_F(ProcedureDetailsModelTest, Commands) {
  const int32_t add = p_.Proc("Add");
  const int32_t calc = p_.File("Calc");
  model_.Show(add);
  model_.ButtonClicked(C::kFilename);
  model_.ButtonClicked(C::kShowHypertext);
  model_.ButtonClicked(C::kReport);
  model_.MenuChosen(M::kViewReport);
  // The recording actions hand this number back as the choice made in the find dialog.
  actions_.found = p_.Proc("Twice");
  model_.MenuChosen(M::kFindProcedure);
  EXPECT_EQ(model_.Procedure(), p_.Proc("Twice"));
  actions_.found = 0;  // the dialog closed without a choice
  model_.MenuChosen(M::kFindProcedure);
  EXPECT_EQ(model_.Procedure(), p_.Proc("Twice"));
  // The calls stand in the order of the clicks. The Report button and the report command must give
  // the same call, and the file button passes 0 because it concerns no single procedure.
  EXPECT_EQ(actions_.calls, (std::vector<WindowCall>{
                                WindowOpened(WindowKind::kFileDetails, calc, 0),
                                WindowOpened(WindowKind::kHypertext, calc, add),
                                ReportCall(ReportKind::kProcedureDetails, calc, add),
                                ReportCall(ReportKind::kProcedureDetails, calc, add),
                                {"find", 0, 0, 0},
                                {"find", 0, 0, 0},
                            }));
  EXPECT_EQ(p_.ui.Texts(), (std::vector<std::string>{kWindowNotAvailable}));
  // A number that names no procedure must leave the window as it was, still on Twice.
  model_.Show(0);
  EXPECT_EQ(p_.ui.beeps, 1);
  EXPECT_EQ(model_.Procedure(), p_.Proc("Twice"));
  model_.MenuChosen(M::kClose);
  EXPECT_FALSE(model_.Loaded());
}

// Loading places the window with its minimum width, then where it was last;
// unloading remembers the place.
TEST_F(ProcedureDetailsModelTest, RemembersItsPlace) {
  WindowGeometry place;
  place.name = "ProcData";
  place.width = 6000;
  place.height = 5000;
  // The place has to be set before the first Show, since loading is the moment when the window is
  // positioned.
  model_.SetPlace(&place);
  model_.Show(p_.Proc("Add"));
  EXPECT_EQ(place.left, ProcedureDetailsModel::kLoadLeft);
  EXPECT_EQ(place.top, ProcedureDetailsModel::kLoadTop);
  // The width of 6000 lies below the minimum and is raised to 9000, while the height is left
  // alone.
  EXPECT_EQ(place.width, ProcedureDetailsModel::kMinimumWidth);
  EXPECT_EQ(place.height, 5000);
  place.left = 1500;
  place.top = 2250;
  place.width = 10500;
  model_.ButtonClicked(C::kCancel);
  EXPECT_EQ(settings_.ReadText("WindowPosition", "ProcData.Left", ""), "1500");
  EXPECT_EQ(settings_.ReadText("WindowPosition", "ProcData.Width", ""), "10500");
  // These values differ from the saved ones, so the second load must really restore them. Applying
  // the minimum alone would give a width of 9000, not 10500.
  place.left = place.top = 0;
  place.width = 6000;
  model_.Show(p_.Proc("Add"));
  EXPECT_EQ(place.left, 1500);
  EXPECT_EQ(place.top, 2250);
  EXPECT_EQ(place.width, 10500);
}

TEST_F(ProcedureDetailsModelTest, TabStopsOfAllThreeListsFromTwoHeaders) {
  model_.Show(p_.Proc("Add"));
  model_.SetHeaderPositions({140, 240}, 7);
  for (C list : kProcDataLists) {
    // A tab stop counts quarters of the average character width: 140 * 4 / 7 is 80, and 240 * 4 /
    // 7 is 137.1, cut to 137.
    EXPECT_EQ(model_.List(list).tab_stops, (std::vector<int>{80, 137})) << Info(list).name;
  }
}

// From the sample: a sub, a function, a property, an event procedure, a
// DLL procedure and a declarations section.
TEST(ProcedureDetailsSampleTest, TheSamplesProcedures) {
  SampleProject p;
  RecordingWindowActions actions;
  TempDirectory dir{"quillon-procdata-sample"};
  Settings settings{dir.path() + "/QUILLON.INI"};
  ProcedureDetailsModel model(p.session, actions, settings);
  struct Case {
    const char* name;
    int property;
    const char* caption;
  } cases[] = {
      {"InitGlobals", 0, "Sub: InitGlobals"},
      {"CompareNames", 0, "Function: CompareNames"},
      {"ItemName", 2, "Sub: ItemName"},
      {"Form_Load", 0, "Event: Form_Load"},
      {"MessageBeep", 0, "DLL Sub: MessageBeep"},
      {"(declarations)", 0, "(declarations)"},
  };
  for (const Case& c : cases) {
    model.Show(p.Proc(c.name, 0, c.property));
    EXPECT_EQ(model.Caption(), c.caption);
  }
  model.Show(p.Proc("CompareNames"));
  ASSERT_EQ(model.List(C::kCalledByList).Count(), 1);
  // "SortItems" has nine letters and the tab is the tenth character, so a longer name that merely
  // begins the same way fails.
  EXPECT_EQ(model.List(C::kCalledByList).items[0].text.substr(0, 10), "SortItems\t");
  // The streamed text is evaluated only when the check fails, so the first message is not touched
  // while the list is empty.
  EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages[0].text;
}

}  // namespace
}  // namespace quillon

// Tests of the file details window model on testdata/browse_windows and the
// sample: the kind row of every file kind, the lines of the five lists,
// their availability by phase and kind, and where each command leads.
#include "browse/file_details_model.h"

#include <gtest/gtest.h>

#include "browse/browse_windows_test.h"
#include "shell/window_place.h"

namespace quillon {
namespace {

using C = FileDataControl;
using M = FileDataCommand;

// Reduces a list to its line texts, so one comparison covers the order, the number of rows, the
// tabs and the padding. Data, selection and availability need checks of their own.
std::vector<std::string> Lines(const ListBox& list) {
  std::vector<std::string> out;
  for (const ListItem& item : list.items) out.push_back(item.text);
  return out;
}

// The model keeps references to the session and the actions, so model_ stays declared last: it is
// built after them and destroyed before them. Each test gets a new fixture, so a changed phase or
// a removed file does not reach the next test.
class FileDetailsModelTest : public ::testing::Test {
 protected:
  const std::string& Text(C control) { return model_.Control(control).caption; }

  BrowseProject p_;
  RecordingWindowActions actions_;
  FileDetailsModel model_{p_.session, actions_};
};

TEST_F(FileDetailsModelTest, KindRowOfEveryKindOfFile) {
  // One model shows all the rows in turn, so a value left over from the previous file appears as a
  // mismatch. The version, for example, has to go from "4.0" to "N/A" to "1.0" and back to "N/A".
  struct Case {
    const char* module;  // empty: the library
    const char* kind;
    const char* caption;
    const char* form_name;
    FileKindIcon icon;
    const char* code_lines;
    const char* version;
  } cases[] = {
      {"frmFrame", "MDI Form:", "Form: frmFrame", "frmFrame", FileKindIcon::kMDIParent,
       "8 (max 65534)", "4.0"},
      {"frmPanel", "MDI Child:", "Form: frmPanel", "frmPanel", FileKindIcon::kMDIChild,
       "12 (max 65534)", "4.0"},
      {"Calc", "Module:", "Module: CALC.BAS", "Calc", FileKindIcon::kModule, "32 (max 65534)",
       "N/A"},
      {"Counter", "Class:", "Class: Counter", "Counter", FileKindIcon::kClass,
       "14 (max 65534)", "1.0"},
      {"", "Library:", "Library: KERNEL", "kernel", FileKindIcon::kModule, "(DLL file)", "N/A"},
  };
  const int hourglass_before = p_.ui.hourglass_on;
  for (const Case& c : cases) {
    const int32_t file = c.module[0] ? p_.File(c.module) : p_.Library();
    model_.Show(file);
    EXPECT_EQ(Text(C::kFileNameLabel), c.kind) << c.caption;
    EXPECT_EQ(model_.Caption(), c.caption);
    EXPECT_EQ(Text(C::kFormName), c.form_name) << c.caption;
    EXPECT_EQ(model_.Icon(), c.icon) << c.caption;
    EXPECT_EQ(Text(C::kCodeLines), c.code_lines) << c.caption;
    EXPECT_EQ(Text(C::kVersion), c.version) << c.caption;
    // The expected name comes from the file record rather than from a literal. The label shows the
    // whole recorded name in lower case.
    EXPECT_EQ(Text(C::kFilename), ToLower1252(p_.session.files[file].Name)) << c.caption;
  }
  // The library was the last row of the table, so the model still shows it here.
  EXPECT_EQ(Text(C::kSize), "");  // the library is no file on disk
  model_.Show(p_.File("Calc"));
  EXPECT_EQ(Text(C::kSize), "1 kB");
  // Each Show turns the hourglass on exactly once: five rows of the table and Calc make 6. The
  // count taken before the loop leaves out whatever the project setup added.
  EXPECT_EQ(p_.ui.hourglass_on - hourglass_before, 6);
  EXPECT_FALSE(p_.ui.hourglass);
  EXPECT_TRUE(p_.ui.messages.empty());
}

TEST_F(FileDetailsModelTest, ProcedureAndIdentifierLinesOfAModule) {
  const int32_t calc = p_.File("Calc");
  model_.Show(calc);
  // The columns are name, type, lines, complexity and dead state. Line counts are padded to four
  // digits with two spaces for each missing digit: 10 gets four spaces and 3 gets six. The
  // declarations row leaves type, complexity and dead state empty but keeps its tabs, so the
  // columns stay aligned.
  EXPECT_EQ(Lines(model_.List(C::kProcList)), (std::vector<std::string>{
                                                  "(declarations)\t\t    10\t\t",
                                                  "Init\tPublic Sub\t      3\t1\t",
                                                  "Add\tPublic Function\t      3\t1\t",
                                                  "Unused\tPrivate Sub\t      3\t1\tDead",
                                                  "Twice\tPrivate Function\t      6\t2\tDead",
                                              }));
  // A row's data is the index in the procedure table, not the row number; activating a row relies
  // on it to reach the right procedure.
  EXPECT_EQ(model_.List(C::kProcList).items[2].data, p_.Proc("Add"));
  // The second column shows a constant with its value and a variable with its type. The third is
  // empty for an identifier in use and otherwise tells "Assigned to" from "Dead".
  EXPECT_EQ(Lines(model_.List(C::kIdentList)), (std::vector<std::string>{
                                                   "STEP_SIZE\tSTEP_SIZE = 2\t",
                                                   "gTotal\tgTotal As Long\t",
                                                   "mLast\tmLast As Long\tAssigned to",
                                                   "mUnused\tmUnused As Integer\tDead",
                                               }));
  EXPECT_EQ(model_.List(C::kIdentList).items[3].data, p_.IdentIndex("mUnused"));
  // A module has no controls; the list says so by its colour.
  EXPECT_FALSE(model_.List(C::kCtrlList).available);
  EXPECT_EQ(model_.List(C::kCtrlList).BackColor(), kColorUnavailableList);
  EXPECT_TRUE(model_.List(C::kCtrlList).items.empty());
  EXPECT_EQ(model_.List(C::kIdentList).BackColor(), kColorSystemWindow);
  EXPECT_EQ(Lines(model_.List(C::kCallsList)), (std::vector<std::string>{"KERNEL"}));
  EXPECT_EQ(Lines(model_.List(C::kCalledByList)),
            (std::vector<std::string>{"FRAME.FRM", "PANEL.FRM"}));
  // In the dependency lists a row's data is a file index, so the same number means something else
  // here than in the procedure list.
  EXPECT_EQ(model_.List(C::kCalledByList).items[1].data, p_.File("frmPanel"));
}

TEST_F(FileDetailsModelTest, LibraryOfADeclare) {
  const int32_t kernel = p_.Library();
  model_.Show(kernel);
  // A library has declarations but no code to measure, so lines and complexity read "N/A". The
  // dead state is still worked out: nothing uses Sleep.
  EXPECT_EQ(Lines(model_.List(C::kProcList)), (std::vector<std::string>{
                                                  "GetTickCount\tPublic Function\tN/A\tN/A\t",
                                                  "Sleep\tPublic Sub\tN/A\tN/A\tDead",
                                              }));
  EXPECT_FALSE(model_.List(C::kIdentList).available);
  EXPECT_FALSE(model_.List(C::kCtrlList).available);
  EXPECT_FALSE(model_.List(C::kCallsList).available);
  // An unavailable list need not be empty: this one holds a single line giving the reason, while
  // the control list of a module has no lines at all.
  EXPECT_EQ(Lines(model_.List(C::kCallsList)), (std::vector<std::string>{"Can't analyze DLL"}));
  EXPECT_EQ(Lines(model_.List(C::kCalledByList)), (std::vector<std::string>{"CALC.BAS"}));
  model_.MenuOpened();
  EXPECT_FALSE(model_.Menu(M::kViewHypertext).enabled);
  // Going back to a module in the same window checks that the disabled command is enabled again,
  // not just that it starts out enabled.
  model_.Show(p_.File("Calc"));
  model_.MenuOpened();
  EXPECT_TRUE(model_.Menu(M::kViewHypertext).enabled);
}

// One line per control array with its member count, nested controls
// indented, events counted by the name prefix in any letter case.
TEST_F(FileDetailsModelTest, ControlsOfAForm) {
  model_.Show(p_.File("frmPanel"));
  const ListBox& controls = model_.List(C::kCtrlList);
  // The three members of cmdGo share one line with the count in parentheses. txtValue lies inside
  // fraBox and is indented by four spaces. The last column is the number of event procedures.
  EXPECT_EQ(Lines(controls), (std::vector<std::string>{
                                 "cmdGo(3)\tCommandButton\t1",
                                 "fraBox\tFrame\t0",
                                 "    txtValue\tTextBox\t1",
                                 "lblNote\tLabel\t0",
                             }));
  const ControlTable& table = p_.session.controls;
  EXPECT_EQ(Trim(table[controls.items[0].data].Name), "cmdGo");
  // The line of a control array leads to the member with Index 0, which stands for the whole
  // array.
  EXPECT_EQ(table[controls.items[0].data].Index, 0);
  EXPECT_EQ(Trim(table[controls.items[3].data].Name), "lblNote");
  EXPECT_EQ(Lines(model_.List(C::kIdentList)),
            (std::vector<std::string>{"mClicks\tmClicks As Integer\t"}));
}

TEST_F(FileDetailsModelTest, BeforeTheSecondPhaseValuesWait) {
  // The phase has to change before Show, because the line texts are composed when the window is
  // filled.
  p_.session.run.AnalysisPhase = 1;
  model_.Show(p_.File("Calc"));
  // The line count is already known in the first phase; only complexity and dead state wait for
  // the second.
  EXPECT_EQ(model_.List(C::kProcList).items[1].text, "Init\tPublic Sub\t      3\tWait\tWait");
  EXPECT_EQ(model_.List(C::kIdentList).items[0].text, "STEP_SIZE\tSTEP_SIZE = 2\tWait...");
  for (C list : {C::kCallsList, C::kCalledByList}) {
    EXPECT_FALSE(model_.List(list).available);
    EXPECT_EQ(Lines(model_.List(list)), (std::vector<std::string>{"Not analyzed yet"}));
    // Data 0 marks a line that stands for no file, since file indexes start at 1. The activation
    // below depends on this to do nothing.
    EXPECT_EQ(model_.List(list).items[0].data, 0);
  }
  // A placeholder line leads nowhere.
  model_.ListActivated(C::kCallsList, 0);
  EXPECT_TRUE(actions_.calls.empty());
}

TEST_F(FileDetailsModelTest, CommandsOnTheLists) {
  const int32_t panel = p_.File("frmPanel");
  const int32_t calc = p_.File("Calc");
  model_.Show(panel);
  // This refers to the model's own list and is no copy, so procs.Data(1) in the expected calls
  // reads the row after the activations. That works only while none of them refills the list.
  const ListBox& procs = model_.List(C::kProcList);
  model_.ListActivated(C::kProcList, 1);
  model_.ListActivated(C::kCalledByList, 0);  // FRAME.FRM: shown through the dispatch
  // The control is named cmdGo and the procedure CMDGO_Click, so the lookup of the event procedure
  // has to ignore letter case as the count does.
  model_.ListActivated(C::kCtrlList, 0);      // cmdGo: its CMDGO_Click
  EXPECT_EQ(actions_.calls, (std::vector<WindowCall>{
                                WindowOpened(WindowKind::kProcedureDetails, panel, procs.Data(1)),
                                WindowOpened(WindowKind::kFileDetails, p_.File("frmFrame"), 0),
                                WindowOpened(WindowKind::kHypertext, panel,
                                             p_.Proc("CMDGO_Click")),
                            }));
  // Three windows were asked for but only one message appears, so a request can be recorded and
  // still end in the notice.
  EXPECT_EQ(p_.ui.Texts(), (std::vector<std::string>{kWindowNotAvailable}));

  // Without this the earlier notice would be counted too, and the size check below would see two
  // messages.
  p_.ui.messages.clear();
  model_.ListActivated(C::kCtrlList, 3);
  ASSERT_EQ(p_.ui.messages.size(), 1u);
  EXPECT_EQ(p_.ui.messages[0].text, "lblNote doesn't have any events");
  EXPECT_EQ(p_.ui.messages[0].title, "Cannot show events");
  EXPECT_EQ(p_.ui.messages[0].icon, Icon::kExclamation);

  actions_.calls.clear();
  model_.Show(calc);
  model_.ListActivated(C::kIdentList, 0);
  model_.ListActivated(C::kCallsList, 0);  // KERNEL
  EXPECT_EQ(actions_.calls,
            (std::vector<WindowCall>{WindowOpened(WindowKind::kHypertext, calc,
                                                       p_.Proc("(declarations)", calc)),
                                     WindowOpened(WindowKind::kFileDetails, p_.Library(), 0)}));
  // The call record has no place for an identifier, so it is checked apart. The hypertext opens at
  // the declarations of the module, with STEP_SIZE as the name to show.
  EXPECT_EQ(actions_.identifier, "STEP_SIZE");
}

TEST_F(FileDetailsModelTest, ButtonsAndMenu) {
  const int32_t calc = p_.File("Calc");
  model_.Show(calc);
  // Hypertext at the first procedure while none is selected, then at the
  // selected one; Procedure needs a selection.
  model_.ButtonClicked(C::kHyperTextButton);
  model_.ButtonClicked(C::kProcDetails);
  // This beep is the whole effect of kProcDetails without a selection. The button is pressed twice
  // in this test, yet the expected calls hold a single kProcedureDetails.
  EXPECT_EQ(p_.ui.beeps, 1);
  model_.ListClicked(C::kProcList, 2);
  model_.MenuChosen(M::kViewHypertext);
  model_.ButtonClicked(C::kProcDetails);
  model_.ButtonClicked(C::kReport);
  model_.MenuChosen(M::kViewReport);
  const int32_t add = p_.Proc("Add");
  // The button and the menu command lead to the same report call. Its last argument is 0 although
  // Add is selected, because the report covers the file and not a procedure.
  EXPECT_EQ(actions_.calls, (std::vector<WindowCall>{
                                WindowOpened(WindowKind::kHypertext, calc, p_.Proc("(declarations)", calc)),
                                WindowOpened(WindowKind::kHypertext, calc, add),
                                WindowOpened(WindowKind::kProcedureDetails, calc, add),
                                ReportCall(ReportKind::kFileDetails, calc, 0),
                                ReportCall(ReportKind::kFileDetails, calc, 0),
                            }));
  // Refresh fills the lists again; the selection goes.
  model_.MenuChosen(M::kViewRefresh);
  EXPECT_EQ(model_.List(C::kProcList).selection, -1);
  // Still five lines: a refill replaces the old lines, where appending to them would give ten.
  EXPECT_EQ(model_.List(C::kProcList).Count(), 5);

  model_.ButtonClicked(C::kCancel);
  EXPECT_FALSE(model_.Loaded());
  EXPECT_FALSE(model_.Visible());
  // Closing unloads the window but leaves the model usable, so the same instance can load again
  // and be closed the other way.
  model_.Show(calc);
  model_.MenuChosen(M::kClose);
  EXPECT_FALSE(model_.Loaded());
}

TEST_F(FileDetailsModelTest, LoadsAtItsPlaceAndSetsTabStopsFromHeaders) {
  WindowGeometry place;
  place.left = 3000;
  place.top = 4000;
  place.width = 9000;
  place.height = 7000;
  model_.SetPlace(&place);
  model_.Show(p_.File("Calc"));
  // Loading moves the window to kLoadLeft and kLoadTop but keeps its width.
  EXPECT_EQ(place.left, 200);
  EXPECT_EQ(place.top, 200);
  EXPECT_EQ(place.width, 9000);
  // A position other than 200 is needed here; otherwise a second placement would go unnoticed.
  place.left = 5000;
  model_.Show(p_.File("Counter"));  // already loaded: stays where it is
  EXPECT_EQ(place.left, 5000);

  // Headers at 120, 200 pixels with characters 6 pixels wide: 80 and 133
  // dialog units.
  model_.SetHeaderPositions(C::kIdentList, {120, 200}, 6);
  // A dialog unit is a quarter of the average character width: 120 * 4 / 6 = 80, and 200 * 4 / 6 =
  // 133.3, which becomes 133.
  EXPECT_EQ(model_.List(C::kIdentList).tab_stops, (std::vector<int>{80, 133}));
  // The first column starts at the list's edge and needs no tab stop, so the five columns of the
  // procedure list give four labels.
  EXPECT_EQ(HeaderLabels(C::kProcList).size(), 4u);
  EXPECT_TRUE(HeaderLabels(C::kCallsList).empty());
}

TEST_F(FileDetailsModelTest, AMissingFileKeepsItsOwnSizeButNoOtherFilesSize) {
  const int32_t calc = p_.File("Calc");
  model_.Show(calc);
  ASSERT_EQ(Text(C::kSize), "1 kB");
  p_.fs.Remove(p_.session.files[calc].Name);
  // The file on disk is gone, but the window still shows the same file, so the size read earlier
  // remains true of it and stays.
  model_.MenuChosen(M::kViewRefresh);
  EXPECT_EQ(Text(C::kSize), "1 kB");
  model_.Show(p_.Library());
  EXPECT_EQ(Text(C::kSize), "");
  // A file that cannot be found is passed over silently; refilling must not raise a message.
  EXPECT_TRUE(p_.ui.messages.empty());
}

TEST(VersionTextTest, PointForTheDecimalsAndNAForZero) {
  struct Case {
    double version;
    const char* text;
  } cases[] = {{0, "N/A"}, {1.5, "1.5"}, {4, "4.0"}, {1.25, "1.25"}, {2.004, "2.0"}, {-1.5, "-1.5"}};
  for (const Case& c : cases) EXPECT_EQ(VersionText(c.version), c.text) << c.version;
}

// The procedure list ends at the first procedure of another file, even
// when a later procedure of the file follows.
TEST(FileDetailsProcListTest, StopsAtTheFirstProcedureOfAnotherFile) {
  RefsProject t;
  Session& s = t.session;
  // Entry 0 is unused in both tables, so two files need three entries and four procedures need
  // five.
  s.files.entries.resize(3);
  s.files.FileCount = 2;
  for (int32_t f : {1, 2}) {
    s.files[f].Name = f == 1 ? "/P/A.BAS" : "/P/B.BAS";
    s.files[f].IsBasic = true;
  }
  s.files[1].FirstProc = 1;
  s.files[2].FirstProc = 3;
  s.tables.Procs.resize(5);
  s.tables.ProcCount = 4;
  // P1 and P2 belong to file 1, P3 to file 2 and P4 to file 1 again. Starting at FirstProc 1, the
  // range has to end before 3, so P4 is left out.
  const int32_t owners[] = {0, 1, 1, 2, 1};
  for (int32_t i = 1; i <= 4; ++i) {
    s.tables.Procs[i].Name = "P" + std::to_string(i);
    s.tables.Procs[i].FileIndex = owners[i];
  }
  s.run.AnalysisPhase = 2;
  RecordingWindowActions actions;
  FileDetailsModel model(s, actions);
  // No listener and no place were set, so this also runs the model with both pointers null.
  model.Show(1);
  ASSERT_EQ(model.List(C::kProcList).Count(), 2);
  EXPECT_EQ(model.List(C::kProcList).items[1].data, 2);
}

// Every kind of file of the sample opens; the form's list holds its
// control array once.
TEST(FileDetailsSampleTest, EveryFileOfTheSample) {
  SampleProject p;
  RecordingWindowActions actions;
  FileDetailsModel model(p.session, actions);
  model.Show(p.File("frmMain"));
  EXPECT_EQ(model.Caption(), "Form: frmMain");
  EXPECT_EQ(model.Control(C::kFileNameLabel).caption, "Form:");
  EXPECT_EQ(model.Icon(), FileKindIcon::kForm);
  int arrays = 0;
  for (const ListItem& item : model.List(C::kCtrlList).items) {
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
    // Counting the hits exposes an array that is listed once per member.
    if (item.text.rfind("lblStatus", 0) == 0) {
      ++arrays;
      EXPECT_EQ(item.text, "lblStatus(2)\tLabel\t0");
    }
  }
  EXPECT_EQ(arrays, 1);
  model.Show(p.File("InvUtil"));
  EXPECT_EQ(model.Caption(), "Module: INVUTIL.BAS");
  model.Show(p.File("CItem"));
  EXPECT_EQ(model.Caption(), "Class: CItem");
  for (int32_t f = 1; f <= p.session.files.FileCount; ++f) {
    if (!p.session.files[f].IsDeclaredLibrary) continue;
    model.Show(f);
    EXPECT_EQ(model.Control(C::kFileNameLabel).caption, "Library:");
  }
  EXPECT_TRUE(p.ui.messages.empty());
}

}  // namespace
}  // namespace quillon

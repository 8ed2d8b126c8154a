// Tests of the main window model: commands open by phase, statistics help,
// list clicks acting on item data, the output options, help, progress and
// exit.
#include "browse/main_window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/program_starter.h"
#include "platform/scripted_ui.h"
#include "platform/temp_directory_test.h"
#include "report/output_writer.h"
#include "shell/help_page.h"
#include "shell/settings.h"

namespace quillon {
namespace {

using C = CommandId;

// The defaulted comparison takes in each field, so a test can compare the whole recorded vector
// with an expected one and check kinds, indexes, number of calls and order at once.
struct Call {
  std::string what;  // "report", "window"
  // Holds a ReportKind or a WindowKind cast to int. The two enums may share numbers, so a call is
  // identified by kind and what together.
  int kind = 0;
  int32_t file = 0;
  int32_t proc = 0;
  bool operator==(const Call&) const = default;
};

// Reports and windows go into one vector, so a test also sees their order relative to each other.
// The other members steer the answers the model gets back, and the defaults describe a program
// that has its windows and a font dialog that is cancelled.
class RecordingActions : public MainWindowActions {
 public:
  std::vector<Call> calls;
  bool windows_exist = true;
  // No value means that there is no such dialog, and the model then shows its missing window
  // message. A number is the index of the procedure to select.
  std::optional<int32_t> found = 0;
  std::optional<PrinterFont> font;  // the font chosen in the dialog
  std::string stand_in;              // the installed font it opens on, if any
  // Filled in even when the dialog is cancelled, so a test can check which font the dialog opened
  // on without choosing one.
  PrinterFont font_shown;

  void RunReport(ReportKind kind, int32_t file, int32_t proc) override {
    calls.push_back({"report", static_cast<int>(kind), file, proc});
  }
  // The call is recorded before the answer is given, so a window that turns out not to exist still
  // appears in calls.
  bool OpenWindow(WindowKind kind, int32_t file, int32_t proc) override {
    calls.push_back({"window", static_cast<int>(kind), file, proc});
    return windows_exist;
  }
  std::optional<int32_t> FindProcedure() override { return found; }
  std::vector<std::pair<std::string, std::string>> help_windows;  // url, note
  bool help_window_exists = true;
  // Unlike OpenWindow, a refusal leaves no record. False makes the model fall back to a message
  // box with the same note.
  bool ShowHelpWindow(const std::string& url, const std::string& note) override {
    if (!help_window_exists) return false;
    help_windows.emplace_back(url, note);
    return true;
  }
  // The answer carries both the font shown and the font chosen. The model needs the pair to notice
  // that the user pressed OK without changing anything, even if the font shown is not the
  // configured one.
  std::optional<PrinterFontAnswer> ChoosePrinterFont(const PrinterFont& current) override {
    font_shown = current;
    if (!stand_in.empty()) font_shown.FontName = stand_in;
    if (!font) return std::nullopt;
    return PrinterFontAnswer{font_shown, *font};
  }
};

// Answers the file type dialog from a queue: the type chosen with OK, -1
// for Cancel.
class QueuedFormatDialog : public OutputFormatDialog {
 public:
  std::deque<int> answers;
  bool Show(FileType* file_type) override {
    // An empty queue counts as Cancel, so a test that queues nothing cannot pick a file type by
    // accident.
    int a = answers.empty() ? -1 : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (a < 0) return false;
    *file_type = static_cast<FileType>(a);
    // The type is written on OK alone; after Cancel the caller's value is as it was.
    return true;
  }
};

// These two build the expected entries. The string has to match the one RecordingActions pushes,
// or no comparison can succeed.
Call Report(ReportKind k, int32_t f, int32_t p) { return {"report", static_cast<int>(k), f, p}; }
Call Window(WindowKind k, int32_t f, int32_t p) { return {"window", static_cast<int>(k), f, p}; }

// Wires a real model, session, writer, destination choice and settings to scripted platform
// services. Tests act on model_ the way a view or the analysis would, then look at its state, at
// actions_.calls, at the messages in ui_ and at the stored settings.
class MainWindowModelTest : public ::testing::Test {
 protected:
  // This body runs after all members have been constructed, model_ included, so the platform
  // pointers are filled in when the session and the model already exist. The help page path is
  // built from program_dir.
  MainWindowModelTest() {
    platform_.fs = &fs_;
    platform_.ui = &ui_;
    platform_.starter = &starter_;
    platform_.env.program_dir = "/opt/quillon";
  }

  // Three files: a form with procedures 1-3, a module read as binary, and a
  // library named by a Declare whose procedure is entry 4. The list lines
  // deliberately do not match the table order, so that a command reading
  // the text or the row number instead of the item data goes wrong.
  void LoadProject(int phase) {
    // Both tables count from 1, so three files need four entries and four procedures need five.
    // Index 0 is left free because the model uses 0 for "nothing selected".
    session_.files.entries.resize(4);
    session_.files.FileCount = 3;
    session_.files[1] = FileRecord{};
    session_.files[1].Name = "/P/FORM1.FRM";
    session_.files[1].IsBasic = true;
    // FirstProc is given for file 1 alone. A click on this file moves the grid to procedure 1, and
    // Ctrl+H on it opens the hypertext there.
    session_.files[1].FirstProc = 1;
    session_.files[2].Name = "/P/BIN.BAS";
    session_.files[2].IsBasic = true;
    session_.files[2].IsBinary = true;
    session_.files[3].Name = "/P/USER";
    session_.files[3].IsDeclaredLibrary = true;
    session_.tables.Procs.resize(5);
    session_.tables.ProcCount = 4;
    // This link back to the file lets a grid click select the right file line, and lets a file
    // click keep a procedure that already belongs to that file.
    for (int i = 1; i <= 3; ++i) session_.tables.Procs[i].FileIndex = 1;
    session_.tables.Procs[4].FileIndex = 3;
    session_.tables.Procs[4].IsDll = true;

    // Rows 0, 1 and 2 of the file list therefore stand for files 3, 1 and 2. Row numbers in the
    // tests have to be translated this way.
    model_.FileListLine(3, "user\t\t");
    model_.FileListLine(1, "Form1.frm\t1996-05-17\t2 kB");
    model_.FileListLine(2, "bin.bas\t1996-05-17\t1 kB");
    // Rows 0 to 3 of the grid stand for procedures 4, 2, 1 and 3, so clicking row 1 selects
    // procedure 2 and clicking row 3 selects procedure 3.
    model_.ProcedureListLine(4, "user\tGetTickCount");
    model_.ProcedureListLine(2, "Form1.frm\tForm_Load");
    model_.ProcedureListLine(1, "\t(declarations)");
    model_.ProcedureListLine(3, "\tHelper");
    // The phase goes straight into the session without a PhaseReached call. Commands chosen right
    // after LoadProject must still be judged by it. No line is selected at this point.
    session_.run.AnalysisPhase = phase;
  }

  // The default text "(none)" tells a key that was never written from one that was written, which
  // the printer font tests depend on.
  std::string Stored(const char* section, const char* key) {
    return settings_.ReadText(section, key, "(none)");
  }

  // The order of these members matters. The model keeps references to the session, actions, output
  // and settings, so they are declared before it and destroyed after it. Likewise dir_ must come
  // before settings_, whose path lies in it, and writer_ before output_.
  MemoryFileSystem fs_;
  ScriptedUi ui_;
  ScriptedProgramStarter starter_;
  Platform platform_;
  Session session_{platform_};
  TempDirectory dir_{"quillon-model"};
  Settings settings_{dir_.path() + "/QUILLON.INI"};
  OutputWriter writer_{session_};
  QueuedFormatDialog format_;
  DestinationChoice output_{writer_, ui_, settings_, format_};
  RecordingActions actions_;
  MainWindowModel model_{session_, actions_, output_, settings_};
};

// The rows spot-check captions, help topics, shortcuts and check marks, where topic 0 means that
// the item has no topic of its own. The loop at the end covers the whole command table.
TEST_F(MainWindowModelTest, MenuTreeHasTheProgramsCaptionsKeysAndHelpTopics) {
  struct Case {
    CommandId item;
    const char* caption;
    int help;
    const char* key;
    bool checkable;
  } cases[] = {
      {C::kFileOpen, "&Open project...", 70, "", false},
      {C::kFileSaveAnalysis, "Sa&ve analysis...", 70, "", false},
      {C::kFileConstants, "&Generate constants module...", 350, "", false},
      {C::kProjectFind, "&Find procedure...", 0, "Ctrl+F", false},
      {C::kViewLoops, "&Nested loops...", 390, "", false},
      {C::kViewProcTree2, "Selected &procedure only", 0, "", false},
      {C::kReportProcTree, "Procedure call &tree", 170, "", false},
      {C::kProjectListVars, "List &variables and constants...", 130, "", false},
      {C::kOptions, "&Options", 300, "", false},
      {C::kOptionsDblClick0, "Show &report on double click", 0, "", true},
      {C::kOutput, "Report &to", 80, "", false},
      {C::kOutputSwitch4, "De&bug window", 0, "", true},
      {C::kEnhancedDisplay, "&Enhanced display output", 0, "", true},
      {C::kGray, "&Dull gray windows", 0, "", true},
      {C::kOutputUseWord, "RTF editor is MS Word", 0, "", true},
      {C::kHelpContents, "&Contents", 0, "F1", false},
      {C::kHelpAbout, "&About Quillon...", 0, "", false},
  };
  for (const Case& c : cases) {
    // The lookup returns a pointer that is null for an unknown command, so the ASSERT must come
    // before the fields are read.
    const MenuItem* m = model_.Menu(c.item);
    ASSERT_NE(m, nullptr) << Info(c.item).name;
    EXPECT_EQ(m->caption, c.caption) << Info(c.item).name;
    EXPECT_EQ(m->help, c.help) << Info(c.item).name;
    EXPECT_EQ(m->key, c.key) << Info(c.item).name;
    EXPECT_EQ(m->checkable, c.checkable) << Info(c.item).name;
  }
  // These are the marks of a fresh model with no stored settings: no debug window option, output
  // to the display, and a double click that opens a window rather than a report.
  EXPECT_FALSE(model_.Menu(C::kOutputSwitch4)->visible);
  EXPECT_TRUE(model_.Menu(C::kOutputSwitch0)->checked);
  EXPECT_TRUE(model_.Menu(C::kOptionsDblClick1)->checked);
  // Every command of the table is in the tree, under the menu it names.
  for (int i = 0; i < kCommandCount; ++i) {
    // The cast relies on the command values running from 0 to kCommandCount - 1 without gaps.
    const CommandInfo& info = Info(static_cast<CommandId>(i));
    ASSERT_NE(model_.Menu(info.id), nullptr) << info.name;
    // A top-level menu names itself as its parent. Without this line the check would look for the
    // menu among its own items and fail.
    if (info.parent == info.id) continue;
    const std::vector<MenuItem>& siblings = model_.Menu(info.parent)->items;
    EXPECT_TRUE(std::any_of(siblings.begin(), siblings.end(),
                            [&](const MenuItem& m) { return m.command == info.id; }))
        << info.name;
  }
}

TEST_F(MainWindowModelTest, SaveAnalysisWritesTheChosenFile) {
  LoadProject(2);
  // Besides phase 2, the test provides a run that ended well and a project file that exists in the
  // file system.
  session_.run.Processed_OK = true;
  session_.project.FileName = "/P/DEMO.VBP";
  fs_.AddFile("/P/DEMO.VBP", "Form=Form1.frm\r\n");
  // One answer is scripted, and it serves the first save. The second choice further down finds
  // none and counts as cancelled.
  ui_.ChooseSave("/P/DEMO.ANL");
  model_.MenuChosen(C::kFileSaveAnalysis);
  // A failed save would explain itself in a message box. Turning its text into a test failure
  // shows that reason, instead of just a missing file below.
  for (const std::string& m : ui_.Texts()) ADD_FAILURE() << m;
  std::string error;
  std::unique_ptr<InputFile> saved = fs_.OpenRead("/P/DEMO.ANL", &error);
  ASSERT_NE(saved, nullptr) << error;
  // The buffer has the length of the word expected at the start of the file, eight letters. The
  // rest of the file is not compared here.
  std::string head(8, ' ');
  ASSERT_EQ(saved->Read(head.data(), head.size()), 8);
  EXPECT_EQ(head, "Analysis");
  // Cancelled: nothing is written.
  model_.MenuChosen(C::kFileSaveAnalysis);
  EXPECT_EQ(fs_.OpenRead("/P/OTHER.ANL", &error), nullptr);
}

// No project is loaded, so the flags depend on the phase alone and not on a selection. In phase 1,
// for example, kViewFile is open although the file list is empty.
TEST_F(MainWindowModelTest, MenuItemsOpenByPhase) {
  struct Case {
    CommandId item;
    bool phase0, phase1, phase2;
  } cases[] = {
      {C::kFileOpen, true, true, true},
      {C::kFileSaveAnalysis, false, false, true},
      {C::kFileConstants, false, false, true},
      {C::kProjectARJ, true, true, true},
      {C::kFileExit, true, true, true},
      {C::kViewFile, false, true, true},
      {C::kViewProcedure, false, true, true},
      {C::kViewIdents, false, true, true},
      {C::kViewComplexity, false, false, true},
      {C::kViewLoops, false, false, true},
      {C::kViewFileTree, false, false, true},
      {C::kViewCallTree, false, false, true},
      {C::kReportFile, true, true, true},
      {C::kReportProcedure, false, true, true},
      {C::kReportProcTree, false, false, true},
      {C::kProjectListFiles, true, true, true},
      {C::kProjectListVars, false, true, true},
      {C::kNeedlessGlobals, false, false, true},
      {C::kReportDLLs, false, true, true},
      {C::kProjectProblems, true, true, true},
      {C::kReportProject, false, true, true},
  };
  for (int phase : {0, 1, 2}) {
    session_.run.AnalysisPhase = phase;
    // Writing the phase into the session changes no menu item by itself; opening a menu is what
    // applies the rules. The items in the table have to be brought up to date here before their
    // flags are read.
    for (CommandId top : {C::kFile, C::kView, C::kReport}) model_.MenuOpened(top);
    for (const Case& c : cases) {
      bool expected = phase == 0 ? c.phase0 : phase == 1 ? c.phase1 : c.phase2;
      EXPECT_EQ(model_.Menu(c.item)->enabled, expected)
          << Info(c.item).name << " in phase " << phase;
    }
  }
}

TEST_F(MainWindowModelTest, RunningAnalysisClosesOpenAndProcedureListAndStopEndsIt) {
  // The flag belongs to the session and the model only reads it, so the test plays the analysis:
  // first the flag, then the notification. The end of the run further down keeps the same order.
  session_.run.AnalysisRunning = true;
  model_.AnalysisStarted();
  EXPECT_FALSE(model_.Menu(C::kFileOpen)->enabled);
  EXPECT_FALSE(model_.Menu(C::kProjectListProcedures)->enabled);
  EXPECT_EQ(model_.Gauge().color, kColorOrange);
  // One tick a second, which matches the whole seconds shown in the elapsed time.
  EXPECT_EQ(model_.TimerInterval(), 1000);
  ASSERT_TRUE(model_.Control(ControlId::kStopButton).enabled);
  ASSERT_TRUE(model_.Control(ControlId::kStopButton).visible);

  // Stop makes itself unavailable; the running loop ends at its next step.
  model_.ButtonClicked(ControlId::kStopButton);
  // Stop merely leaves a request in the session. The analysis still counts as running until the
  // flag is cleared and AnalysisEnded arrives.
  EXPECT_TRUE(session_.run.UserBreak);
  EXPECT_FALSE(model_.Control(ControlId::kStopButton).enabled);
  EXPECT_TRUE(model_.Control(ControlId::kStopButton).visible);

  // A closed command chosen by its shortcut does nothing.
  model_.MenuChosen(C::kFileOpen);
  // A shortcut can reach the model although the item is drawn disabled, so MenuChosen has to check
  // the rule itself. Otherwise this choice would record a report.
  model_.MenuChosen(C::kProjectListProcedures);
  EXPECT_TRUE(actions_.calls.empty());

  session_.run.AnalysisRunning = false;
  model_.AnalysisEnded(false);
  EXPECT_EQ(model_.Gauge().text, "User Break");
  EXPECT_EQ(model_.Gauge().color, kColorBlack);
  EXPECT_EQ(model_.TimerInterval(), 0);
  EXPECT_TRUE(model_.Menu(C::kFileOpen)->enabled);
  EXPECT_TRUE(model_.Menu(C::kProjectListProcedures)->enabled);
}

TEST_F(MainWindowModelTest, DriverSwitchesReachButtonsAndMenuItems) {
  // One switch from the analysis serves two places: the button and the menu command for the same
  // function must open and close together.
  model_.SetEnabled(ControlId::kShowHypertext, true);
  EXPECT_TRUE(model_.Control(ControlId::kShowHypertext).enabled);
  EXPECT_TRUE(model_.Menu(C::kProjectHypertext)->enabled);
  model_.SetEnabled(ControlId::kShowHypertext, false);
  EXPECT_FALSE(model_.Menu(C::kProjectHypertext)->enabled);
  model_.SetMenuEnabled(C::kFileOpen, false);
  EXPECT_FALSE(model_.Menu(C::kFileOpen)->enabled);
  model_.SetMenuVisible(C::kView, false);
  EXPECT_FALSE(model_.Menu(C::kView)->visible);
  // The number replaces the caption of the value label, while the label that names the row keeps
  // its text.
  model_.Counter(CounterId::kSourceLines, 1234);
  EXPECT_EQ(model_.Control(ControlId::kSourceLines).caption, "1234");
  EXPECT_EQ(model_.Control(ControlId::kLblSource).caption, "Source lines:");
  model_.BinaryFilesRed(true);
  // Both halves of the row turn red, the description as well as the number.
  EXPECT_EQ(model_.Control(ControlId::kBinaryFilesLabel).color, kColorRed);
  EXPECT_EQ(model_.Control(ControlId::kBinaryFiles).color, kColorRed);
  model_.Caption(ControlId::kProjectTitle, "Inventory");
  EXPECT_EQ(model_.Control(ControlId::kProjectTitle).caption, "Inventory");
}

// The first half has an empty procedure list, which keeps the command closed even though its menu
// has been opened.
TEST_F(MainWindowModelTest, FindProcedureNeedsProceduresAndSelectsTheFoundOne) {
  model_.MenuOpened(C::kView);
  EXPECT_FALSE(model_.Menu(C::kProjectFind)->enabled);
  LoadProject(2);
  actions_.found = 3;
  // The menu is not opened again after the project is loaded, so the disabled flag computed for
  // the empty list must not decide here.
  model_.MenuChosen(C::kProjectFind);
  EXPECT_EQ(model_.SelectedProcedure(), 3);
  // The file follows from the procedure: entry 3 has FileIndex 1.
  EXPECT_EQ(model_.SelectedFile(), 1);
  EXPECT_TRUE(ui_.messages.empty());
}

// A window or dialog the program does not have answers with one message,
// whichever command asked for it.
TEST_F(MainWindowModelTest, MissingWindowsSaySo) {
  LoadProject(2);
  actions_.windows_exist = false;
  actions_.found = std::nullopt;
  model_.ListClicked(ListId::kGrid, 1);
  model_.MenuChosen(C::kViewLoops);
  // A click on a disabled button is dropped before any window is asked for. It adds neither a call
  // nor a message, which is why the counts below ignore it.
  model_.ButtonClicked(ControlId::kShowIdentDet);  // still disabled: nothing
  model_.SetEnabled(ControlId::kShowIdentDet, true);
  model_.ButtonClicked(ControlId::kShowIdentDet);
  model_.MenuChosen(C::kProjectFind);
  // Three commands got through: the loops, the identifier button and Find. The list of calls holds
  // two entries, since FindProcedure is answered without being recorded.
  ASSERT_EQ(ui_.messages.size(), 3u);
  for (const auto& m : ui_.messages) {
    EXPECT_EQ(m.text, "This window is not available in this version of Quillon.");
    EXPECT_EQ(m.icon, Icon::kInformation);
  }
  EXPECT_EQ(actions_.calls, (std::vector<Call>{Window(WindowKind::kLoopList, 1, 2),
                                               Window(WindowKind::kVariableBrowser, 1, 2)}));
}

// The number and the label beside it explain the same row, so the table mixes both kinds of
// control. Some texts depend on the Visual Basic version of the project, which is set anew for
// each case.
TEST_F(MainWindowModelTest, StatisticLabelsExplainTheirRow) {
  struct Case {
    ControlId label;
    int version;
    const char* text;
    Icon icon;
  } cases[] = {
      {ControlId::kLblSource, 3, "Source lines: The lines of code in your project.",
       Icon::kInformation},
      {ControlId::kKbSourceSize, 3,
       "Source size: The total size of your Visual Basic form and code files",
       Icon::kInformation},
      {ControlId::kBinaryFiles, 3,
       "Binary files: The number of VB form and code files saved as binary. Applies to VB 3.0 "
       "projects only. In VB 4.0, this should always be 0.",
       Icon::kNone},
      {ControlId::kLAllFiles, 4,
       "Files: The number of all files in your project, including VBX, OCX, FRX and DLL files.",
       Icon::kInformation},
      {ControlId::kProcedures, 3, "Procedures: The number of subs and functions in your project.",
       Icon::kInformation},
      {ControlId::kLProcedures, 4,
       "Procedures: The number of subs and functions in your project, including property subs "
       "and functions.",
       Icon::kInformation},
      {ControlId::kLVarsAndConsts, 4,
       "Vars & consts: The number of variables and constants, excluding any procedure-level "
       "ones.",
       Icon::kInformation},
      {ControlId::kLocalVarsAndConsts, 4,
       "Local vars & consts: The number of procedure-level variables, constants and parameters",
       Icon::kInformation},
      {ControlId::kIRefs, 3,
       "Var & const references: The number of variable and constant references + assignments.",
       Icon::kInformation},
  };
  for (const Case& c : cases) {
    session_.project.VBVersion = c.version;
    // Messages pile up in the scripted UI, so they are cleared to make the count of one apply to
    // this click alone.
    ui_.messages.clear();
    model_.StatisticClicked(c.label);
    ASSERT_EQ(ui_.messages.size(), 1u) << Info(c.label).name;
    EXPECT_EQ(ui_.messages[0].text, c.text);
    EXPECT_EQ(ui_.messages[0].icon, c.icon) << Info(c.label).name;
  }
  ui_.messages.clear();
  // The phase number is a label without an explanation, and clicking it must stay silent.
  model_.StatisticClicked(ControlId::kPhaseNr);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(MainWindowModelTest, FileListClickMovesGridToTheFilesFirstProcedure) {
  LoadProject(1);
  model_.ListClicked(ListId::kFileList, 1);  // Form1.frm, file 1
  EXPECT_EQ(model_.SelectedFile(), 1);
  // Row 1 is file 1, whose FirstProc is 1. The grid shows that procedure on row 2, so the row has
  // to be found by its item data.
  EXPECT_EQ(model_.SelectedProcedure(), 1);  // FirstProc, shown on row 2

  model_.ListClicked(ListId::kGrid, 3);  // Helper, still file 1
  model_.ListClicked(ListId::kFileList, 1);
  // Procedure 3 has FileIndex 1 and so belongs to the clicked file. Jumping to FirstProc again
  // would lose the user's place.
  EXPECT_EQ(model_.SelectedProcedure(), 3) << "a procedure of the file stays selected";

  model_.ListClicked(ListId::kFileList, 0);  // the library: first procedure of that file
  EXPECT_EQ(model_.SelectedProcedure(), 4);

  model_.ListClicked(ListId::kFileList, 2);  // binary: the selection stays
  // File 2 was read as binary and has no procedures to move to. The two lists may therefore point
  // at different files: here the file list is on file 2 and the grid still on a procedure of file
  // 3.
  EXPECT_EQ(model_.SelectedProcedure(), 4);
}

// The same lines and the same click as in the test above, but in phase 0. The grid keeps no
// selection because the jump needs at least phase 1.
TEST_F(MainWindowModelTest, FileListClickBeforePhaseOneLeavesGridAlone) {
  LoadProject(0);
  model_.ListClicked(ListId::kFileList, 1);
  EXPECT_EQ(model_.Selection(ListId::kGrid), -1);
}

TEST_F(MainWindowModelTest, GridClickSelectsTheProceduresFile) {
  LoadProject(1);
  model_.ListClicked(ListId::kGrid, 0);
  // Grid row 0 is procedure 4, which belongs to file 3, and file 3 stands on row 0 of the file
  // list. Grid row 2 leads in the same way to procedure 1, file 1 and row 1.
  EXPECT_EQ(model_.SelectedFile(), 3);
  EXPECT_EQ(model_.Selection(ListId::kFileList), 0);
  model_.ListClicked(ListId::kGrid, 2);
  EXPECT_EQ(model_.Selection(ListId::kFileList), 1);
}

// The same two double clicks are made before and after the option changes, giving windows first
// and reports second. File details are sent with procedure 0 although procedure 2 is selected,
// while procedure details carry both indexes.
TEST_F(MainWindowModelTest, DoubleClickFollowsTheOptionAndEnterHasItsOwnRules) {
  LoadProject(2);
  model_.ListClicked(ListId::kGrid, 1);  // procedure 2 of file 1
  model_.ListDoubleClicked(ListId::kFileList);
  model_.ListDoubleClicked(ListId::kGrid);
  model_.MenuChosen(C::kOptionsDblClick0);
  model_.ListDoubleClicked(ListId::kFileList);
  model_.ListDoubleClicked(ListId::kGrid);
  // The option now says report, yet Enter in the grid still opens the window. Enter in the file
  // list gives the report.
  EXPECT_TRUE(model_.ListKeyPressed(ListId::kGrid, ListKey::kEnter));  // window, whatever option
  EXPECT_TRUE(model_.ListKeyPressed(ListId::kFileList, ListKey::kEnter));
  EXPECT_EQ(actions_.calls, (std::vector<Call>{
                                Window(WindowKind::kFileDetails, 1, 0),
                                Window(WindowKind::kProcedureDetails, 1, 2),
                                Report(ReportKind::kFileDetails, 1, 0),
                                Report(ReportKind::kProcedureDetails, 1, 2),
                                Window(WindowKind::kProcedureDetails, 1, 2),
                                Report(ReportKind::kFileDetails, 1, 0),
                            }));
  // What is stored is the number of the chosen option, and the two marks exclude each other.
  EXPECT_EQ(Stored("Options", "DblClick"), "0");
  EXPECT_TRUE(model_.Menu(C::kOptionsDblClick0)->checked);
  EXPECT_FALSE(model_.Menu(C::kOptionsDblClick1)->checked);
}

// Files without details to show answer with a message, whichever command
// asked; an FRX file shows its pictures instead.
TEST_F(MainWindowModelTest, FileDetailsOfFilesWithoutDetails) {
  // The answer depends on the extension, the two flags and the phase together. In phase 0 an
  // unread .BAS file is reported as not analyzed yet, whereas a .CLS file gets the general answer.
  struct Case {
    const char* name;
    bool basic, binary;
    int phase;
    const char* message;  // null: no message
  } cases[] = {
      {"/P/BIN.BAS", true, true, 2,
       "Please switch to Visual Basic, save this file in text format and try again."},
      {"/P/MAIN.FRX", false, false, 2, nullptr},
      {"/P/APP.RES", false, false, 2, "Sorry, no information available on resource files!"},
      {"/P/GRID.VBX", false, false, 2, "Sorry, no information available on VBX or OCX files!"},
      {"/P/TREE.OCX", false, false, 2, "Sorry, no information available on VBX or OCX files!"},
      {"/P/UNREAD.BAS", true, false, 0, "This file has not been analyzed yet."},
      {"/P/UNREAD.FRM", true, false, 2, "Sorry, no information available on this file!"},
      {"/P/UNREAD.CLS", true, false, 0, "Sorry, no information available on this file!"},
  };
  for (const Case& c : cases) {
    LoadProject(c.phase);
    // LoadProject sets the name and flags of file 2 each time, so the values of the case have to
    // be put in after it. File 2 is on row 2 of the list.
    FileRecord& f = session_.files[2];
    f.Name = c.name;
    f.IsBasic = c.basic;
    f.IsBinary = c.binary;
    model_.ListClicked(ListId::kFileList, 2);
    // The report from the menu, the window from a double click.
    for (bool menu : {true, false}) {
      ui_.messages.clear();
      actions_.calls.clear();
      if (menu) {
        model_.MenuChosen(C::kReportFile);
      } else {
        // The double click option still has its default, the window. The two commands thus ask for
        // different forms of the details and must meet the same refusal.
        model_.ListDoubleClicked(ListId::kFileList);
      }
      const char* command = menu ? Info(C::kReportFile).name : "double click";
      if (c.message) {
        ASSERT_EQ(ui_.messages.size(), 1u) << c.name << " " << command;
        EXPECT_EQ(ui_.messages[0].text, c.message) << c.name;
        EXPECT_EQ(ui_.messages[0].icon, Icon::kInformation) << c.name;
        EXPECT_TRUE(actions_.calls.empty()) << c.name << " " << command;
      } else {
        EXPECT_TRUE(ui_.messages.empty()) << c.name;
        // The picture list is a window even when the report command asked for the file.
        EXPECT_EQ(actions_.calls, std::vector<Call>{Window(WindowKind::kPictureList, 2, 0)})
            << c.name << " " << command;
      }
    }
  }
  // Nothing selected: nothing happens.
  ui_.messages.clear();
  actions_.calls.clear();
  // Row -1 takes the selection away, and the command then does nothing at all. It does not even
  // beep, unlike the call tree reports of the middle mouse button.
  model_.ListClicked(ListId::kFileList, -1);
  model_.MenuChosen(C::kReportFile);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(actions_.calls.empty());
  EXPECT_EQ(ui_.beeps, 0);
}

TEST_F(MainWindowModelTest, EnterInEmptyFileListDoesNothing) {
  LoadProject(2);
  // The list has three lines but none is selected, since LoadProject clicks nothing. False hands
  // the unused key on to the list.
  EXPECT_FALSE(model_.ListKeyPressed(ListId::kFileList, ListKey::kEnter));
  EXPECT_TRUE(actions_.calls.empty());
}

TEST_F(MainWindowModelTest, MouseButtonsAndCtrlHOnTheLists) {
  LoadProject(2);
  // Nothing selected: the call tree reports only beep.
  model_.ListMouseReleased(ListId::kFileList, MouseButton::kMiddle);
  model_.ListMouseReleased(ListId::kGrid, MouseButton::kMiddle);
  EXPECT_EQ(ui_.beeps, 2);
  EXPECT_TRUE(actions_.calls.empty());

  // Selecting procedure 3 in the grid also selects file 1, so both lists have something to report
  // on.
  model_.ListClicked(ListId::kGrid, 3);  // Helper (3) of file 1
  model_.ListMouseReleased(ListId::kFileList, MouseButton::kMiddle);
  model_.ListMouseReleased(ListId::kGrid, MouseButton::kMiddle);
  model_.ListMouseReleased(ListId::kGrid, MouseButton::kRight);
  // Four releases lead to three calls: the left button has no command of its own here.
  model_.ListMouseReleased(ListId::kGrid, MouseButton::kLeft);
  EXPECT_EQ(actions_.calls, (std::vector<Call>{
                                Report(ReportKind::kCallTreeFile, 1, 3),
                                Report(ReportKind::kCallTreeProcedure, 1, 3),
                                Window(WindowKind::kHypertext, 1, 3),
                            }));
  // The hourglass is shown for the two call tree reports and not for the hypertext window, and it
  // must be off again afterwards.
  EXPECT_EQ(ui_.hourglass_on, 2);
  EXPECT_FALSE(ui_.hourglass);

  actions_.calls.clear();
  model_.ListClicked(ListId::kFileList, 0);  // a library is no Basic file
  // The click on the library line moved the grid to procedure 4, so the grid is cleared again to
  // leave the file alone to decide.
  model_.ListClicked(ListId::kGrid, -1);
  EXPECT_FALSE(model_.ListKeyPressed(ListId::kFileList, ListKey::kCtrlH));
  model_.ListClicked(ListId::kFileList, 1);
  model_.ListClicked(ListId::kGrid, -1);
  EXPECT_TRUE(model_.ListKeyPressed(ListId::kFileList, ListKey::kCtrlH));
  // The grid has no selection, so procedure 1 in this call is the FirstProc of file 1.
  EXPECT_EQ(actions_.calls, std::vector<Call>{Window(WindowKind::kHypertext, 1, 1)});
}

// File 1 and procedure 2 go along with each command, even one that covers the whole project. What
// the command is about is told by its kind.
TEST_F(MainWindowModelTest, ReportMenuSendsTheSelection) {
  LoadProject(2);
  model_.ListClicked(ListId::kGrid, 1);
  for (CommandId item : {C::kReportProject, C::kProjectTreeType0, C::kProjectTreeType2,
                         C::kViewProcTree1}) {
    model_.MenuChosen(item);
  }
  EXPECT_EQ(actions_.calls, (std::vector<Call>{
                                Report(ReportKind::kProjectSummary, 1, 2),
                                Report(ReportKind::kCallTreeAll, 1, 2),
                                Report(ReportKind::kCallTreeProcedure, 1, 2),
                                Window(WindowKind::kProcTreeFile, 1, 2),
                            }));
}

// F1 on an item and Help Contents open the help page at the item's topic.
// Without a browser the program's own help window shows it, saying why; a
// missing page and a missing browser are told apart.
TEST_F(MainWindowModelTest, HelpOpensThePageAtTheTopic) {
  const std::string page = "/opt/quillon/help/quillon.html";
  fs_.AddFile(page, "<html></html>");
  starter_.on_path["xdg-open"] = "/usr/bin/xdg-open";
  // The topic number of the item becomes the fragment of the address, here 260. Help Contents has
  // topic 0 and gets an address without a fragment.
  model_.HelpOnMenuItem(C::kViewComplexity);
  model_.MenuChosen(C::kHelpContents);
  EXPECT_EQ(starter_.started,
            (std::vector<std::vector<std::string>>{
                {"xdg-open", "file:///opt/quillon/help/quillon.html#topic-260"},
                {"xdg-open", "file:///opt/quillon/help/quillon.html"}}));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(actions_.help_windows.empty());
  // In a path, # would begin a fragment, ? a query and % an escape, so they become %23, %3F and
  // %25. The blank is left as it is.
  EXPECT_EQ(HelpUrl("/a b/50%#?.html", 3), "file:///a b/50%25%23%3F.html#topic-3");

  // The opener cannot be started; then it is not installed at all.
  starter_.results.push_back(false);
  model_.HelpOnMenuItem(C::kFileOpen);
  starter_.on_path.clear();
  model_.HelpOnMenuItem(C::kOptions);
  EXPECT_EQ(actions_.help_windows,
            (std::vector<std::pair<std::string, std::string>>{
                {"file:///opt/quillon/help/quillon.html#topic-70",
                 "xdg-open could not be started: No such file or directory."},
                {"file:///opt/quillon/help/quillon.html#topic-300",
                 "No program to open the help page in a browser was found (xdg-open is not "
                 "installed)."}}));
  EXPECT_TRUE(ui_.messages.empty());

  // A program without a help window of its own says what is missing.
  actions_.help_window_exists = false;
  model_.MenuChosen(C::kHelpContents);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text,
            "No program to open the help page in a browser was found (xdg-open is not installed).");
  EXPECT_EQ(ui_.messages[0].icon, Icon::kExclamation);

  MemoryFileSystem empty;
  // The session reaches the file system through this pointer, so changing it is enough to make the
  // page disappear.
  platform_.fs = &empty;
  starter_.on_path["xdg-open"] = "/usr/bin/xdg-open";
  size_t started = starter_.started.size();
  model_.MenuChosen(C::kHelpContents);
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[1].text, "The help page /opt/quillon/help/quillon.html is missing.");
  // The opener is installed again, so a model that did not look for the page first would start it
  // on a missing file.
  EXPECT_EQ(starter_.started.size(), started);
  // The fixture outlives the local file system, so the pointer must not be left on it.
  platform_.fs = &fs_;
}

// The option shown selected and the "Report to" check marks follow the
// destination in force; the enhanced display shows as Display.
TEST_F(MainWindowModelTest, DestinationOptionsFollowTheDestinationInForce) {
  const struct {
    Destination destination;
    // Six destinations share five options, because the enhanced display counts as option 0 like
    // the plain one.
    int option;
  } cases[] = {{Destination::kDisplay, 0}, {Destination::kPrinter, 1},
               {Destination::kFile, 2},    {Destination::kEditor, 3},
               {Destination::kDebug, 4},   {Destination::kEnhancedDisplay, 0}};
  for (const auto& c : cases) {
    // The destination is changed behind the model's back, with no DestinationChanged call. Opening
    // the Options menu has to be enough to bring the check marks in line.
    writer_.SetDestination(c.destination);
    model_.MenuOpened(C::kOptions);
    EXPECT_EQ(model_.SelectedOutputType(), c.option);
    for (int i = 0; i < kDestinationOptionCount; ++i) {
      EXPECT_EQ(model_.Menu(OutputSwitchCommand(i))->checked, i == c.option)
          << static_cast<int>(c.destination) << " item " << i;
    }
  }

  model_.OutputTypeClicked(1);
  EXPECT_EQ(writer_.destination(), Destination::kPrinter);
  // "File..." cancelled: the printer stays.
  format_.answers = {-1};
  model_.MenuChosen(C::kOutputSwitch2);
  EXPECT_EQ(model_.SelectedOutputType(), 1);
  EXPECT_TRUE(model_.Menu(C::kOutputSwitch1)->checked);
  EXPECT_FALSE(model_.Menu(C::kOutputSwitch2)->checked);

  // Enhanced display while the printer is chosen changes only the check mark.
  model_.MenuChosen(C::kEnhancedDisplay);
  EXPECT_TRUE(model_.Menu(C::kEnhancedDisplay)->checked);
  EXPECT_EQ(writer_.destination(), Destination::kPrinter);
  EXPECT_EQ(Stored("Options", "EnhancedDisplay"), "True");

  // Display number 3 selects the display option, here the enhanced display.
  model_.DisplayNrClicked(3);
  EXPECT_EQ(model_.DisplayNr(), 3);
  EXPECT_EQ(writer_.display_number(), 3);
  EXPECT_EQ(writer_.destination(), Destination::kEnhancedDisplay);
  EXPECT_EQ(model_.SelectedOutputType(), 0);
  EXPECT_TRUE(model_.Menu(C::kOutputSwitch0)->checked);
  model_.MenuChosen(C::kEnhancedDisplay);
  EXPECT_EQ(writer_.destination(), Destination::kDisplay);
  EXPECT_EQ(Stored("Options", "EnhancedDisplay"), "False");
}

// Each toggle changes what the output holds, its check mark and its
// setting, in the form the settings file has always kept.
TEST_F(MainWindowModelTest, OptionTogglesApplyAndStoreThemselves) {
  model_.MenuChosen(C::kGray);
  EXPECT_TRUE(model_.Gray());
  EXPECT_TRUE(writer_.gray());
  EXPECT_TRUE(model_.Menu(C::kGray)->checked);
  EXPECT_FALSE(model_.Control(ControlId::kW95Picture).visible);
  EXPECT_EQ(model_.BackgroundColor(), kColorLightGray);
  // Gray is stored as 1 or 0, while WinWord and EnhancedDisplay are stored as True or False. The
  // spellings differ by key and are part of what the settings file holds.
  EXPECT_EQ(Stored("Output", "Gray"), "1");
  model_.MenuChosen(C::kGray);
  EXPECT_EQ(model_.BackgroundColor(), kColorLightYellow);
  EXPECT_TRUE(model_.Control(ControlId::kW95Picture).visible);
  EXPECT_EQ(Stored("Output", "Gray"), "0");
  model_.MenuChosen(C::kOutputUseWord);
  EXPECT_TRUE(writer_.use_word());
  EXPECT_TRUE(model_.Menu(C::kOutputUseWord)->checked);
  EXPECT_EQ(Stored("Output", "WinWord"), "True");
}

TEST_F(MainWindowModelTest, PrinterFontFromTheDialogIsKeptInRangeAndStored) {
  model_.MenuChosen(C::kOptionsPrinterFont);  // cancelled
  EXPECT_EQ(actions_.font_shown.FontName, "Courier New");
  EXPECT_EQ(Stored("Printer", "FontName"), "(none)");
  // Size 30 lies above the largest size accepted, so 24 is both used and stored. The last of the
  // two flags is the italic one.
  actions_.font = PrinterFont{"Lucida Console", 30, false, true};
  model_.MenuChosen(C::kOptionsPrinterFont);
  EXPECT_EQ(writer_.printer_font().FontSize, 24);
  EXPECT_TRUE(writer_.printer_font().FontItalic);
  EXPECT_EQ(Stored("Printer", "FontName"), "Lucida Console");
  EXPECT_EQ(Stored("Printer", "FontSize"), "24");
  model_.MenuChosen(C::kOptionsPrinterFont);
  EXPECT_EQ(actions_.font_shown.FontName, "Lucida Console");
}

// Courier New is not installed; the dialog opens on its stand-in, and OK
// on that font as shown keeps Courier New 9 regular, stored nowhere.
TEST_F(MainWindowModelTest, PrinterFontDialogLeftUnchangedChangesNothing) {
  actions_.stand_in = "Nimbus Mono PS";
  // The name differs from the font shown only in upper and lower case, and size and style are the
  // same, so this counts as unchanged. Storing it would replace Courier New with the substitute
  // for good.
  actions_.font = PrinterFont{"nimbus mono ps", 9, false, false};
  model_.MenuChosen(C::kOptionsPrinterFont);
  EXPECT_EQ(writer_.printer_font(), PrinterFont{});
  EXPECT_EQ(Stored("Printer", "FontName"), "(none)");
  EXPECT_EQ(Stored("Printer", "FontItalic"), "(none)");
  // One point more is a real change. The whole font as chosen is now kept, including the name of
  // the substitute.
  actions_.font = PrinterFont{"Nimbus Mono PS", 10, false, false};
  model_.MenuChosen(C::kOptionsPrinterFont);
  EXPECT_EQ(writer_.printer_font(), (PrinterFont{"Nimbus Mono PS", 10, false, false}));
  EXPECT_EQ(Stored("Printer", "FontSize"), "10");
}

// A printed report says where it went; one that could not be printed says so.
TEST_F(MainWindowModelTest, PrintedReportsSayWhereTheyWent) {
  // The first flag tells a path from a printer name and so picks "to" or "on". The last flag marks
  // a report that could not be printed.
  model_.ReportPrinted({true, "/home/u/quillon-report-2.pdf", false});
  EXPECT_EQ(model_.Gauge().text, "Printed to /home/u/quillon-report-2.pdf");
  model_.ReportPrinted({false, "LaserJet", false});
  EXPECT_EQ(model_.Gauge().text, "Printed on LaserJet");
  EXPECT_TRUE(ui_.messages.empty());
  model_.ReportPrinted({true, "/nowhere/x.pdf", true});
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "The report could not be printed to /nowhere/x.pdf.");
  EXPECT_EQ(ui_.messages[0].icon, Icon::kExclamation);
  // A failure is told in the message alone, and the gauge keeps the text of the last report that
  // was printed.
  EXPECT_EQ(model_.Gauge().text, "Printed on LaserJet");
}

TEST_F(MainWindowModelTest, CaptionNamesTheProjectFile) {
  EXPECT_EQ(model_.Caption(), "Quillon 3.0");
  session_.project.FileName = "/HOME/U/VB/INVENTRY.VBP";
  model_.FileListLine(1, "a.frm\t\t");
  model_.PhaseText("1/2");
  // Only the last part of the path goes into the title, with its letters unchanged.
  EXPECT_EQ(model_.Caption(), "Quillon 3.0 - INVENTRY.VBP");
  EXPECT_EQ(model_.Control(ControlId::kPhaseNr).caption, "1/2");
  // Nothing was clicked, so the model has selected the first row itself. LoadProject, which sends
  // neither a project name nor a phase text, leaves the list without a selection.
  EXPECT_EQ(model_.Selection(ListId::kFileList), 0);
}

TEST_F(MainWindowModelTest, ElapsedTimeTicksOnlyWhileRunning) {
  EXPECT_EQ(ElapsedText(std::chrono::seconds(65)), "01:05");
  EXPECT_EQ(ElapsedText(std::chrono::seconds(0)), "00:00");
  // Minutes are not carried into hours, so the text grows beyond five characters for long runs.
  EXPECT_EQ(ElapsedText(std::chrono::minutes(123)), "123:00");
  auto start = std::chrono::steady_clock::now();
  session_.run.StartTime = start;
  // Five seconds have passed since StartTime, but no analysis is running, so the tick leaves the
  // label empty. Passing the time in lets the test do without waiting.
  model_.TimerTick(start + std::chrono::seconds(5));
  EXPECT_EQ(model_.Control(ControlId::kTimeLabel).caption, "");
  session_.run.AnalysisRunning = true;
  model_.AnalysisStarted();
  // 65.9 seconds are cut down to 65 and shown as 01:05; rounding would give 01:06.
  model_.TimerTick(start + std::chrono::milliseconds(65900));  // whole seconds
  EXPECT_EQ(model_.Control(ControlId::kTimeLabel).caption, "01:05");
  session_.run.AnalysisRunning = false;
  model_.AnalysisEnded(true);
  // A late tick after the end must not move the clock on, because the label now shows how long the
  // analysis took.
  model_.TimerTick(start + std::chrono::seconds(70));
  EXPECT_EQ(model_.Control(ControlId::kTimeLabel).caption, "01:05");
  // The next analysis starts from nothing, before its first tick.
  session_.run.AnalysisRunning = true;
  model_.AnalysisStarted();
  EXPECT_EQ(model_.Control(ControlId::kTimeLabel).caption, "00:00");
}

// Exit while the analysis runs stops it and closes once it has ended; the
// exit command and closing the window take the same road.
TEST_F(MainWindowModelTest, ExitDuringAnalysisStopsItFirst) {
  EXPECT_FALSE(model_.ExitDue());
  // With nothing running, the request is granted at once and also remembered, so ExitDue is true
  // from here on.
  EXPECT_TRUE(model_.RequestExit());
  EXPECT_TRUE(model_.ExitDue());

  session_.run.AnalysisRunning = true;
  model_.AnalysisStarted();
  // The earlier request is still pending, so it is the running analysis alone that holds the exit
  // back here.
  EXPECT_FALSE(model_.ExitDue());
  model_.MenuChosen(C::kFileExit);
  EXPECT_TRUE(session_.run.UserBreak);
  // The exit uses the same stop as the button, including its effect on the button.
  EXPECT_FALSE(model_.Control(ControlId::kStopButton).enabled);
  EXPECT_FALSE(model_.ExitDue()) << "the running loop is still on the stack";
  EXPECT_FALSE(model_.RequestExit());
  session_.run.AnalysisRunning = false;
  model_.AnalysisEnded(false);
  // The request made during the run is still remembered, so the window can close without the user
  // asking again.
  EXPECT_TRUE(model_.ExitDue());
}

// Keeps its state in public members, so a test can read directly what the model has set.
class FakeWindow : public ProgramWindow {
 public:
  FakeWindow(bool visible, WindowState state) : visible_(visible), state_(state) {}
  bool IsVisible() const override { return visible_; }
  WindowState ShowState() const override { return state_; }
  void SetShowState(WindowState s) override { state_ = s; }
  bool visible_;
  WindowState state_;
};

TEST_F(MainWindowModelTest, MinimisingTakesVisibleWindowsAlongAndRestoresTheirStates) {
  // The model keeps pointers to the windows from Minimized until Restored, so the windows have to
  // live through both calls.
  FakeWindow maximised(true, WindowState::kMaximized), normal(true, WindowState::kNormal),
      hidden(false, WindowState::kNormal);
  model_.Minimized({&maximised, &normal, &hidden});
  EXPECT_EQ(maximised.state_, WindowState::kMinimized);
  EXPECT_EQ(normal.state_, WindowState::kMinimized);
  // A hidden window is neither changed nor meant to come back, so its state is left alone.
  EXPECT_EQ(hidden.state_, WindowState::kNormal);
  // Each window gets back the state saved when the main window was minimized. Setting them all to
  // normal would lose the maximized one.
  model_.Restored();
  EXPECT_EQ(maximised.state_, WindowState::kMaximized);
  EXPECT_EQ(normal.state_, WindowState::kNormal);
}

}  // namespace
}  // namespace quillon

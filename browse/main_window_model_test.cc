// Tests of the main window model: commands open by phase, statistics help,
// list clicks acting on item data, destination options, progress and exit.
#include "browse/main_window_model.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/scripted_ui.h"

namespace quillon {
namespace {

struct Call {
  std::string what;  // "report", "window", "help", ...
  int kind = 0;
  int32_t file = 0;
  int32_t proc = 0;
  bool operator==(const Call&) const = default;
};

class RecordingActions : public MainWindowActions {
 public:
  std::vector<Call> calls;
  std::vector<std::string> settings;
  int destination = 0;
  int chosen_destination = -1;  // answer of ChooseOutputType; -1: the option itself
  int32_t found = 0;

  void RunReport(ReportKind kind, int32_t file, int32_t proc) override {
    calls.push_back({"report", static_cast<int>(kind), file, proc});
  }
  void OpenWindow(WindowKind kind, int32_t file, int32_t proc) override {
    calls.push_back({"window", static_cast<int>(kind), file, proc});
  }
  int32_t FindProcedure() override { return found; }
  int ChooseOutputType(int i) override {
    destination = chosen_destination >= 0 ? chosen_destination : i;
    return destination;
  }
  int Destination() override { return destination; }
  void EnhancedDisplayChanged(bool checked) override {
    if (destination == 0 || destination == 5) destination = checked ? 5 : 0;
  }
  void WriteSetting(const std::string& section, const std::string& key,
                    const std::string& value) override {
    settings.push_back(section + "/" + key + "=" + value);
  }
  void ShowHelp(int topic) override { calls.push_back({"help", topic, 0, 0}); }
};

Call Report(ReportKind k, int32_t f, int32_t p) { return {"report", static_cast<int>(k), f, p}; }
Call Window(WindowKind k, int32_t f, int32_t p) { return {"window", static_cast<int>(k), f, p}; }

class MainWindowModelTest : public ::testing::Test {
 protected:
  MainWindowModelTest() {
    platform_.fs = &fs_;
    platform_.ui = &ui_;
  }

  // Three files: a form with procedures 1-3, a module read as binary, and a
  // library named by a Declare whose procedure is entry 4. The list lines
  // deliberately do not match the table order, so that a command reading
  // the text or the row number instead of the item data goes wrong.
  void LoadProject(int phase) {
    session_.files.entries.resize(4);
    session_.files.FileCount = 3;
    session_.files[1] = FileRecord{};
    session_.files[1].Name = "/P/FORM1.FRM";
    session_.files[1].IsBasic = true;
    session_.files[1].FirstProc = 1;
    session_.files[2].Name = "/P/BIN.BAS";
    session_.files[2].IsBasic = true;
    session_.files[2].IsBinary = true;
    session_.files[3].Name = "/P/USER";
    session_.files[3].IsDeclaredLibrary = true;
    session_.tables.Procs.resize(5);
    session_.tables.ProcCount = 4;
    for (int i = 1; i <= 3; ++i) session_.tables.Procs[i].FileIndex = 1;
    session_.tables.Procs[4].FileIndex = 3;
    session_.tables.Procs[4].IsDll = true;

    model_.FileListLine(3, "user\t\t");
    model_.FileListLine(1, "Form1.frm\t1996-05-17\t2 kB");
    model_.FileListLine(2, "bin.bas\t1996-05-17\t1 kB");
    model_.ProcedureListLine(4, "user\tGetTickCount");
    model_.ProcedureListLine(2, "Form1.frm\tForm_Load");
    model_.ProcedureListLine(1, "\t(declarations)");
    model_.ProcedureListLine(3, "\tHelper");
    session_.run.AnalysisPhase = phase;
  }

  MemoryFileSystem fs_;
  ScriptedUi ui_;
  Platform platform_;
  Session session_{platform_};
  RecordingActions actions_;
  MainWindowModel model_{session_, actions_};
};

TEST_F(MainWindowModelTest, MenuTreeHasTheProgramsCaptionsAndHelpTopics) {
  struct Case {
    const char* item;
    const char* caption;
    int help;
    const char* key;
  } cases[] = {
      {"mFileOpen", "&Open project...", 70, ""},
      {"mFileConstants", "&Generate constants module...", 350, ""},
      {"mProjectFind", "&Find procedure...", 0, "Ctrl+F"},
      {"mViewLoops", "&Nested loops...", 390, ""},
      {"mViewProcTree(2)", "Selected &procedure only", 0, ""},
      {"mReportProcTree", "Procedure call &tree", 170, ""},
      {"mProjectListVars", "List &variables and constants...", 130, ""},
      {"mOptions", "&Options", 300, ""},
      {"mOutput", "Report &to", 80, ""},
      {"mOutputSwitch(4)", "De&bug window", 0, ""},
      {"mHelpContents", "&Contents", 0, "F1"},
      {"mHelpAbout", "&About Quillon...", 0, ""},
  };
  for (const Case& c : cases) {
    const MenuItem* m = model_.Menu(c.item);
    ASSERT_NE(m, nullptr) << c.item;
    EXPECT_EQ(m->caption, c.caption) << c.item;
    EXPECT_EQ(m->help, c.help) << c.item;
    EXPECT_EQ(m->key, c.key) << c.item;
  }
  EXPECT_FALSE(model_.Menu("mOutputSwitch(4)")->visible);
  EXPECT_TRUE(model_.Menu("mOutputSwitch(0)")->checked);
  EXPECT_TRUE(model_.Menu("mOptionsDblClick(1)")->checked);
}

TEST_F(MainWindowModelTest, MenuItemsOpenByPhase) {
  struct Case {
    const char* item;
    bool phase0, phase1, phase2;
  } cases[] = {
      {"mFileOpen", true, true, true},
      {"mFileConstants", false, false, true},
      {"mProjectARJ", true, true, true},
      {"mFileExit", true, true, true},
      {"mViewFile", false, true, true},
      {"mViewProcedure", false, true, true},
      {"mViewIdents", false, true, true},
      {"mViewComplexity", false, false, true},
      {"mViewLoops", false, false, true},
      {"mViewFileTree", false, false, true},
      {"mViewCallTree", false, false, true},
      {"mReportFile", true, true, true},
      {"mReportProcedure", false, true, true},
      {"mReportProcTree", false, false, true},
      {"mProjectListFiles", true, true, true},
      {"mProjectListVars", false, true, true},
      {"mNeedlessGlobals", false, false, true},
      {"mReportDLLs", false, true, true},
      {"mProjectProblems", true, true, true},
      {"mReportProject", false, true, true},
  };
  for (int phase : {0, 1, 2}) {
    session_.run.AnalysisPhase = phase;
    for (const char* top : {"mFile", "mView", "mReport"}) model_.MenuOpened(top);
    for (const Case& c : cases) {
      bool expected = phase == 0 ? c.phase0 : phase == 1 ? c.phase1 : c.phase2;
      EXPECT_EQ(model_.Menu(c.item)->enabled, expected) << c.item << " in phase " << phase;
    }
  }
}

TEST_F(MainWindowModelTest, RunningAnalysisClosesOpenAndProcedureListAndStopEndsIt) {
  session_.run.AnalysisRunning = true;
  model_.AnalysisStarted();
  EXPECT_FALSE(model_.Menu("mFileOpen")->enabled);
  EXPECT_FALSE(model_.Menu("mProjectListProcedures")->enabled);
  EXPECT_EQ(model_.Gauge().color, kColorOrange);
  EXPECT_EQ(model_.TimerInterval(), 1000);
  ASSERT_TRUE(model_.Control("StopButton").enabled);

  model_.ButtonClicked("StopButton");
  EXPECT_TRUE(session_.run.UserBreak);
  EXPECT_FALSE(model_.Control("StopButton").enabled);

  // A closed command chosen by its shortcut does nothing.
  model_.MenuChosen("mFileOpen");
  model_.MenuChosen("mProjectListProcedures");
  EXPECT_TRUE(actions_.calls.empty());

  session_.run.AnalysisRunning = false;
  model_.AnalysisEnded(false);
  EXPECT_EQ(model_.Gauge().text, "User Break");
  EXPECT_EQ(model_.Gauge().color, kColorBlack);
  EXPECT_EQ(model_.TimerInterval(), 0);
  EXPECT_TRUE(model_.Menu("mFileOpen")->enabled);
  EXPECT_TRUE(model_.Menu("mProjectListProcedures")->enabled);
}

TEST_F(MainWindowModelTest, DriverSwitchesReachButtonsAndMenuItems) {
  model_.SetEnabled("ShowHypertext", true);
  EXPECT_TRUE(model_.Control("ShowHypertext").enabled);
  EXPECT_TRUE(model_.Menu("mProjectHypertext")->enabled);
  model_.SetEnabled("ShowHypertext", false);
  EXPECT_FALSE(model_.Menu("mProjectHypertext")->enabled);
  model_.SetEnabled("mOpenProject", false);
  EXPECT_FALSE(model_.Menu("mFileOpen")->enabled);
  model_.SetVisible("mView", false);
  EXPECT_FALSE(model_.Menu("mView")->visible);
  model_.Counter("SourceLines", 1234);
  EXPECT_EQ(model_.Control("SourceLines").caption, "1234");
  model_.BinaryFilesRed(true);
  EXPECT_EQ(model_.Control("BinaryFilesLabel").color, kColorRed);
  EXPECT_EQ(model_.Control("BinaryFiles").color, kColorRed);
}

TEST_F(MainWindowModelTest, FindProcedureNeedsProceduresAndSelectsTheFoundOne) {
  model_.MenuOpened("mView");
  EXPECT_FALSE(model_.Menu("mProjectFind")->enabled);
  LoadProject(2);
  actions_.found = 3;
  model_.MenuChosen("mProjectFind");
  EXPECT_EQ(model_.SelectedProcedure(), 3);
  EXPECT_EQ(model_.SelectedFile(), 1);
}

TEST_F(MainWindowModelTest, StatisticLabelsExplainTheirRow) {
  struct Case {
    const char* label;
    int version;
    const char* text;
    Icon icon;
  } cases[] = {
      {"lblSource", 3, "Source lines: The lines of code in your project.", Icon::kInformation},
      {"kbSourceSize", 3, "Source size: The total size of your Visual Basic form and code files",
       Icon::kInformation},
      {"BinaryFiles", 3,
       "Binary files: The number of VB form and code files saved as binary. Applies to VB 3.0 "
       "projects only. In VB 4.0, this should always be 0.",
       Icon::kNone},
      {"lAllFiles", 4,
       "Files: The number of all files in your project, including VBX, OCX, FRX and DLL files.",
       Icon::kInformation},
      {"Procedures", 3, "Procedures: The number of subs and functions in your project.",
       Icon::kInformation},
      {"lProcedures", 4,
       "Procedures: The number of subs and functions in your project, including property subs "
       "and functions.",
       Icon::kInformation},
      {"lVarsAndConsts", 4,
       "Vars & consts: The number of variables and constants, excluding any procedure-level "
       "ones.",
       Icon::kInformation},
      {"LocalVarsAndConsts", 4,
       "Local vars & consts: The number of procedure-level variables, constants and parameters",
       Icon::kInformation},
      {"iRefs", 3,
       "Var & const references: The number of variable and constant references + assignments.",
       Icon::kInformation},
  };
  for (const Case& c : cases) {
    session_.project.VBVersion = c.version;
    ui_.messages.clear();
    model_.StatisticClicked(c.label);
    ASSERT_EQ(ui_.messages.size(), 1u) << c.label;
    EXPECT_EQ(ui_.messages[0].text, c.text);
    EXPECT_EQ(ui_.messages[0].icon, c.icon) << c.label;
  }
  ui_.messages.clear();
  model_.StatisticClicked("PhaseNr");
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(MainWindowModelTest, FileListClickMovesGridToTheFilesFirstProcedure) {
  LoadProject(1);
  model_.ListClicked(ListId::kFileList, 1);  // Form1.frm, file 1
  EXPECT_EQ(model_.SelectedFile(), 1);
  EXPECT_EQ(model_.SelectedProcedure(), 1);  // FirstProc, shown on row 2

  model_.ListClicked(ListId::kGrid, 3);  // Helper, still file 1
  model_.ListClicked(ListId::kFileList, 1);
  EXPECT_EQ(model_.SelectedProcedure(), 3) << "a procedure of the file stays selected";

  model_.ListClicked(ListId::kFileList, 0);  // the library: first procedure of that file
  EXPECT_EQ(model_.SelectedProcedure(), 4);

  model_.ListClicked(ListId::kFileList, 2);  // binary: the selection stays
  EXPECT_EQ(model_.SelectedProcedure(), 4);
}

TEST_F(MainWindowModelTest, FileListClickBeforePhaseOneLeavesGridAlone) {
  LoadProject(0);
  model_.ListClicked(ListId::kFileList, 1);
  EXPECT_EQ(model_.Selection(ListId::kGrid), -1);
}

TEST_F(MainWindowModelTest, GridClickSelectsTheProceduresFile) {
  LoadProject(1);
  model_.ListClicked(ListId::kGrid, 0);
  EXPECT_EQ(model_.SelectedFile(), 3);
  EXPECT_EQ(model_.Selection(ListId::kFileList), 0);
  model_.ListClicked(ListId::kGrid, 2);
  EXPECT_EQ(model_.Selection(ListId::kFileList), 1);
}

TEST_F(MainWindowModelTest, DoubleClickFollowsTheOptionAndEnterHasItsOwnRules) {
  LoadProject(2);
  model_.ListClicked(ListId::kGrid, 1);  // procedure 2 of file 1
  model_.ListDoubleClicked(ListId::kFileList);
  model_.ListDoubleClicked(ListId::kGrid);
  model_.MenuChosen("mOptionsDblClick(0)");
  model_.ListDoubleClicked(ListId::kFileList);
  model_.ListDoubleClicked(ListId::kGrid);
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
  EXPECT_EQ(actions_.settings, std::vector<std::string>{"Options/DblClick=0"});
  EXPECT_TRUE(model_.Menu("mOptionsDblClick(0)")->checked);
  EXPECT_FALSE(model_.Menu("mOptionsDblClick(1)")->checked);
}

// Files without details to show answer with a message, whichever command
// asked; an FRX file shows its pictures instead.
TEST_F(MainWindowModelTest, FileDetailsOfFilesWithoutDetails) {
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
    FileRecord& f = session_.files[2];
    f.Name = c.name;
    f.IsBasic = c.basic;
    f.IsBinary = c.binary;
    model_.ListClicked(ListId::kFileList, 2);
    // The report from the menu, the window from a double click.
    for (const char* command : {"mReportFile", "double click"}) {
      ui_.messages.clear();
      actions_.calls.clear();
      if (command[0] == 'm') {
        model_.MenuChosen(command);
      } else {
        model_.ListDoubleClicked(ListId::kFileList);
      }
      if (c.message) {
        ASSERT_EQ(ui_.messages.size(), 1u) << c.name << " " << command;
        EXPECT_EQ(ui_.messages[0].text, c.message) << c.name;
        EXPECT_EQ(ui_.messages[0].icon, Icon::kInformation) << c.name;
        EXPECT_TRUE(actions_.calls.empty()) << c.name << " " << command;
      } else {
        EXPECT_TRUE(ui_.messages.empty()) << c.name;
        EXPECT_EQ(actions_.calls, std::vector<Call>{Window(WindowKind::kPictureList, 2, 0)})
            << c.name << " " << command;
      }
    }
  }
  // Nothing selected: nothing happens.
  ui_.messages.clear();
  actions_.calls.clear();
  model_.ListClicked(ListId::kFileList, -1);
  model_.MenuChosen("mReportFile");
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(actions_.calls.empty());
  EXPECT_EQ(ui_.beeps, 0);
}

TEST_F(MainWindowModelTest, EnterInEmptyFileListDoesNothing) {
  LoadProject(2);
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

  model_.ListClicked(ListId::kGrid, 3);  // Helper (3) of file 1
  model_.ListMouseReleased(ListId::kFileList, MouseButton::kMiddle);
  model_.ListMouseReleased(ListId::kGrid, MouseButton::kMiddle);
  model_.ListMouseReleased(ListId::kGrid, MouseButton::kRight);
  model_.ListMouseReleased(ListId::kGrid, MouseButton::kLeft);
  EXPECT_EQ(actions_.calls, (std::vector<Call>{
                                Report(ReportKind::kCallTreeFile, 1, 3),
                                Report(ReportKind::kCallTreeProcedure, 1, 3),
                                Window(WindowKind::kHypertext, 1, 3),
                            }));
  EXPECT_EQ(ui_.hourglass_on, 2);
  EXPECT_FALSE(ui_.hourglass);

  actions_.calls.clear();
  model_.ListClicked(ListId::kFileList, 0);  // a library is no Basic file
  model_.ListClicked(ListId::kGrid, -1);
  EXPECT_FALSE(model_.ListKeyPressed(ListId::kFileList, ListKey::kCtrlH));
  model_.ListClicked(ListId::kFileList, 1);
  model_.ListClicked(ListId::kGrid, -1);
  EXPECT_TRUE(model_.ListKeyPressed(ListId::kFileList, ListKey::kCtrlH));
  EXPECT_EQ(actions_.calls, std::vector<Call>{Window(WindowKind::kHypertext, 1, 1)});
}

TEST_F(MainWindowModelTest, ReportMenuSendsTheSelection) {
  LoadProject(2);
  model_.ListClicked(ListId::kGrid, 1);
  for (const char* item : {"mReportProject", "mProjectTreeType(0)", "mProjectTreeType(2)",
                           "mViewProcTree(1)"}) {
    model_.MenuChosen(item);
  }
  EXPECT_EQ(actions_.calls, (std::vector<Call>{
                                Report(ReportKind::kProjectSummary, 1, 2),
                                Report(ReportKind::kCallTreeAll, 1, 2),
                                Report(ReportKind::kCallTreeProcedure, 1, 2),
                                Window(WindowKind::kProcTreeFile, 1, 2),
                            }));
  model_.HelpOnMenuItem("mViewComplexity");
  EXPECT_EQ(actions_.calls.back(), (Call{"help", 260, 0, 0}));
}

TEST_F(MainWindowModelTest, DestinationOptionsFollowTheDestinationInForce) {
  model_.OutputTypeClicked(1);
  EXPECT_EQ(model_.SelectedOutputType(), 1);
  // "File..." cancelled: the destination model keeps the printer.
  actions_.chosen_destination = 1;
  model_.MenuChosen("mOutputSwitch(2)");
  EXPECT_EQ(model_.SelectedOutputType(), 1);
  model_.MenuOpened("mOptions");
  EXPECT_TRUE(model_.Menu("mOutputSwitch(1)")->checked);
  EXPECT_FALSE(model_.Menu("mOutputSwitch(2)")->checked);
  EXPECT_FALSE(model_.Menu("mOutputSwitch(0)")->checked);

  // Enhanced display while the printer is chosen changes only the check mark.
  model_.MenuChosen("mEnhancedDisplay");
  EXPECT_TRUE(model_.Menu("mEnhancedDisplay")->checked);
  EXPECT_EQ(model_.SelectedOutputType(), 1);
  EXPECT_EQ(actions_.settings.back(), "Options/EnhancedDisplay=True");

  // Display number 3 selects the display option; destination 5 shows as Display.
  actions_.chosen_destination = 5;
  model_.DisplayNrClicked(3);
  EXPECT_EQ(model_.DisplayNr(), 3);
  EXPECT_EQ(model_.SelectedOutputType(), 0);
  model_.MenuOpened("mOptions");
  EXPECT_TRUE(model_.Menu("mOutputSwitch(0)")->checked);
}

TEST_F(MainWindowModelTest, OptionTogglesWriteTheirSettings) {
  model_.MenuChosen("mGray");
  EXPECT_TRUE(model_.Gray());
  EXPECT_FALSE(model_.Control("W95Picture").visible);
  EXPECT_EQ(model_.BackgroundColor(), kColorLightGray);
  model_.MenuChosen("mGray");
  EXPECT_EQ(model_.BackgroundColor(), kColorLightYellow);
  model_.MenuChosen("mOutputUseWord");
  EXPECT_EQ(actions_.settings, (std::vector<std::string>{"Output/Gray=1", "Output/Gray=0",
                                                         "Output/WinWord=True"}));
}

TEST_F(MainWindowModelTest, CaptionNamesTheProjectFile) {
  EXPECT_EQ(model_.Caption(), "Quillon 3.0");
  session_.project.FileName = "/HOME/U/VB/INVENTRY.VBP";
  model_.FileListLine(1, "a.frm\t\t");
  model_.PhaseText("1/2");
  EXPECT_EQ(model_.Caption(), "Quillon 3.0 - INVENTRY.VBP");
  EXPECT_EQ(model_.Control("PhaseNr").caption, "1/2");
  EXPECT_EQ(model_.Selection(ListId::kFileList), 0);
}

TEST_F(MainWindowModelTest, ElapsedTimeTicksOnlyWhileRunning) {
  EXPECT_EQ(ElapsedText(std::chrono::seconds(65)), "01:05");
  EXPECT_EQ(ElapsedText(std::chrono::seconds(0)), "00:00");
  EXPECT_EQ(ElapsedText(std::chrono::minutes(123)), "123:00");
  auto start = std::chrono::steady_clock::now();
  session_.run.StartTime = start;
  model_.TimerTick(start + std::chrono::seconds(5));
  EXPECT_EQ(model_.Control("TimeLabel").caption, "");
  session_.run.AnalysisRunning = true;
  model_.AnalysisStarted();
  model_.TimerTick(start + std::chrono::seconds(65));
  EXPECT_EQ(model_.Control("TimeLabel").caption, "01:05");
}

TEST_F(MainWindowModelTest, ExitDuringAnalysisStopsItFirst) {
  EXPECT_TRUE(model_.RequestExit());
  session_.run.AnalysisRunning = true;
  model_.AnalysisStarted();
  EXPECT_FALSE(model_.RequestExit());
  EXPECT_TRUE(session_.run.UserBreak);
  EXPECT_TRUE(model_.ExitPending());
}

class FakeWindow : public ProgramWindow {
 public:
  FakeWindow(bool visible, int state) : visible_(visible), state_(state) {}
  bool IsVisible() const override { return visible_; }
  int ShowState() const override { return state_; }
  void SetShowState(int s) override { state_ = s; }
  bool visible_;
  int state_;
};

TEST_F(MainWindowModelTest, MinimisingTakesVisibleWindowsAlongAndRestoresTheirStates) {
  FakeWindow maximised(true, 2), normal(true, 0), hidden(false, 0);
  model_.Minimized({&maximised, &normal, &hidden});
  EXPECT_EQ(maximised.state_, 1);
  EXPECT_EQ(normal.state_, 1);
  EXPECT_EQ(hidden.state_, 0);
  model_.Restored();
  EXPECT_EQ(maximised.state_, 2);
  EXPECT_EQ(normal.state_, 0);
}

}  // namespace
}  // namespace quillon

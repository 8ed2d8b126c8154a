// The analysis driver over small projects: phases, Stop, counters, the
// procedure list, the start procedure and the internal-error road.
#include "analysis/driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

#include "analysis/error_road.h"
#include "analysis/file_pipeline.h"
#include "analysis/progress.h"
#include "analysis/project_opener.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/disk_file_test.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/native.h"
#include "platform/scripted_ui.h"
#include "project/project_files.h"

namespace quillon {
namespace {

// Remembers the last state of everything the driver shows.
struct RecordingObserver : AnalysisObserver {
  // Texts are kept in order of arrival, not just the last one, so a test can compare the whole
  // sequence "0/2", "1/2", "2/2" and see where a run ended.
  std::vector<std::string> phases;
  std::vector<std::string> gauge_texts;
  std::map<CounterId, int64_t> counters;
  // Reading a missing key with operator[] inserts false, so an EXPECT_FALSE on a control holds
  // both when it was switched off and when the driver never sent it a state.
  std::map<ControlId, bool> enabled, visible;
  std::map<CommandId, bool> menu_enabled;
  // Lines are appended and not cleared when another project is opened, so a second Run on the same
  // fixture adds to those of the first.
  std::vector<std::pair<int32_t, std::string>> procedure_lines;
  // The -1 start values tell "never called" apart from 0, which ResetAnalysis sends for the icon
  // and EndAnalysisState for the gauge.
  int64_t gauge_value = -1, gauge_max = -1;
  int32_t icon_file = -1;
  std::function<void()> on_gauge;  // lets a test fail a step

  void PhaseText(const std::string& t) override { phases.push_back(t); }
  void GaugeChanged(int64_t v, int64_t m) override {
    gauge_value = v;
    gauge_max = m;
    // The hook runs after the values are stored, and whatever it throws passes up through the
    // driver call that moved the gauge. EndAnalysisState also moves the gauge, outside RunStep, so
    // a throwing hook must have stopped throwing by then or the exception leaves the run.
    if (on_gauge) on_gauge();
  }
  void GaugeText(const std::string& t) override { gauge_texts.push_back(t); }
  void Counter(CounterId n, int64_t v) override { counters[n] = v; }
  void ProcedureListLine(int32_t p, const std::string& line) override {
    procedure_lines.emplace_back(p, line);
  }
  void ProjectIcon(int32_t f) override { icon_file = f; }
  void SetEnabled(ControlId c, bool e) override { enabled[c] = e; }
  void SetVisible(ControlId c, bool v) override { visible[c] = v; }
  void SetMenuEnabled(CommandId c, bool e) override { menu_enabled[c] = e; }
};

// The session is built from platform, so platform has to be declared before it. The constructor
// then stores the addresses of the fixture's own members in platform and session; a copied Fixture
// would still point into the one it was copied from.
struct Fixture {
  MemoryFileSystem fs;
  ScriptedUi ui;
  Platform platform;
  Session session{platform};
  RecordingObserver observer;

  Fixture() {
    platform.fs = &fs;
    platform.ui = &ui;
    platform.env.current_dir = "/proj";
    // The directory part of this path is where a failed later step writes its err*.lst files,
    // which is why the constructor also creates that directory in the memory file system.
    platform.env.settings_file = "/home/user/.config/quillon/QUILLON.INI";
    platform.env.program_dir = "/prog";
    fs.AddFile("/prog/freqkeyw.txt", ReadDiskFile(QUILLON_SOURCE_DIR "/data/freqkeyw.txt"));
    fs.AddDirectory("/home/user/.config/quillon");
    session.observer = &observer;
  }

  // Opening a project in the order the open operation uses; files are
  // (path, contents) pairs added to the file table in order.
  void Run(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [path, text] : files) fs.AddFile(path, text);
    // BeginAnalysisState switches kShowFileDet off and ResetAnalysis switches it on again, so the
    // order matters: the other way round the button would stay disabled for the whole run.
    BeginAnalysisState(session);
    ResetAnalysis(session);
    // The files are added after ResetAnalysis because it empties the file table. Their order here
    // fixes the file indices, starting at 1, that the tests use.
    for (const auto& [path, text] : files) AddFile(session.Context(), path);
    Analyze(session, nullptr);
    // This runs even when Analyze returned early: the Stop button is hidden and File Open enabled
    // again on each way out, and Processed_OK decides between "Ready!" and "User Break".
    EndAnalysisState(session);
  }
};

// Puts a CR before each LF, so "a\nb" grows from 3 to 4 characters. Text that already has CR LF
// would get a second CR. The byte totals checked below are those of the converted text.
std::string Crlf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Gives the procedures (declarations), Main, helper and Zeta at indices 1 to 4 when it is file 1.
// The Declare adds a library file named USER and, after the first pass, the procedure
// GetTickCount. The lower-case helper, declared after Main, shows that the list sorts without
// regard to case.
const std::string kModule = Crlf(
    "Attribute VB_Name = \"Tools\"\n"
    "Option Explicit\n"
    "Public gCount As Integer\n"
    "Declare Function GetTickCount Lib \"User\" () As Long\n"
    "Public Sub Main()\n"
    "    Dim i As Integer\n"
    "    For i = 1 To 3\n"
    "        gCount = gCount + helper(i)\n"
    "    Next i\n"
    "End Sub\n"
    "Private Function helper(ByVal n As Integer) As Integer\n"
    "    helper = n * 2\n"
    "End Function\n"
    "Public Sub Zeta()\n"
    "End Sub\n");

// Both Value procedures share one name, so the list has to keep Get before Let as in the table.
// The lower-case alpha comes last in the source but ahead of them in the sorted list.
const std::string kClass = Crlf(
    "VERSION 1.0 CLASS\n"
    "BEGIN\n"
    "  MultiUse = -1  'True\n"
    "END\n"
    "Attribute VB_Name = \"CValue\"\n"
    "Private mValue As Integer\n"
    "Public Property Get Value() As Integer\n"
    "    Value = mValue\n"
    "End Property\n"
    "Public Property Let Value(ByVal v As Integer)\n"
    "    mValue = v\n"
    "End Property\n"
    "Public Sub alpha()\n"
    "End Sub\n");

TEST(Driver, RunsBothPassesAndShowsCounters) {
  Fixture f;
  f.Run({{"/proj/TOOLS.BAS", kModule}, {"/proj/CVALUE.CLS", kClass}});
  const RunState& run = f.session.run;
  EXPECT_EQ(run.AnalysisPhase, 2);
  EXPECT_TRUE(run.Processed_OK);
  EXPECT_FALSE(run.AnalysisRunning);
  EXPECT_EQ(f.observer.phases, (std::vector<std::string>{"0/2", "1/2", "2/2"}));
  EXPECT_EQ(f.observer.gauge_texts.back(), "Ready!");
  EXPECT_TRUE(f.ui.messages.empty());

  // The library the Declare names is appended but neither read nor counted.
  EXPECT_EQ(f.session.files.FileCount, 3);
  EXPECT_EQ(f.session.project.BasicFileCount, 2);
  // File 3 is USER, appended while the first pass ran. The pass took its bound of 2 before that,
  // so the file never has a turn there.
  EXPECT_FALSE(f.session.files[3].IsBasic);
  auto& c = f.observer.counters;
  EXPECT_EQ(c[CounterId::kSourceFiles], 2);
  EXPECT_EQ(c[CounterId::kBinaryFiles], 0);
  EXPECT_EQ(c[CounterId::kSourceLines],
            f.session.files[1].LineCount + f.session.files[2].LineCount);
  EXPECT_GT(c[CounterId::kSourceLines], 20);
  // The bytes of both files are summed before the whole-number division: files of 600 bytes each
  // would give 1, where dividing each first would give 0.
  EXPECT_EQ(c[CounterId::kSourceSize], (kModule.size() + kClass.size()) / 1024);
  // The counter was last refreshed at the turns of the two source files, when the table held 4 + 4
  // = 8 procedures. ProcessDLLProcs then adds GetTickCount, so the table ends with 9 and the
  // counter stays at 8.
  EXPECT_EQ(c[CounterId::kProcedures],
            f.session.tables.ProcCount - 1);  // before the Declare joined
  // The two module-level variables, gCount and mValue; i, the parameters and the like belong to
  // the local counter.
  EXPECT_EQ(c[CounterId::kVarsAndConsts], 2);
  EXPECT_EQ(c[CounterId::kLocalVarsAndConsts], f.session.tables.LocalCount);
  EXPECT_EQ(c[CounterId::kIRefs], f.session.tables.RefCount);
  EXPECT_GT(c[CounterId::kIRefs], 0);

  // BeginAnalysisState switched these four off. ResetAnalysis gave back kShowFileDet, and the step
  // between the passes the other three.
  for (ControlId button : {ControlId::kShowFileDet, ControlId::kShowIdentDet,
                           ControlId::kShowProcDet, ControlId::kShowHypertext}) {
    EXPECT_TRUE(f.observer.enabled[button]) << Info(button).name;
  }
  EXPECT_TRUE(f.observer.menu_enabled[CommandId::kFileOpen]);
  EXPECT_TRUE(f.observer.menu_enabled[CommandId::kProjectListProcedures]);
  EXPECT_FALSE(f.observer.visible[ControlId::kStopButton]);
  // The second pass's gauge runs over the source bytes.
  EXPECT_EQ(run.Gauge_MAX, static_cast<int64_t>(kModule.size() + kClass.size()));
}

// Opening the next project starts from nothing: tables, totals, counters.
TEST(Driver, NextProjectStartsFromNothing) {
  Fixture f;
  f.Run({{"/proj/TOOLS.BAS", kModule}, {"/proj/CVALUE.CLS", kClass}});
  // The same session is used again on purpose. TOOLS.BAS is still in the memory file system, but
  // the emptied file table no longer names it.
  f.Run({{"/proj/CVALUE.CLS", kClass}});
  EXPECT_EQ(f.session.files.FileCount, 1);
  // The declarations section, Value twice (Get and Let) and alpha. A leftover from the first
  // project would raise this number.
  EXPECT_EQ(f.session.tables.ProcCount, 4);
  EXPECT_EQ(f.session.total_source_bytes, static_cast<int64_t>(kClass.size()));
  EXPECT_EQ(f.observer.counters[CounterId::kSourceFiles], 1);
  EXPECT_EQ(f.observer.counters[CounterId::kSourceLines], f.session.files[1].LineCount);
  EXPECT_EQ(f.session.project.BasicFileCount, 1);
  EXPECT_EQ(f.session.run.AnalysisPhase, 2);
}

TEST(Driver, ProcedureListIsSortedPerFileIgnoringCase) {
  Fixture f;
  f.Run({{"/proj/TOOLS.BAS", kModule}, {"/proj/CVALUE.CLS", kClass}});
  std::vector<std::string> texts;
  for (const ProcedureListLine& line : ProcedureListLines(f.session)) {
    // The text after the TAB is compared, which works both for a file's first line, which has the
    // title in front, and for the others, which begin with the TAB.
    EXPECT_EQ(line.text.substr(line.text.find('\t') + 1),
              ProcDisplayName(f.session.tables.Procs[line.proc]));
    texts.push_back(line.text);
  }
  // Within a file "(" sorts before letters, so the declarations section leads. The files
  // themselves stay in table order, which puts USER last although its procedure would sort ahead
  // of many others.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "TOOLS.BAS\t(declarations)", "\thelper", "\tMain", "\tZeta",
                       "CVALUE.CLS\t(declarations)", "\talpha", "\tValue [Property Get]",
                       "\tValue [Property Let]", "USER\tGetTickCount"}));
  // The main window got the same lines with the procedure index as item data.
  ASSERT_EQ(f.observer.procedure_lines.size(), texts.size());
  EXPECT_EQ(f.observer.procedure_lines[1].second, "\thelper");
  EXPECT_EQ(f.session.tables.Procs[f.observer.procedure_lines[1].first].Name, "helper");
}

TEST(Driver, StopDuringFirstPassKeepsPhaseZero) {
  Fixture f;
  int yields = 0;
  f.session.yield = [&] {
    // A Stop request does not cut off the file being committed: the commit counts the file and
    // then looks at UserBreak, so file 1 is still counted and file 2 gets no turn.
    if (++yields == 3) f.session.run.RequestStop();  // Stop
  };
  // These two are set to the opposite of their forced values, so the checks at the end can tell a
  // forced option from one that was left alone.
  f.session.list_options.Details = true;
  f.session.list_options.CalledProcs = true;
  f.Run({{"/proj/TOOLS.BAS", kModule}, {"/proj/CVALUE.CLS", kClass}});
  EXPECT_EQ(f.session.run.AnalysisPhase, 0);
  EXPECT_FALSE(f.session.run.Processed_OK);
  EXPECT_EQ(f.observer.gauge_texts.back(), "User Break");
  EXPECT_EQ(f.observer.counters[CounterId::kSourceFiles], 1);  // the second file was never read
  EXPECT_TRUE(f.observer.enabled[ControlId::kShowFileDet]);
  EXPECT_FALSE(f.observer.enabled[ControlId::kShowIdentDet]);
  EXPECT_FALSE(f.observer.enabled[ControlId::kShowProcDet]);
  EXPECT_FALSE(f.observer.enabled[ControlId::kShowHypertext]);
  EXPECT_TRUE(f.observer.menu_enabled[CommandId::kFileOpen]);
  EXPECT_FALSE(f.observer.visible[ControlId::kStopButton]);
  // The list is sent by a step after the first pass, and Analyze returned before reaching it.
  EXPECT_TRUE(f.observer.procedure_lines.empty());
  // Options that need a complete analysis stay forced after a Stop.
  EXPECT_FALSE(f.session.list_options.Details);
  EXPECT_FALSE(f.session.list_options.DetailsEnabled);
  EXPECT_FALSE(f.session.list_options.CalledProcs);
}

TEST(Driver, StopDuringSecondPassKeepsPhaseOne) {
  Fixture f;
  f.session.yield = [&] {
    // The phase becomes 1 in the step between the passes, after the procedure list has been shown.
    // The same step enables the detail buttons, which is why they stay usable after this Stop
    // while the run still ends as "User Break".
    if (f.session.run.AnalysisPhase == 1) f.session.run.RequestStop();
  };
  f.Run({{"/proj/TOOLS.BAS", kModule}, {"/proj/CVALUE.CLS", kClass}});
  EXPECT_EQ(f.session.run.AnalysisPhase, 1);
  EXPECT_EQ(f.observer.gauge_texts.back(), "User Break");
  EXPECT_TRUE(f.observer.enabled[ControlId::kShowProcDet]);
  EXPECT_TRUE(f.observer.enabled[ControlId::kShowIdentDet]);
}

TEST(Driver, ListDialogOptionsAreForcedAndGivenBack) {
  Fixture f;
  ListDialogOptions& lo = f.session.list_options;
  // Each option starts opposite to the value the driver forces (Details, CalledProcs and
  // CallingProcs to false, Alive and Dead to true), so both the forcing and the giving back show
  // up as a change.
  lo.Details = true;
  lo.Alive = false;
  lo.Dead = false;
  lo.CalledProcs = true;
  lo.CallingProcs = true;
  BeginAnalysisState(f.session);
  EXPECT_FALSE(lo.Details);
  EXPECT_FALSE(lo.DetailsEnabled);
  EXPECT_TRUE(lo.Alive && lo.Dead);
  EXPECT_FALSE(lo.CalledProcs || lo.CallingProcs || lo.ProcOptionsEnabled);
  // BeginAnalysisState cleared the flag. Setting it by hand takes the place of a complete Analyze,
  // since EndAnalysisState gives the options back just when it is true.
  f.session.run.Processed_OK = true;
  EndAnalysisState(f.session);
  EXPECT_TRUE(lo.Details && lo.DetailsEnabled && lo.ProcOptionsEnabled);
  EXPECT_FALSE(lo.Alive || lo.Dead);
  EXPECT_TRUE(lo.CalledProcs && lo.CallingProcs);

  // A stopped run leaves them forced; the next complete run still gives back
  // the user's own choices, not the forced ones.
  BeginAnalysisState(f.session);
  EndAnalysisState(f.session);
  EXPECT_FALSE(lo.Details || lo.DetailsEnabled || lo.CalledProcs);
  // Here the Enabled flags are still false from the stopped run, so the forced values are not
  // remembered. Otherwise Alive would be remembered as true and the last check would fail.
  BeginAnalysisState(f.session);
  f.session.run.Processed_OK = true;
  EndAnalysisState(f.session);
  EXPECT_TRUE(lo.Details && lo.CalledProcs && lo.CallingProcs);
  EXPECT_FALSE(lo.Alive || lo.Dead);
}

TEST(Driver, IconFormSuppliesTheProjectIcon) {
  Fixture f;
  const std::string form = Crlf(
      "VERSION 4.00\n"
      "Begin VB.Form frmMain \n"
      "   Caption = \"Main\"\n"
      "End\n"
      "Attribute VB_Name = \"frmMain\"\n"
      "Private Sub Form_Load()\n"
      "End Sub\n");
  f.fs.AddFile("/proj/MAIN.FRM", form);
  // The steps of Run are written out because the icon has to be looked at between ResetAnalysis
  // and Analyze, and IconForm set before the first pass ends.
  BeginAnalysisState(f.session);
  ResetAnalysis(f.session);
  EXPECT_EQ(f.observer.icon_file, 0);  // the default picture again
  // Differs from the form's name frmMain in case and by a trailing blank, and must still select
  // file 1.
  f.session.project.IconForm = "FRMMAIN ";
  AddFile(f.session.Context(), "/proj/MAIN.FRM");
  Analyze(f.session, nullptr);
  EndAnalysisState(f.session);
  EXPECT_EQ(f.observer.icon_file, 1);
  // Index 1 is the declarations section, so Form_Load is procedure 2.
  EXPECT_EQ(FindStartProcedure(f.session), 2);
}

TEST(Driver, FindStartProcedure) {
  // The expected index follows from the order of adding: 1 is the declarations section of file 1,
  // then come its procs, then Main of file 2. With {"Helper", "MAIN"} the answer is 3, found in
  // file 1 ignoring case; with {"Form_Load"} in a module it is also 3, but that is file 2's Main.
  // In the last case file 1's own Main, at 2, is passed over because that file is not Basic.
  struct Case {
    const char* name;
    bool basic, form;
    std::vector<std::string> procs;  // of file 1, after its declarations section
    const char* startup;             // the .VBP's Startup value
    bool second_is_class;            // file 2, which has a Main, is a class, not a module
    int32_t expected;                // index in the procedure table, 0 none
  } cases[] = {
      {"module with Main", true, false, {"Helper", "MAIN"}, "", false, 3},
      {"module without Main", true, false, {"Form_Load"}, "", false, 3},  // file 2's Main
      {"module without Main, class Main", true, false, {"Form_Load"}, "", true, 0},
      {"form with Form_Load", true, true, {"Main", "form_load"}, "", false, 3},
      {"MDI form", true, true, {"MDIForm_Load"}, "", false, 2},
      {"form without Form_Load", true, true, {"Main"}, "", false, 0},
      {"form named as startup", true, true, {"Form_Load"}, "Form1", false, 2},
      {"form, Startup Sub Main", true, true, {"Form_Load"}, "sub main", false, 3},
      {"binary companion first", false, false, {"Main"}, "", false, 0},
      {"companion first, Startup Sub Main", false, false, {"Main"}, "Sub Main", false, 3},
  };
  for (const Case& c : cases) {
    Fixture f;
    // File indices start at 1, so two files need three entries. The tables are filled by hand and
    // no pass runs, which leaves the search itself as the thing tested.
    f.session.files.entries.resize(3);
    f.session.files.FileCount = 2;
    f.session.files[1].IsBasic = c.basic;
    f.session.files[1].IsForm = c.form;
    f.session.files[2].IsBasic = true;
    f.session.files[2].IsClass = c.second_is_class;
    f.session.project.Startup = c.startup;
    AnalysisTables& t = f.session.tables;
    auto add = [&](std::string name, int32_t file) {
      ProcedureRecord r;
      r.Name = std::move(name);
      r.FileIndex = file;
      // The record has to land at the index that ProcCount then names, so the two are changed
      // together.
      t.Procs.push_back(r);
      ++t.ProcCount;
    };
    add("(declarations)", 1);
    for (const std::string& p : c.procs) add(p, 1);
    add("Main", 2);
    EXPECT_EQ(FindStartProcedure(f.session), c.expected) << c.name;
  }
  Fixture empty;
  // With no files the function returns before it reads file 1.
  EXPECT_EQ(FindStartProcedure(empty.session), 0);
}

TEST(Progress, ElapsedTime) {
  EXPECT_EQ(ElapsedTimeText(65), "01:05");
  EXPECT_EQ(ElapsedTimeText(0), "00:00");
  EXPECT_EQ(ElapsedTimeText(3599), "59:59");
  // Minutes are not carried into hours: 6000 seconds are 100 minutes, and the field grows to three
  // digits.
  EXPECT_EQ(ElapsedTimeText(6000), "100:00");
}

TEST(Progress, GaugeAddDrawsAheadThenCounts) {
  Fixture f;
  f.session.run.Gauge_MAX = 10;
  f.session.run.GAUGE_VALUE = 4;
  int64_t value_while_yielding = -1;
  // Catches the value in the middle of Gauge_ADD. The gauge is drawn at 4 + 3 = 7 first, the
  // interface then runs while the value is still 4, and 7 is stored last.
  f.session.yield = [&] { value_while_yielding = f.session.run.GAUGE_VALUE; };
  Gauge_ADD(f.session, 3);
  EXPECT_EQ(f.observer.gauge_value, 7);
  EXPECT_EQ(value_while_yielding, 4);
  EXPECT_EQ(f.session.run.GAUGE_VALUE, 7);
  // Drawing alone moves what is shown and leaves the stored value at 7.
  Gauge_Draw(f.session, 2);
  EXPECT_EQ(f.observer.gauge_value, 2);
  EXPECT_EQ(f.session.run.GAUGE_VALUE, 7);
}

// An internal error in the first pass names the phase; Ignore goes on with
// the next file, so the analysis still ends.
TEST(ErrorRoad, FirstPassFailureOffersAbortRetryIgnore) {
  Fixture f;
  int failures = 0;
  f.observer.on_gauge = [&] {
    // Throws at the first gauge move of phase 0, which comes at file 1's turn before the file is
    // read. The later moves find the count above 0 and pass.
    if (f.session.run.AnalysisPhase == 0 && failures++ == 0) throw std::bad_alloc();
  };
  f.ui.answers = {Answer::kIgnore};
  f.Run({{"/proj/TOOLS.BAS", kModule}, {"/proj/CVALUE.CLS", kClass}});
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].text, "An error occurred during analysis phase 1.");
  EXPECT_EQ(f.ui.messages[0].title, "Out of memory");
  EXPECT_EQ(f.ui.messages[0].buttons, Buttons::kAbortRetryIgnore);
  EXPECT_EQ(f.observer.counters[CounterId::kSourceFiles], 1);  // the failed file was skipped
  EXPECT_EQ(f.session.run.AnalysisPhase, 2);
}

// What the passes leave in the tables, in one text to compare.
std::string TablesDigest(const Session& s) {
  // The tables are walked in index order from 1 and nothing is sorted, so two runs give equal text
  // only when their records were also made in the same order. That is what merging in file order
  // promises for any number of threads.
  const AnalysisTables& t = s.tables;
  std::string d;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    d += t.Procs[p].Name + " c" + std::to_string(t.Procs[p].Complexity) + ":";
    for (int32_t c : t.Procs[p].Callees) d += " " + std::to_string(c);
    d += "\n";
  }
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    d += t.IdentTable[i].Name + " " + std::to_string(t.IdentTable[i].Assignments) + "/" +
         std::to_string(t.IdentTable[i].References) + "\n";
  }
  for (int32_t i = 1; i <= t.LocalCount; ++i) {
    d += t.LocalTable[i].Name + " " + std::to_string(t.LocalTable[i].Assignments) + "/" +
         std::to_string(t.LocalTable[i].References) + "\n";
  }
  for (int32_t r = 1; r <= t.RefCount; ++r) {
    const ReferenceRecord& ref = t.RefTable[r];
    d += std::to_string(ref.Procedure) + "," + std::to_string(ref.Identifier) + "," +
         std::to_string(ref.IsLocal) + std::to_string(ref.IsReference) + " ";
  }
  for (int32_t f = 1; f <= s.files.FileCount; ++f) {
    d += "\nfile " + std::to_string(f) + " uses";
    for (int32_t u : s.files[f].Uses) d += " " + std::to_string(u);
    d += " used by";
    for (int32_t u : s.files[f].UsedBy) d += " " + std::to_string(u);
  }
  return d;
}

// A reader thread that runs out of memory takes the error road at its
// file's turn, on the driver's thread; Retry reads the file again there,
// and the tables come out as a clean run on one thread leaves them. So
// does a read on the driver's thread itself (one thread) that fails.
TEST(ErrorRoad, ReaderThreadFailureIsRetriedAtTheFilesTurn) {
  // No file is passed by for being late: the failing opens are the readers'.
  struct Patient {
    Patient() { SetLatePatience(std::chrono::seconds(60)); }
    // The destructor also runs when an ASSERT leaves the test early, so the long patience does not
    // carry over to later tests.
    ~Patient() { SetLatePatience(std::nullopt); }
  } patient;
  class FailingFs : public MemoryFileSystem {
   public:
    // Atomic because reader threads may open files at the same moment.
    std::atomic<int> opens{0};
    int fail_from = 0, fail_to = 0;  // opens of TOOLS2.BAS that fail, counted from 1
    std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override {
      if (name.find("TOOLS2") != std::string_view::npos) {
        // The number is kept in a local so that both comparisons see this open's own count, even
        // if another thread adds to it meanwhile.
        const int open = ++opens;
        if (open >= fail_from && open <= fail_to) throw std::bad_alloc();
      }
      return MemoryFileSystem::OpenRead(name, error);
    }
  };
  const std::vector<std::pair<std::string, std::string>> files = {
      {"/proj/TOOLS.BAS", kModule}, {"/proj/CVALUE.CLS", kClass}, {"/proj/TOOLS2.BAS", kModule},
      {"/proj/CVALUE2.CLS", kClass}, {"/proj/TOOLS3.BAS", kModule}};
  Fixture clean;
  // One thread gives the reference result that the digests of the cases below must equal.
  clean.session.threads = 1;
  clean.Run(files);
  ASSERT_TRUE(clean.session.run.Processed_OK);
  // The first open is the first pass's, the second the second pass's; a
  // third is the second pass's retry on the driver's thread, which fails too.
  struct Case {
    int threads, fail_from, fail_to;
  };
  // For {4, 2, 3} open 1 succeeds in the first pass, open 2 fails on a reader, open 3 fails in the
  // retry and open 4 succeeds: two messages, two Retry answers. The cases with one thread fail at
  // the same opens without reader threads.
  for (const Case& c : {Case{4, 1, 1}, Case{4, 2, 2}, Case{4, 2, 3}, Case{1, 1, 1}, Case{1, 2, 2}}) {
    SCOPED_TRACE("threads " + std::to_string(c.threads) + ", opens " + std::to_string(c.fail_from) +
                 "-" + std::to_string(c.fail_to));
    Fixture f;
    FailingFs failing;
    failing.fail_from = c.fail_from;
    failing.fail_to = c.fail_to;
    // The fixture filled its own file system, which is replaced here, so the keyword file and the
    // settings directory have to be added again. For the same reason Run is not used: it would add
    // the sources to the other one.
    failing.AddFile("/prog/freqkeyw.txt", ReadDiskFile(QUILLON_SOURCE_DIR "/data/freqkeyw.txt"));
    failing.AddDirectory("/home/user/.config/quillon");
    f.platform.fs = &failing;
    for (const auto& [path, text] : files) failing.AddFile(path, text);
    f.session.threads = c.threads;
    // One message and one Retry for each failing open: 3 - 2 + 1 = 2 for opens 2 to 3.
    const size_t failures = static_cast<size_t>(c.fail_to - c.fail_from + 1);
    f.ui.answers.assign(failures, Answer::kRetry);
    BeginAnalysisState(f.session);
    ResetAnalysis(f.session);
    for (const auto& [path, text] : files) AddFile(f.session.Context(), path);
    Analyze(f.session, nullptr);
    EndAnalysisState(f.session);
    // An ASSERT, since the next lines read the first message.
    ASSERT_EQ(f.ui.messages.size(), failures);
    EXPECT_EQ(f.ui.messages[0].title, "Out of memory");
    EXPECT_EQ(f.ui.messages[0].buttons, Buttons::kAbortRetryIgnore);
    EXPECT_TRUE(f.session.run.Processed_OK);
    EXPECT_EQ(TablesDigest(f.session), TablesDigest(clean.session));
  }
}

TEST(ErrorRoad, LaterFailureDumpsTablesWhereTheUserCanWrite) {
  Fixture f;
  int calls = 0;
  f.observer.on_gauge = [&] {
    // The step sets phase 1 and then moves the gauge, which throws on the first try and again on
    // the Retry. The Abort ends the run, and by the time EndAnalysisState moves the gauge, still
    // in phase 1, the count is 2 and nothing is thrown.
    if (f.session.run.AnalysisPhase == 1 && calls++ < 2) throw std::out_of_range("x");
  };
  f.ui.answers = {Answer::kRetry, Answer::kAbort};
  f.Run({{"/proj/TOOLS.BAS", kModule}});
  ASSERT_EQ(f.ui.messages.size(), 2u);
  EXPECT_EQ(f.ui.messages[0].title, "Subscript out of range");
  EXPECT_EQ(f.ui.messages[0].text,
            "An error occurred in unknown procedure. Dumped 4 files named err*.lst in "
            "/home/user/.config/quillon. Please send these files to the author for debugging.");
  EXPECT_EQ(f.session.run.AnalysisPhase, 1);  // Abort ended the run
  EXPECT_EQ(f.observer.gauge_texts.back(), "User Break");
  const std::string dir = "/home/user/.config/quillon/";
  // Table order, not sorted: GetTickCount stands last because it joined after the source file's
  // own procedures.
  EXPECT_EQ(f.fs.Contents(dir + "errproc.lst"),
            "(declarations)\r\nMain\r\nhelper\r\nZeta\r\nGetTickCount\r\n");
  EXPECT_EQ(f.fs.Contents(dir + "errpdecl.lst"),
            "Private Sub (declarations)\r\nPublic Sub Main\r\nPrivate Function helper\r\n"
            "Public Sub Zeta\r\nPublic Function GetTickCount\r\n");
  EXPECT_EQ(f.fs.Contents(dir + "errident.lst"), "gCount\r\n");
  // Global procedures as far as they were registered: the sort had run.
  EXPECT_EQ(f.fs.Contents(dir + "errgproc.lst"), "GetTickCount\r\nMain\r\nZeta\r\n");
}

TEST(ErrorRoad, UnwritableDumpIsNotReportedAsWritten) {
  Fixture f;
  // No such directory was added to the memory file system, so writing the dump fails.
  f.platform.env.settings_file = "/no/such/dir/QUILLON.INI";
  // RunStep is called directly here, so the name that FollowUpStep would set, and that the message
  // quotes, is set by hand.
  f.session.run.StepName = "SetIdentTypes";
  StepOutcome outcome = RunStep(f.session, ErrorRoad::kLaterSteps,
                                [] { throw std::runtime_error("Disk full"); });
  EXPECT_EQ(outcome, StepOutcome::kIgnored);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Disk full");
  EXPECT_EQ(f.ui.messages[0].text,
            "An error occurred in SetIdentTypes. The err*.lst files could not be written in "
            "/no/such/dir.");
}

// The shipped samples, opened from the disk as the programs open them.
struct DiskFixture {
  DiskFileSystem fs;
  ScriptedUi ui;
  Platform platform;
  Session session{platform};
  RecordingObserver observer;

  DiskFixture() {
    platform.fs = &fs;
    platform.ui = &ui;
    platform.env.program_dir = QUILLON_BINARY_DIR;
    platform.env.current_dir = QUILLON_SOURCE_DIR;
    // Both Windows directories point below the build directory instead of at the machine's own.
    platform.env.windows_dir = QUILLON_BINARY_DIR "/no-windows";
    platform.env.system_dir = QUILLON_BINARY_DIR "/no-windows/system";
    session.observer = &observer;
  }
  std::string FileTitle(int32_t i) const {
    const std::string& name = session.files[i].Name;
    // For a bare library name such as KERNEL find_last_of gives npos, and npos + 1 wraps to 0, so
    // the whole name is returned.
    return name.substr(name.find_last_of("/\\") + 1);
  }
};

TEST(Samples, InventoryAnalysesWithoutMessage) {
  DiskFixture f;
  OpenProject(f.session, 0, QUILLON_SOURCE_DIR "/samples/inventory/INVENTRY.VBP");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(f.ui.Texts().empty()) << f.ui.Texts().front();
  EXPECT_EQ(f.session.run.AnalysisPhase, 2);
  EXPECT_TRUE(f.session.run.Processed_OK);

  // Five sources and then the libraries their Declares name, in the order they were appended. The
  // ASSERT guards the indexing up to 7 below.
  ASSERT_EQ(f.session.files.FileCount, 7);
  EXPECT_EQ(f.FileTitle(6), "KERNEL");
  EXPECT_EQ(f.FileTitle(7), "USER");
  EXPECT_EQ(f.session.project.BasicFileCount, 5);
  EXPECT_EQ(f.observer.counters[CounterId::kSourceFiles], 5);
  EXPECT_EQ(f.observer.icon_file, 1);
  for (int32_t i = 1; i <= 5; ++i) {
    // File 2 is the one sample source without Option Explicit.
    EXPECT_EQ(f.session.files[i].OptionExplicit, i != 2) << f.FileTitle(i);
  }
  EXPECT_EQ(f.session.controls.ControlCount, 16);
  EXPECT_EQ(f.session.tables.DllCount, 3);
  const ProcedureRecord& start = f.session.tables.Procs[FindStartProcedure(f.session)];
  EXPECT_EQ(start.Name, "Form_Load");
  EXPECT_EQ(start.FileIndex, 1);
}

TEST(Samples, Vb3ClockStartsAtSubMain) {
  DiskFixture f;
  OpenProject(f.session, 0, QUILLON_SOURCE_DIR "/testdata/driver_vb3/CLOCK.MAK");
  EXPECT_TRUE(f.ui.Texts().empty()) << f.ui.Texts().front();
  EXPECT_TRUE(f.session.run.Processed_OK);
  ASSERT_EQ(f.session.files.FileCount, 3);  // the two sources and USER
  EXPECT_EQ(f.session.project.VBVersion, 3);
  EXPECT_EQ(f.session.project.BasicFileCount, 2);
  // The icon comes from file 2 while the program starts in Main of file 1: the two are looked up
  // independently.
  EXPECT_EQ(f.observer.icon_file, 2);
  const ProcedureRecord& start = f.session.tables.Procs[FindStartProcedure(f.session)];
  EXPECT_EQ(start.Name, "Main");
  EXPECT_EQ(start.FileIndex, 1);
}

}  // namespace
}  // namespace quillon

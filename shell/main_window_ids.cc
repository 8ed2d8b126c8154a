// The tables of the main window's parts, one row per enumerator in
// enumerator order (checked at compile time).
#include "shell/main_window_ids.h"

namespace quillon {

namespace {

using C = ControlId;
using M = CommandId;
using R = EnableRule;

// Describes the main window's controls, menu items and counters, and the program's windows, as
// constant data, and turns an enum value into its row by using the value as an array index. That
// lookup carries no search and no check, so it depends on the static_asserts below the tables,
// which stop the build when a row is missing or out of place. Counter rows point on to control
// rows, and menu rows point to their parent's row, so a caller follows a link by passing the
// stored id back to Info. The index helpers at the end rely on numbered enumerators standing next
// to each other. Nothing here changes at run time: the flags describe the opening state, not the
// current one.
constexpr ControlInfo kControls[] = {
    {C::kFrame1, "Frame1", "Report to:", true, true},
    {C::kOutputType0, "OutputType(0)", "&Display:", true, true},
    {C::kOutputType1, "OutputType(1)", "Printer", true, true},
    {C::kOutputType2, "OutputType(2)", "F&ile...", true, true},
    {C::kOutputType3, "OutputType(3)", "Editor...", true, true},
    {C::kOutputType4, "OutputType(4)", "De&bug window", false, true},
    {C::kPicture1, "Picture1", "", true, true},
    {C::kDisplayNr1, "DisplayNr(1)", "&1", true, true},
    {C::kDisplayNr2, "DisplayNr(2)", "&2", true, true},
    {C::kDisplayNr3, "DisplayNr(3)", "&3", true, true},
    {C::kW95Picture, "W95Picture", "", true, true},
    {C::kShowIdentDet, "ShowIdentDet", "Vars && &consts", true, false},
    {C::kShowProcDet, "ShowProcDet", "Procedure Details", true, false},
    {C::kShowFileDet, "ShowFileDet", "File Details", true, false},
    {C::kShowHypertext, "ShowHypertext", "&Hypertext", true, false},
    {C::kStopButton, "StopButton", "&Stop", false, false},  // shown only while an analysis runs
    {C::kGauge, "Gauge", "", true, true},
    {C::kPhaseNr, "PhaseNr", "0/2", true, true},
    {C::kLabel12, "Label12", "Phase:", true, true},
    {C::kLabel11, "Label11", "Time:", true, true},
    {C::kTimeLabel, "TimeLabel", "", true, true},
    {C::kLabel1, "Label1", "Fil&es:", true, true},
    {C::kFileList, "FileList", "", true, true},
    {C::kLabel2, "Label2", "&Procedures:", true, true},
    {C::kGrid, "Grid", "", true, true},
    {C::kHiddenList, "HiddenList", "", false, true},
    {C::kProjectTitle, "ProjectTitle", "", true, true},
    {C::kProjectIcon, "ProjectIcon", "", true, true},
    {C::kIconProject, "Icon_Project", "", false, true},
    {C::kDde, "DDE", "DDE", false, true},
    {C::kLblSource, "lblSource", "Source lines:", true, true},
    {C::kSourceLines, "SourceLines", "0", true, true},
    {C::kLSourceSize, "lSourceSize", "Source size:", true, true},
    {C::kSourceSize, "SourceSize", "0", true, true},
    {C::kKbSourceSize, "kbSourceSize", "kB", true, true},
    {C::kLSourceFiles, "lSourceFiles", "Source files:", true, true},
    {C::kSourceFiles, "SourceFiles", "0", true, true},
    {C::kBinaryFilesLabel, "BinaryFilesLabel", "Binary files:", true, true},
    {C::kBinaryFiles, "BinaryFiles", "0", true, true},
    {C::kLAllFiles, "lAllFiles", "Files:", true, true},
    {C::kAllFiles, "AllFiles", "0", true, true},
    {C::kLProcedures, "lProcedures", "Procedures:", true, true},
    {C::kProcedures, "Procedures", "0", true, true},
    {C::kLVarsAndConsts, "lVarsAndConsts", "Non-local vars && consts:", true, true},
    {C::kVarsAndConsts, "VarsAndConsts", "0", true, true},
    {C::kLLocalVarsAndConsts, "lLocalVarsAndConsts", "Local vars && consts:", true, true},
    {C::kLocalVarsAndConsts, "LocalVarsAndConsts", "0", true, true},
    {C::kLIFDeps, "lIFDeps", "Var && const references:", true, true},
    {C::kIRefs, "iRefs", "0", true, true},
};

// Members a row leaves out take the defaults in CommandInfo: no key, help 0, always enabled, not
// checkable, visible. The designators have to follow the declaration order of the struct, or the
// row does not compile. The parent links form the tree: mViewProcTree(1) leads to kViewCallTree,
// then to kView, which names itself and so ends the climb. There are two radio groups, the
// double-click pair under kOptions and the outputs under kOutput, and each opens with exactly one
// item checked; keep that when adding an item. Other checkable items under kOptions leave radio
// false, so they stay independent of the double-click pair.
constexpr CommandInfo kCommands[] = {
    {.id = M::kFile, .name = "mFile", .caption = "&File", .parent = M::kFile},
    {.id = M::kFileOpen, .name = "mFileOpen", .caption = "&Open project...", .parent = M::kFile,
     .help = 70, .rule = R::kNotRunning},
    {.id = M::kFileSaveAnalysis, .name = "mFileSaveAnalysis", .caption = "Sa&ve analysis...",
     .parent = M::kFile, .help = 70, .rule = R::kPhase2},
    {.id = M::kFileSep1, .name = "mFileSep1", .caption = "-", .parent = M::kFile},
    {.id = M::kFileConstants, .name = "mFileConstants", .caption = "&Generate constants module...",
     .parent = M::kFile, .help = 350, .rule = R::kPhase2},
    {.id = M::kProjectARJ, .name = "mProjectARJ", .caption = "&Archive project files...",
     .parent = M::kFile, .help = 50},
    {.id = M::kFileSep2, .name = "mFileSep2", .caption = "-", .parent = M::kFile},
    {.id = M::kFileExit, .name = "mFileExit", .caption = "E&xit", .parent = M::kFile},

    {.id = M::kView, .name = "mView", .caption = "&View", .parent = M::kView},
    {.id = M::kProjectFind, .name = "mProjectFind", .caption = "&Find procedure...",
     .parent = M::kView, .key = "Ctrl+F", .rule = R::kGridHasItems},
    {.id = M::kProjectSep1, .name = "mProjectSep1", .caption = "-", .parent = M::kView},
    {.id = M::kViewFile, .name = "mViewFile", .caption = "File &details", .parent = M::kView,
     .rule = R::kPhase1},
    {.id = M::kViewProcedure, .name = "mViewProcedure", .caption = "&Procedure details",
     .parent = M::kView, .rule = R::kPhase1},
    {.id = M::kViewIdents, .name = "mViewIdents", .caption = "&Variable and constant list",
     .parent = M::kView, .rule = R::kPhase1},
    {.id = M::kViewSep2, .name = "mViewSep2", .caption = "-", .parent = M::kView},
    {.id = M::kViewComplexity, .name = "mViewComplexity", .caption = "&Cyclomatic complexities...",
     .parent = M::kView, .help = 260, .rule = R::kPhase2},
    {.id = M::kViewLoops, .name = "mViewLoops", .caption = "&Nested loops...", .parent = M::kView,
     .help = 390, .rule = R::kPhase2},
    {.id = M::kViewSep4, .name = "mViewSep4", .caption = "-", .parent = M::kView},
    {.id = M::kViewFileTree, .name = "mViewFileTree", .caption = "File c&all tree",
     .parent = M::kView, .rule = R::kPhase2},
    {.id = M::kViewCallTree, .name = "mViewCallTree", .caption = "Procedure &call tree",
     .parent = M::kView, .rule = R::kPhase2},
    {.id = M::kViewProcTree0, .name = "mViewProcTree(0)", .caption = "&All procedures",
     .parent = M::kViewCallTree},
    {.id = M::kViewProcTree1, .name = "mViewProcTree(1)", .caption = "Selected &file only",
     .parent = M::kViewCallTree},
    {.id = M::kViewProcTree2, .name = "mViewProcTree(2)", .caption = "Selected &procedure only",
     .parent = M::kViewCallTree},
    {.id = M::kViewSep3, .name = "mViewSep3", .caption = "-", .parent = M::kView},
    {.id = M::kProjectHypertext, .name = "mProjectHypertext", .caption = "&Hypertext",
     .parent = M::kView, .help = 120, .rule = R::kHypertextButton},

    {.id = M::kReport, .name = "mReport", .caption = "&Report", .parent = M::kReport},
    {.id = M::kReportFile, .name = "mReportFile", .caption = "&File details", .parent = M::kReport},
    {.id = M::kReportProcedure, .name = "mReportProcedure", .caption = "&Procedure details",
     .parent = M::kReport, .rule = R::kPhase1},
    {.id = M::kProjectSep3, .name = "mProjectSep3", .caption = "-", .parent = M::kReport},
    {.id = M::kReportProcTree, .name = "mReportProcTree", .caption = "Procedure call &tree",
     .parent = M::kReport, .help = 170, .rule = R::kPhase2},
    {.id = M::kProjectTreeType0, .name = "mProjectTreeType(0)", .caption = "&All procedures",
     .parent = M::kReportProcTree},
    {.id = M::kProjectTreeType1, .name = "mProjectTreeType(1)", .caption = "Selected &file only",
     .parent = M::kReportProcTree},
    {.id = M::kProjectTreeType2, .name = "mProjectTreeType(2)",
     .caption = "Selected &procedure only", .parent = M::kReportProcTree},
    {.id = M::kReportSep2, .name = "mReportSep2", .caption = "-", .parent = M::kReport},
    {.id = M::kProjectListFiles, .name = "mProjectListFiles", .caption = "List fil&es...",
     .parent = M::kReport, .help = 20},
    {.id = M::kProjectListProcedures, .name = "mProjectListProcedures",
     .caption = "List pro&cedures...", .parent = M::kReport, .help = 40, .rule = R::kNotRunning},
    {.id = M::kProjectListVars, .name = "mProjectListVars",
     .caption = "List &variables and constants...", .parent = M::kReport, .help = 130,
     .rule = R::kPhase1},
    {.id = M::kNeedlessGlobals, .name = "mNeedlessGlobals", .caption = "&Needless globals report",
     .parent = M::kReport, .rule = R::kPhase2},
    {.id = M::kReportDLLs, .name = "mReportDLLs", .caption = "&DLL report", .parent = M::kReport,
     .rule = R::kPhase1},
    {.id = M::kReportSep3, .name = "mReportSep3", .caption = "-", .parent = M::kReport},
    {.id = M::kProjectProblems, .name = "mProjectProblems", .caption = "Problem &report",
     .parent = M::kReport},
    {.id = M::kReportProject, .name = "mReportProject", .caption = "Project &summary",
     .parent = M::kReport, .rule = R::kPhase1},

    {.id = M::kOptions, .name = "mOptions", .caption = "&Options", .parent = M::kOptions,
     .help = 300},
    {.id = M::kOptionsDblClick0, .name = "mOptionsDblClick(0)",
     .caption = "Show &report on double click", .parent = M::kOptions, .checkable = true,
     .radio = true},
    {.id = M::kOptionsDblClick1, .name = "mOptionsDblClick(1)",
     .caption = "Show detail &window on double click", .parent = M::kOptions, .checkable = true,
     .radio = true, .checked = true},
    {.id = M::kOptionsSep0, .name = "mOptionsSep0", .caption = "-", .parent = M::kOptions},
    {.id = M::kOutput, .name = "mOutput", .caption = "Report &to", .parent = M::kOptions,
     .help = 80},
    {.id = M::kOutputSwitch0, .name = "mOutputSwitch(0)", .caption = "&Display",
     .parent = M::kOutput, .checkable = true, .radio = true, .checked = true},
    {.id = M::kOutputSwitch1, .name = "mOutputSwitch(1)", .caption = "&Printer",
     .parent = M::kOutput, .checkable = true, .radio = true},
    {.id = M::kOutputSwitch2, .name = "mOutputSwitch(2)", .caption = "&File...",
     .parent = M::kOutput, .checkable = true, .radio = true},
    {.id = M::kOutputSwitch3, .name = "mOutputSwitch(3)", .caption = "&Editor...",
     .parent = M::kOutput, .checkable = true, .radio = true},
    // Shown only with the debug-window switch.
    {.id = M::kOutputSwitch4, .name = "mOutputSwitch(4)", .caption = "De&bug window",
     .parent = M::kOutput, .checkable = true, .radio = true, .visible = false},
    {.id = M::kPrinterSetup, .name = "mPrinterSetup", .caption = "&Printer setup...",
     .parent = M::kOptions},
    {.id = M::kOptionsPrinterFont, .name = "mOptionsPrinterFont", .caption = "Printer &font...",
     .parent = M::kOptions},
    {.id = M::kOptionsSep1, .name = "mOptionsSep1", .caption = "-", .parent = M::kOptions},
    {.id = M::kEnhancedDisplay, .name = "mEnhancedDisplay", .caption = "&Enhanced display output",
     .parent = M::kOptions, .checkable = true},
    {.id = M::kGray, .name = "mGray", .caption = "&Dull gray windows", .parent = M::kOptions,
     .checkable = true},
    {.id = M::kOutputUseWord, .name = "mOutputUseWord", .caption = "RTF editor is MS Word",
     .parent = M::kOptions, .checkable = true},
    {.id = M::kOptionsSep2, .name = "mOptionsSep2", .caption = "-", .parent = M::kOptions},
    {.id = M::kOptionsHypertext, .name = "mOptionsHypertext", .caption = "&Hypertext options...",
     .parent = M::kOptions},

    {.id = M::kHelp, .name = "mHelp", .caption = "He&lp", .parent = M::kHelp},
    {.id = M::kHelpContents, .name = "mHelpContents", .caption = "&Contents", .parent = M::kHelp,
     .key = "F1"},
    {.id = M::kHelpSep2, .name = "mHelpSep2", .caption = "-", .parent = M::kHelp},
    {.id = M::kHelpAbout, .name = "mHelpAbout", .caption = "&About Quillon...",
     .parent = M::kHelp},
};

// The columns are id, value label, caption label, unit label. The last three share the type
// ControlId, so the compiler accepts them in a wrong order; the test catches a swap of value and
// caption because a value label opens as "0" and a caption does not end in that digit. Only
// kSourceSize has a unit label of its own, "kB"; the other rows repeat the value label, so unit
// equal to value means there is no unit to show. CounterId and ControlId reuse names with
// different numbers: kSourceLines is 0 as a counter but 31 as a control.
constexpr CounterInfo kCounters[] = {
    {CounterId::kSourceLines, C::kSourceLines, C::kLblSource, C::kSourceLines},
    {CounterId::kSourceSize, C::kSourceSize, C::kLSourceSize, C::kKbSourceSize},
    {CounterId::kSourceFiles, C::kSourceFiles, C::kLSourceFiles, C::kSourceFiles},
    {CounterId::kBinaryFiles, C::kBinaryFiles, C::kBinaryFilesLabel, C::kBinaryFiles},
    {CounterId::kAllFiles, C::kAllFiles, C::kLAllFiles, C::kAllFiles},
    {CounterId::kProcedures, C::kProcedures, C::kLProcedures, C::kProcedures},
    {CounterId::kVarsAndConsts, C::kVarsAndConsts, C::kLVarsAndConsts, C::kVarsAndConsts},
    {CounterId::kLocalVarsAndConsts, C::kLocalVarsAndConsts, C::kLLocalVarsAndConsts,
     C::kLocalVarsAndConsts},
    {CounterId::kIRefs, C::kIRefs, C::kLIFDeps, C::kIRefs},
};

// The name is the key under which the settings file keeps the window's place, so changing the text
// here cuts a window off from a place stored under the old key. Some source lines hold two rows;
// they count from left to right, so kFRXForm is row 2 and kMsgForm row 4.
constexpr WindowInfo kWindows[] = {
    {WindowId::kQuillon, "Quillon"},   {WindowId::kXMessageForm, "XMessageForm"},
    {WindowId::kFRXForm, "FRXForm"},   {WindowId::kOLTree, "OLTree"},
    {WindowId::kMsgForm, "MsgForm"},   {WindowId::kFileData, "FileData"},
    {WindowId::kProcData, "ProcData"},
    {WindowId::kHyperTextForm, "HyperTextForm"}, {WindowId::kIdentData, "IdentData"},
};

// The array length comes from the rows themselves, while kControlCount comes from the last
// enumerator, so the two are independent and a forgotten row shows up as a difference. The check
// then compares each row's id with its index. It looks at nothing else: a wrong caption or flag
// still compiles.
static_assert(RowsInEnumOrder(kControls, kControlCount));
// Matters most for the menu, whose rows also give the display order. Moving an item means moving
// both its enumerator and its row; moving just one fails here. The parent links are outside this
// check and are covered by the test, which wants a menu to come no later than its items.
static_assert(RowsInEnumOrder(kCommands, kCommandCount));
// Compares the CounterId column only; whether the three control ids of a row belong together is
// not seen here.
static_assert(RowsInEnumOrder(kCounters, kCounterCount));
// A new window needs its enumerator before kIdentData, or kWindowCount would not grow with it, and
// its row at the same position.
static_assert(RowsInEnumOrder(kWindows, kWindowCount));

}  // namespace

// The id must be a real enumerator, since a value cast from an arbitrary number would index
// outside the table. The reference points into static storage, so it and the strings it holds stay
// valid for the whole run.
const ControlInfo& Info(ControlId id) { return kControls[static_cast<size_t>(id)]; }
// Passing a row's parent back in climbs one level: from mOutputSwitch(2) to mOutput, then to
// mOptions, where parent equals id. A loop going upwards has to stop on that equality, because no
// value stands for "no parent".
const CommandInfo& Info(CommandId id) { return kCommands[static_cast<size_t>(id)]; }
// The result holds control ids, not texts, so showing a counter takes a second lookup through the
// ControlId overload: the unit of kSourceSize leads to kKbSourceSize, whose caption is "kB".
const CounterInfo& Info(CounterId id) { return kCounters[static_cast<size_t>(id)]; }
// Overloading on the enum type picks the table, so a WindowId cannot reach the rows of another
// enum by mistake.
const WindowInfo& Info(WindowId id) { return kWindows[static_cast<size_t>(id)]; }

// Turns the index of the option array into an id by adding it to the first enumerator:
// kOutputType0 is 1, so 3 gives 4, which is kOutputType3. The five enumerators must therefore stay
// consecutive and in this order.
ControlId OutputTypeControl(int i) {
  // Without this, -1 would name kFrame1 and 5 would name kPicture1, both valid ids of unrelated
  // controls, so the mistake would go unnoticed by the lookup.
  if (i < 0 || i > 4) i = 0;
  return static_cast<ControlId>(static_cast<int>(C::kOutputType0) + i);
}

// Counts from 1, unlike the other three helpers, hence the - 1 below: kDisplayNr1 is 7, so n = 2
// gives 7 + 2 - 1 = 8, kDisplayNr2.
ControlId DisplayNrControl(int n) {
  // Here 0 is out of range too; it would land on kPicture1, and 4 on kW95Picture.
  if (n < 1 || n > 3) n = 1;
  return static_cast<ControlId>(static_cast<int>(C::kDisplayNr1) + n - 1);
}

// Takes the same index as OutputTypeControl, so one number selects both the option button and the
// menu item of a destination: 1 is the printer in both tables. Keep the two runs of enumerators in
// the same order.
CommandId OutputSwitchCommand(int i) {
  // The neighbours are kOutput at -1, the submenu itself, and kPrinterSetup at 5; the fallback
  // keeps a bad index inside the group.
  if (i < 0 || i > 4) i = 0;
  return static_cast<CommandId>(static_cast<int>(M::kOutputSwitch0) + i);
}

// Index 0 is the item that shows the report and 1 the item that shows the detail window. The two
// enumerators must stay adjacent.
CommandId DblClickCommand(int i) {
  // A bad index gives the report item, although the table opens with item 1 checked, so the
  // fallback is not the same as the opening choice. Unclamped, 2 would name the separator
  // kOptionsSep0.
  if (i < 0 || i > 1) i = 0;
  return static_cast<CommandId>(static_cast<int>(M::kOptionsDblClick0) + i);
}

}  // namespace quillon

// Typed identities of the main window's parts: its controls, its menu
// commands, the statistics counters, its two lists, and the program's
// windows. Each enum has one table below with the name the program gives the
// part (the object name a view and its tests find it by; for windows the
// key of their place in the settings file), its caption and its state when
// the window opens. Engine, models and views pass the enums; the names stay
// in these tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillon {

enum class ControlId {
  kFrame1,
  kOutputType0,  // the "Report to:" options, in Destination order
  kOutputType1,
  kOutputType2,
  kOutputType3,
  kOutputType4,
  kPicture1,
  kDisplayNr1,
  kDisplayNr2,
  kDisplayNr3,
  kW95Picture,
  kShowIdentDet,
  kShowProcDet,
  kShowFileDet,
  kShowHypertext,
  kStopButton,
  kGauge,
  kPhaseNr,
  kLabel12,
  kLabel11,
  kTimeLabel,
  kLabel1,
  kFileList,
  kLabel2,
  kGrid,
  kHiddenList,
  kProjectTitle,
  kProjectIcon,
  kIconProject,
  kDde,
  // The statistics panel: each counter's caption label and value label.
  kLblSource,
  kSourceLines,
  kLSourceSize,
  kSourceSize,
  kKbSourceSize,
  kLSourceFiles,
  kSourceFiles,
  kBinaryFilesLabel,
  kBinaryFiles,
  kLAllFiles,
  kAllFiles,
  kLProcedures,
  kProcedures,
  kLVarsAndConsts,
  kVarsAndConsts,
  kLLocalVarsAndConsts,
  kLocalVarsAndConsts,
  kLIFDeps,
  kIRefs,  // keep last: kControlCount follows it
};
inline constexpr int kControlCount = static_cast<int>(ControlId::kIRefs) + 1;

struct ControlInfo {
  ControlId id;
  const char* name;     // "StopButton", "OutputType(2)"
  const char* caption;  // as the window opens
  bool visible;
  bool enabled;
};
const ControlInfo& Info(ControlId id);

// `OutputType`(i), i 0..4, and `DisplayNr`(n), n 1..3; out of range gives
// the first.
ControlId OutputTypeControl(int i);
ControlId DisplayNrControl(int n);

// When a menu item is enabled; evaluated each time its top-level menu opens.
enum class EnableRule {
  kAlways,
  kNotRunning,      // no analysis running
  kPhase1,          // phase 1 reached
  kPhase2,          // phase 2 reached
  kGridHasItems,    // the procedure list holds at least one line
  kHypertextButton  // follows the ShowHypertext button
};

// Every item of the menu tree, separators and submenus included, in display
// order.
enum class CommandId {
  kFile,
  kFileOpen,
  kFileSaveAnalysis,
  kFileSep1,
  kFileConstants,
  kProjectARJ,
  kFileSep2,
  kFileExit,
  kView,
  kProjectFind,
  kProjectSep1,
  kViewFile,
  kViewProcedure,
  kViewIdents,
  kViewSep2,
  kViewComplexity,
  kViewLoops,
  kViewSep4,
  kViewFileTree,
  kViewCallTree,
  kViewProcTree0,  // all procedures, selected file, selected procedure
  kViewProcTree1,
  kViewProcTree2,
  kViewSep3,
  kProjectHypertext,
  kReport,
  kReportFile,
  kReportProcedure,
  kProjectSep3,
  kReportProcTree,
  kProjectTreeType0,  // all procedures, selected file, selected procedure
  kProjectTreeType1,
  kProjectTreeType2,
  kReportSep2,
  kProjectListFiles,
  kProjectListProcedures,
  kProjectListVars,
  kNeedlessGlobals,
  kReportDLLs,
  kReportSep3,
  kProjectProblems,
  kReportProject,
  kOptions,
  kOptionsDblClick0,  // report, detail window
  kOptionsDblClick1,
  kOptionsSep0,
  kOutput,
  kOutputSwitch0,  // the "Report to" items, in Destination order
  kOutputSwitch1,
  kOutputSwitch2,
  kOutputSwitch3,
  kOutputSwitch4,
  kPrinterSetup,
  kOptionsPrinterFont,
  kOptionsSep1,
  kEnhancedDisplay,
  kGray,
  kOutputUseWord,
  kOptionsSep2,
  kOptionsHypertext,
  kHelp,
  kHelpContents,
  kHelpSep2,
  kHelpAbout,  // keep last: kCommandCount follows it
};
inline constexpr int kCommandCount = static_cast<int>(CommandId::kHelpAbout) + 1;

struct CommandInfo {
  CommandId id;
  const char* name;     // "mFileOpen", "mOutputSwitch(2)"
  const char* caption;  // "&Open project..."; "-" for a separator
  CommandId parent;     // the menu holding it; a top-level menu names itself
  const char* key = "";  // "Ctrl+F", "F1" or empty
  int help = 0;          // help topic, 0 when none
  EnableRule rule = EnableRule::kAlways;
  bool checkable = false;
  // One of the checkable items of its menu that exclude each other: the
  // menu shows them as options, exactly one chosen.
  bool radio = false;
  bool checked = false;  // as the window opens
  bool visible = true;
};
const CommandInfo& Info(CommandId id);

// `mOutputSwitch`(i), i 0..4, and `mOptionsDblClick`(i), i 0..1; out of
// range gives the first.
CommandId OutputSwitchCommand(int i);
CommandId DblClickCommand(int i);

// The statistics counters the analysis fills, in the panel's order.
enum class CounterId {
  kSourceLines,
  kSourceSize,
  kSourceFiles,
  kBinaryFiles,
  kAllFiles,
  kProcedures,
  kVarsAndConsts,
  kLocalVarsAndConsts,
  kIRefs,  // keep last: kCounterCount follows it
};
inline constexpr int kCounterCount = static_cast<int>(CounterId::kIRefs) + 1;

struct CounterInfo {
  CounterId id;
  ControlId value;    // the label showing the number
  ControlId caption;  // the label naming it
  // A unit label after the value ("kB"), or the value label again.
  ControlId unit;
};
const CounterInfo& Info(CounterId id);

// The main window's two lists.
enum class ListId { kFileList, kGrid };

// The program's windows, by the internal names the settings file keeps
// their places under.
enum class WindowId {
  kQuillon,  // the main window
  kXMessageForm,
  kFRXForm,
  kOLTree,
  kMsgForm,
  kFileData,
  kProcData,
  kHyperTextForm,
  kIdentData,  // keep last: kWindowCount follows it
};
inline constexpr int kWindowCount = static_cast<int>(WindowId::kIdentData) + 1;

struct WindowInfo {
  WindowId id;
  const char* name;  // "Quillon", "MsgForm"
};
const WindowInfo& Info(WindowId id);

// Whether a table keyed by one of these enums holds one row per enumerator,
// each at its enumerator's place: static_assert it beside the table.
template <typename Row, size_t N>
constexpr bool RowsInEnumOrder(const Row (&rows)[N], int count) {
  if (static_cast<int>(N) != count) return false;
  for (size_t i = 0; i < N; ++i) {
    if (static_cast<size_t>(rows[i].id) != i) return false;
  }
  return true;
}

}  // namespace quillon

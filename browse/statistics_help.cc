// Texts of the main window's statistics panel.
#include "browse/statistics_help.h"

namespace quillon {

namespace {

// The counter whose row holds the label (its caption, value or unit label);
// false for a label outside the panel.
bool CounterOfLabel(ControlId label, CounterId* counter) {
  // The counter ids run from 0 without gaps, so the loop index can be cast to one. The output is
  // written on a match alone; after false it holds nothing usable.
  for (int i = 0; i < kCounterCount; ++i) {
    const CounterInfo& row = Info(static_cast<CounterId>(i));
    if (label == row.caption || label == row.value || label == row.unit) {
      *counter = row.id;
      return true;
    }
  }
  return false;
}

}  // namespace

StatisticHelp StatisticHelpFor(ControlId label, int vb_version) {
  CounterId counter;
  // The counter has no value until a label is found, so this return must come before the switch.
  // The empty result tells the caller that there is nothing to show.
  if (!CounterOfLabel(label, &counter)) return {};
  switch (counter) {
    case CounterId::kSourceLines:
      return {"Source lines: The lines of code in your project."};
    case CounterId::kSourceSize:
      return {"Source size: The total size of your Visual Basic form and code files"};
    case CounterId::kSourceFiles:
      return {"Source files: The number of Visual Basic form and code files in your project"};
    // This row names its icon and so replaces the information icon that StatisticHelp gives the
    // other texts by default.
    case CounterId::kBinaryFiles:
      return {"Binary files: The number of VB form and code files saved as binary. Applies to "
              "VB 3.0 projects only. In VB 4.0, this should always be 0.",
              Icon::kNone};
    case CounterId::kAllFiles:
      return {"Files: The number of all files in your project, including VBX, OCX, FRX and DLL "
              "files."};
    case CounterId::kProcedures:
      // Version 4 projects can hold property procedures, which the text then mentions as part of
      // the count.
      if (vb_version >= 4)
        return {"Procedures: The number of subs and functions in your project, including "
                "property subs and functions."};
      return {"Procedures: The number of subs and functions in your project."};
    case CounterId::kVarsAndConsts:
      return {"Vars & consts: The number of variables and constants, excluding any "
              "procedure-level ones."};
    case CounterId::kLocalVarsAndConsts:
      return {"Local vars & consts: The number of procedure-level variables, constants and "
              "parameters"};
    case CounterId::kIRefs:
      return {"Var & const references: The number of variable and constant references + "
              "assignments."};
  }
  // Reached for a counter that has no case above; it gets the same empty text as a label outside
  // the panel.
  return {};
}

}  // namespace quillon

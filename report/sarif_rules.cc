// The rule texts. Each text is a whole sentence: log viewers show them as
// they stand.
#include "report/sarif_rules.h"

namespace quillon {

namespace {

// Holds the texts of the rules in a table built at compile time and gives it out whole through
// SarifRules or one entry at a time through RuleInfo. An entry's position is the numeric value of
// its SarifRule, and RuleInfo relies on that to index without a search. The log writer relies on
// it too, since it writes the enum value as a result's ruleIndex. InRuleOrder checks the order
// during the build, so an entry in the wrong place stops compilation.
constexpr std::array<SarifRuleInfo, kSarifRuleCount> kRules = {{
    {SarifRule::kBinaryFile, "QL001", "BinaryBasicFile", "Basic file saved as binary.",
     "The file is saved in Visual Basic's binary format, so its code cannot be read: only "
     "the names it mentions are taken as uses, and nothing in it is judged.",
     "Open the file in Visual Basic and save it as text, then analyse the project again.",
     "warning"},
    {SarifRule::kNoOptionExplicit, "QL002", "MissingOptionExplicit",
     "File without Option Explicit.",
     "The file does not contain Option Explicit, so a misspelt variable name silently makes "
     "a new variable instead of an error.",
     "Put Option Explicit in the file's declarations section and declare every variable it "
     "uses.",
     "warning"},
    {SarifRule::kDeadProcedure, "QL003", "DeadProcedure", "Dead procedure.",
     "The procedure is never reached from an event procedure or from the start-up code: no "
     "live procedure calls it.",
     "Delete the procedure, or call it from live code if it is still needed. A procedure "
     "that only calls itself, or that only dead procedures call, is dead too.",
     "warning"},
    {SarifRule::kDeadDllDeclaration, "QL004", "DeadDllDeclaration", "Dead DLL declaration.",
     "The Declare statement declares a DLL procedure that no live procedure calls.",
     "Delete the Declare statement.", "warning"},
    {SarifRule::kDeadIdentifier, "QL005", "DeadVariableOrConstant", "Dead variable or constant.",
     "The variable, constant or parameter is declared but never read nor assigned.",
     "Delete the declaration. Parameters of event procedures are not reported: the event "
     "fixes them.",
     "warning"},
    {SarifRule::kOnlyAssigned, "QL006", "UsedOnlyInAssignment",
     "Variable or constant used only in assignment.",
     "The variable is assigned but never read, so its assignments have no effect. A ByRef "
     "parameter that is assigned passes a value back and is not reported.",
     "Delete the variable and the assignments to it, keeping any call in an assigned "
     "expression whose effect is needed.",
     "warning"},
    {SarifRule::kComplexProcedure, "QL007", "HighCyclomaticComplexity",
     "Procedure with cyclomatic complexity of 10 or more.",
     "The procedure's cyclomatic complexity, counted from its decision and loop keywords, "
     "is 10 or more.",
     "Split the procedure into smaller ones: a procedural cyclomatic complexity under 10 is "
     "recommended.",
     "note"},
    {SarifRule::kNestedLoops, "QL008", "NestedLoops", "Procedure with nested loops.",
     "The procedure has loops nested 2 or more deep.",
     "Check that the inner loop's work is needed on every pass of the outer one, or move the "
     "inner loop into a procedure of its own.",
     "note"},
    {SarifRule::kFormWithoutIcon, "QL009", "MinimizableFormWithoutIcon",
     "Minimizable form without specified icon.",
     "The form can be minimized but specifies no icon of its own.",
     "Set the form's Icon property, or set its MinButton property to False.", "note"},
    {SarifRule::kNoExeIcon, "QL010", "ExeIconNotSpecified", "EXE file icon not specified.",
     "No form of the project supplies the icon of the EXE file.",
     "Choose a form with an icon as the project's icon form before making the EXE file.",
     "note"},
    {SarifRule::kNoExeTitle, "QL011", "ExeTitleNotSpecified", "EXE file title not specified.",
     "The project file gives no title for the application.",
     "Give the application a title when making the EXE file.", "note"},
    {SarifRule::kNeedlessGlobal, "QL012", "NeedlessGlobal", "Needless global.",
     "The procedure, variable or constant is declared global but used only in its own file.",
     "Declare it Private in its file, so that no other file can come to depend on it.",
     "note"},
    {SarifRule::kMissingFile, "QL013", "MissingProjectFile", "File of the project not found.",
     "The project names a file that does not exist, so the file was left out of the "
     "analysis: what only that file uses is reported dead.",
     "Restore the file, or remove it from the project, then analyse the project again.",
     "error"},
}};

// Compares each entry's rule with the enum value of its index. If the entries for kDeadProcedure
// and kDeadDllDeclaration changed places, index 2 would hold the enum value 3 and the result would
// be false. A missing entry shows as well: the array's tail would be zero-filled, and a zero rule
// is kBinaryFile, which belongs at index 0 only.
constexpr bool InRuleOrder() {
  for (size_t i = 0; i < kRules.size(); ++i) {
    if (kRules[i].rule != static_cast<SarifRule>(i)) return false;
  }
  return true;
}
// The check covers the kSarifRuleCount entries of the table, not the enum itself. A new rule
// therefore needs three changes together: the enumerator, its entry at the same position and a
// higher kSarifRuleCount.
static_assert(InRuleOrder(), "RuleInfo indexes the table by SarifRule");

}  // namespace

// The reference is to a constant with static storage, so callers may keep it, and the strings it
// points to, for the whole run of the program.
const std::array<SarifRuleInfo, kSarifRuleCount>& SarifRules() { return kRules; }

// The index is not checked, so the argument must be one of the enumerators. Ids count from 1 and
// positions from 0: kNestedLoops has the value 7 and gets the entry "QL008".
const SarifRuleInfo& RuleInfo(SarifRule rule) { return kRules[static_cast<size_t>(rule)]; }

}  // namespace quillon

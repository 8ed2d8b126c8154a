// Rows and texts of the main window's statistics panel.
#include "browse/statistics_help.h"

namespace quillon {

const std::vector<StatisticRow>& StatisticRows() {
  static const std::vector<StatisticRow> rows = {
      {"SourceLines", {"lblSource", "SourceLines"}, "Source lines:"},
      {"SourceSize", {"lSourceSize", "SourceSize", "kbSourceSize"}, "Source size:"},
      {"SourceFiles", {"lSourceFiles", "SourceFiles"}, "Source files:"},
      {"BinaryFiles", {"BinaryFilesLabel", "BinaryFiles"}, "Binary files:"},
      {"AllFiles", {"lAllFiles", "AllFiles"}, "Files:"},
      {"Procedures", {"lProcedures", "Procedures"}, "Procedures:"},
      {"VarsAndConsts", {"lVarsAndConsts", "VarsAndConsts"}, "Non-local vars && consts:"},
      {"LocalVarsAndConsts",
       {"lLocalVarsAndConsts", "LocalVarsAndConsts"},
       "Local vars && consts:"},
      {"iRefs", {"lIFDeps", "iRefs"}, "Var && const references:"},
  };
  return rows;
}

StatisticHelp StatisticHelpFor(const std::string& label, int vb_version) {
  const StatisticRow* row = nullptr;
  for (const StatisticRow& r : StatisticRows()) {
    for (const std::string& l : r.labels) {
      if (l == label) row = &r;
    }
  }
  if (!row) return {};
  const std::string& c = row->counter;
  if (c == "SourceLines") return {"Source lines: The lines of code in your project."};
  if (c == "SourceSize")
    return {"Source size: The total size of your Visual Basic form and code files"};
  if (c == "SourceFiles")
    return {"Source files: The number of Visual Basic form and code files in your project"};
  if (c == "BinaryFiles")
    return {"Binary files: The number of VB form and code files saved as binary. Applies to "
            "VB 3.0 projects only. In VB 4.0, this should always be 0.",
            Icon::kNone};
  if (c == "AllFiles")
    return {"Files: The number of all files in your project, including VBX, OCX, FRX and DLL "
            "files."};
  if (c == "Procedures") {
    if (vb_version >= 4)
      return {"Procedures: The number of subs and functions in your project, including "
              "property subs and functions."};
    return {"Procedures: The number of subs and functions in your project."};
  }
  if (c == "VarsAndConsts")
    return {"Vars & consts: The number of variables and constants, excluding any "
            "procedure-level ones."};
  if (c == "LocalVarsAndConsts")
    return {"Local vars & consts: The number of procedure-level variables, constants and "
            "parameters"};
  return {"Var & const references: The number of variable and constant references + "
          "assignments."};
}

}  // namespace quillon

// The variables and constants list (globals by name, or every module-level
// declaration by file) and the report of the variable and constant window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

struct AnalysisTables;
struct Session;
class OutputWriter;

// IdentTable indices put in the order of the identifier sort of the tables:
// by name ignoring case, equal names in the order given.
void SortIdentifiersByName(const AnalysisTables& tables, std::vector<int32_t>* indices);

// The module-level identifiers of one file, sorted by name: variables, then
// constants, one line each with its full declaration text.
void WriteModuleIdentifiers(const Session& session, OutputWriter& out, int32_t file);

// list_type 0: global variables and constants by name; 1: every file's
// module-level declarations.
void VariableListReport(Session& session, OutputWriter& out, int list_type);

// What the variable and constant window shows when its report is asked for.
struct VariableWindowView {
  bool show_constants = true, show_variables = true;
  bool show_global = true, show_module_level = true;
  bool show_live = true, show_dead = true;
  int sort_by = 0;                    // 0 by name, 1 by file
  std::vector<int32_t> identifiers;   // IdentTable indices, in list order
  std::string count_caption;          // caption of the window's count label
};

void VariableWindowReport(Session& session, OutputWriter& out, const VariableWindowView& view);

}  // namespace quillon

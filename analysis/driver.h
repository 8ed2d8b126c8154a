// The analysis driver: the order of the analysis steps over an opened
// project, the run state around them, the procedure list between the passes
// and the start procedure of the liveness step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

struct Session;
class SavedAnalysis;

// Opening a project calls BeginAnalysisState, then ResetAnalysis (when the
// project file is about to be read), Analyze and EndAnalysisState.
void ResetAnalysis(Session& session);
void BeginAnalysisState(Session& session);
// saved: the open saved analysis of the project, or null.
void Analyze(Session& session, SavedAnalysis* saved);
// Also after a Stop or an aborted run.
void EndAnalysisState(Session& session);

// The procedure where the program starts: Form_Load or MDIForm_Load when
// file 1 is a form, else Main of file 1. When file 1 is a module without
// Main, or the project's Startup is "Sub Main", the first Main of any code
// module. 0 when there is none.
int32_t FindStartProcedure(const Session& session);

// One line of the main window's procedure list.
struct ProcedureListLine {
  int32_t proc = 0;  // item data
  std::string text;  // file title, TAB, display name (title only on a file's first line)
};

// The whole list, file by file in table order; within a file its procedures
// (declarations section included) sorted by name ignoring case, the first of
// equal names first.
std::vector<ProcedureListLine> ProcedureListLines(const Session& session);

}  // namespace quillon

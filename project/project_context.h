// What the project readers work on: the platform, the project record, the
// file and control tables and the observer, and nothing of the analysis. A
// Session hands one out; any reader of project tables (a project file, a
// saved analysis) can take one without knowing the driver.
#pragma once

#include "project/analysis_observer.h"
#include "project/project_data.h"

namespace quillon {

struct Platform;

// References into state someone else owns, valid as long as that state
// lives. Readers take it as const&: a const context still writes the tables
// it refers to, and a Session's Context() can be passed straight in.
struct ProjectContext {
  Platform& platform;
  ProjectInfo& project;
  FileTable& files;
  ControlTable& controls;
  AnalysisObserver& observer;
};

}  // namespace quillon

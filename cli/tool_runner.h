// The tools of quillon-report over an analysed project: the constants
// module of one file, and the project's files packed by an external packer.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace quillon {

struct Session;
class StderrUi;
struct ReportCommandLine;

// Writes the constants module of line.constants_module to output (an
// absolute path) dated `date`. An exit status: 0 written, 1 not written,
// 2 the project has no such Basic text file.
int RunConstantsModuleTool(Session& session, StderrUi& ui, const ReportCommandLine& line,
                           const std::string& output, const DateTime& date);

// Packs the files the archive dialog preselects into archive (an absolute
// path; .arj for arj, else ZIP) and waits for the packer. 0 when it
// succeeded, 1 when it could not be started or failed.
int RunArchiveTool(Session& session, StderrUi& ui, const std::string& archive);

}  // namespace quillon

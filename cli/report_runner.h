// The reports of a command line over an analysed project: finding the files
// and procedures the NAMEs stand for, and the options each report takes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cli/report_command_line.h"
#include "report/report_catalogue.h"

namespace quillon {

struct Session;

// The file whose name (without directory) is `name`, ignoring case; 0 with
// *error naming the files that exist.
int32_t FindFileByName(const Session& session, const std::string& name, std::string* error);

// The procedure `name` or `FILE:NAME`; a name found in several files must be
// given with its file. 0 with *error naming the candidates.
int32_t FindProcedureByName(const Session& session, const std::string& name, std::string* error);

// The file or procedure index of each request (0 for reports without NAME);
// false with *error a usage error.
bool ResolveReportTargets(const Session& session, const std::vector<ReportRequest>& reports,
                          std::vector<int32_t>* targets, std::string* error);

// The options of the catalogue's RunReport for one request: its file or
// procedure and the switches of the command line.
ReportOptions OptionsOf(const ReportCommandLine& line, const ReportRequest& request,
                        int32_t target);

}  // namespace quillon

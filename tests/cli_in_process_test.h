// quillon-report run inside the test process: its exit status and what it
// wrote, with the settings and the "Windows directory" in a folder of the
// test's own and the signature date fixed (1996-05-17).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/report_main.h"

namespace quillon {

struct RunResult {
  int status = -1;
  std::string out, err;
};

inline RunResult RunInProcess(const std::vector<std::string>& args, const std::string& current_dir,
                              const std::string& temp_dir) {
  ReportProcessContext context;
  context.env.program_dir = QUILLON_BINARY_DIR;
  context.env.current_dir = current_dir;
  context.env.settings_file = temp_dir + "/QUILLON.INI";
  context.env.windows_dir = temp_dir + "/windows";
  context.env.system_dir = temp_dir + "/windows/system";
  context.source_date_epoch = "832291200";
  std::ostringstream out, err;
  RunResult run;
  run.status = ReportMain(args, out, err, context);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace quillon

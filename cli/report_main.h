// The whole quillon-report program as a function, so tests can run it in
// process with their own streams and environment.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quillon {

struct ReportProcessContext {
  Environment env;
  std::optional<std::string> source_date_epoch;  // $SOURCE_DATE_EPOCH
  bool stderr_is_terminal = false;
  // The process ends when ReportMain returns: the analysis's tables are
  // then left to the system, which takes back their memory at once, rather
  // than freed record by record.
  bool exits_after = false;
};

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

// args without the program name; `out` receives the report bytes.
int ReportMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ReportProcessContext& context);

}  // namespace quillon

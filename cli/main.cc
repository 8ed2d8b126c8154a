// quillon-report: the reports of Quillon from a shell or a CI job.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/report_main.h"
#include "platform/environment.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  quillon::ReportProcessContext context;
  context.env = quillon::ProcessEnvironment(argv[0]);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) context.source_date_epoch = epoch;
  context.stderr_is_terminal = isatty(STDERR_FILENO) == 1;
  std::ios::sync_with_stdio(false);
  return quillon::ReportMain(args, std::cout, std::cerr, context);
}

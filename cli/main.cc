// quillon-report: the reports of Quillon from a shell or a CI job.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/report_main.h"
#include "platform/console.h"
#include "platform/environment.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args = quillon::CommandLineArguments(argc, argv);
    quillon::ReportProcessContext context;
    context.env = quillon::ProcessEnvironment(argv[0]);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) context.source_date_epoch = epoch;
    context.stderr_is_terminal = quillon::StandardErrorIsTerminal();
    context.exits_after = true;
    quillon::UseBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    return quillon::ReportMain(args, std::cout, std::cerr, context);
  } catch (const std::bad_alloc&) {
    // Not even the command line fits; stdio needs no allocation for this.
    std::fputs("quillon-report: Out of memory\n", stderr);
    return quillon::kExitUnreadable;
  }
}

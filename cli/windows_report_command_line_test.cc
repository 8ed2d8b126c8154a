/*
 * Checks how the command line parser treats an --output value that ends in a separator: it is
 * refused as a directory, with the value quoted back as typed.
 */
#include <gtest/gtest.h>

#include "cli/report_command_line.h"

namespace quillon {
namespace {

// On Windows "\" ends a directory's name as "/" does.
TEST(WindowsReportCommandLineTest, OutputEndingInABackslashNamesADirectory) {
  for (const char* output : {"C:\\out\\", "\\\\server\\share\\out\\", "out/"}) {
    ParsedCommandLine parsed =
        ParseReportCommandLine({std::string("--output=") + output, "C:\\VB\\APP.VBP"});
    EXPECT_EQ(parsed.error, std::string("--output names a directory: ") + output);
  }
  // Backslashes inside the path are fine; only one at the end makes it a directory.
  EXPECT_EQ(ParseReportCommandLine({"--output=C:\\out\\r.txt", "C:\\VB\\APP.VBP"}).error, "");
}

}  // namespace
}  // namespace quillon

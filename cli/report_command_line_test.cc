/*
 * Feeds argument lists to ParseReportCommandLine and checks either the fields it fills or the
 * exact usage error it returns. The parser only looks at the strings, so the project names used
 * here need not exist as files.
 */
#include "cli/report_command_line.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Each block parses a fresh command line into the same p, which replaces all earlier results.
TEST(ReportCommandLine, ReportsOptionsAndDefaults) {
  ParsedCommandLine p = ParseReportCommandLine({"INVENTRY.VBP"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.line.project, "INVENTRY.VBP");
  // ASSERT rather than EXPECT, since the next line indexes the list and must not run when it is
  // empty.
  ASSERT_EQ(p.line.reports.size(), 1u);
  EXPECT_EQ(p.line.reports[0].kind, ReportKind::kProblemReport);
  EXPECT_EQ(p.line.format, OutputFormat::kText);

  // Options stand before, between and after the words here, and the reports must still come out in
  // the order typed.
  p = ParseReportCommandLine({"--format=rtf", "p.mak", "summary", "--word", "--quiet",
                              "procedure-details:util.bas:Init", "call-tree-file:Form1.frm",
                              "--output=out.rtf", "--unused", "--no-comments", "--by-file"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.line.format, OutputFormat::kRtf);
  EXPECT_TRUE(p.line.word && p.line.quiet && p.line.unused && p.line.no_comments && p.line.by_file);
  EXPECT_FALSE(p.line.used);
  EXPECT_EQ(p.line.output, "out.rtf");
  ASSERT_EQ(p.line.reports.size(), 3u);
  EXPECT_EQ(p.line.reports[0].kind, ReportKind::kProjectSummary);
  EXPECT_EQ(p.line.reports[1].kind, ReportKind::kProcedureDetails);
  // The name keeps its own colon; only the first one ends the report word.
  EXPECT_EQ(p.line.reports[1].name, "util.bas:Init");
  EXPECT_EQ(p.line.reports[2].kind, ReportKind::kCallTreeFile);
  EXPECT_EQ(p.line.reports[2].name, "Form1.frm");

  // After "--" a word that looks like an option is the project.
  p = ParseReportCommandLine({"--", "-odd.vbp", "dll"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.line.project, "-odd.vbp");

  // Saving the analysis asks for no report unless one is named.
  p = ParseReportCommandLine({"--save-analysis=p.anl", "p.vbp"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.line.save_analysis, "p.anl");
  // The default "problems" must not be added in this case.
  EXPECT_TRUE(p.line.reports.empty());
  p = ParseReportCommandLine({"p.vbp", "dll", "--save-analysis=p.anl"});
  ASSERT_TRUE(p.ok) << p.error;
  ASSERT_EQ(p.line.reports.size(), 1u);
  EXPECT_EQ(p.line.reports[0].kind, ReportKind::kDllReport);

  p = ParseReportCommandLine({"--help"});
  EXPECT_TRUE(p.ok && p.line.help);
}

// Each case breaks one rule and compares the full message, so rewording an error in the parser
// means changing it here as well. The last case gets through option and word parsing and fails
// only in the check of the output.
TEST(ReportCommandLine, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "no project given"},
      {{"--quiet"}, "no project given"},
      {{"p.vbp", "sumary"}, "unknown report: sumary"},
      {{"p.vbp", "file-details"}, "report file-details needs a name: file-details:NAME"},
      {{"p.vbp", "file-details:"}, "report file-details needs a name: file-details:NAME"},
      {{"p.vbp", "summary:x"}, "report summary takes no name: summary:x"},
      {{"--format=pdf", "p.vbp"}, "unknown format: pdf (text, rtf, write, sarif or html)"},
      {{"--format", "p.vbp"}, "option --format needs a value: --format=..."},
      {{"--output=", "p.vbp"}, "option --output needs a value: --output=..."},
      {{"--quiet=yes", "p.vbp"}, "option --quiet takes no value"},
      {{"--frobnicate", "p.vbp"}, "unknown option: --frobnicate"},
      {{"--format=write", "p.vbp"}, "--format=write needs --output=PATH"},
  };
  for (const auto& c : cases) {
    ParsedCommandLine p = ParseReportCommandLine(c.args);
    // The expected message is printed as a label, to tell which row of the table was wrongly
    // accepted.
    EXPECT_FALSE(p.ok) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

}  // namespace
}  // namespace quillon

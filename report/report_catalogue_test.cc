// Every report kind through the one dispatch both faces call.
#include "report/report_catalogue.h"

#include <gtest/gtest.h>

#include "report/report_fixture_test.h"

namespace quillon {
namespace {

class ReportCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = fx_.AddFile("/P/MAIN.BAS");
    other_ = fx_.AddFile("/P/OTHER.BAS");
    fx_.AddProc(main_, "");
    used_ = fx_.AddProc(main_, "Used");
    unused_ = fx_.AddProc(main_, "Unused", false);
    fx_.AddProc(other_, "");
    fx_.Proc(used_).Callees = {unused_};
    fx_.AddIdent(main_, "gCount", true);
  }
  ReportFixture fx_;
  int32_t main_ = 0, other_ = 0, used_ = 0, unused_ = 0;
};

TEST_F(ReportCatalogueTest, EachKindWritesItsReportWithItsOptions) {
  ReportOptions file;
  file.file = main_;
  ReportOptions proc;
  proc.proc = used_;
  ReportOptions list_order;
  list_order.file_order = {other_, main_};
  ReportOptions by_file;
  by_file.variable_list_type = 1;
  ReportOptions unused_only;
  unused_only.procedure_list.used = false;
  const struct {
    ReportKind kind;
    ReportOptions options;
    const char* shows;
    const char* leaves_out;
  } cases[] = {
      {ReportKind::kFileDetails, file, "/P/MAIN.BAS\n", "/P/OTHER.BAS"},
      {ReportKind::kProcedureDetails, proc, "Calls:\n- Unused", "Called by:"},
      {ReportKind::kCallTreeAll, {}, "Call tree\n", "Procedure: "},
      {ReportKind::kCallTreeFile, file, "File: ", "Procedure: "},
      {ReportKind::kCallTreeProcedure, proc, "Procedure: Used\n", "File: "},
      {ReportKind::kFileList, list_order, "/P/OTHER.BAS\n/P/MAIN.BAS\n", "Procedure list"},
      {ReportKind::kProcedureList, unused_only, "Procedure list\n", "Sub Used"},
      {ReportKind::kVariableList, {}, "Global variables and constants\n", "FILE: "},
      {ReportKind::kVariableList, by_file, "FILE: MAIN.BAS", "Global variables:"},
      {ReportKind::kNeedlessGlobals, {}, "Needless globals\n", "Call tree"},
      {ReportKind::kDllReport, {}, "DLL report\n", "Call tree"},
      {ReportKind::kProblemReport, {}, "Problem report\n", "Call tree"},
      {ReportKind::kProjectSummary, {}, "Project summary\n", "Call tree"},
  };
  for (const auto& c : cases) {
    fx_.ClearText();
    EXPECT_TRUE(RunReport(fx_.session(), fx_.writer(), c.kind, c.options));
    const std::string text = fx_.Text();
    EXPECT_NE(text.find(c.shows), std::string::npos) << c.shows << " in\n" << text;
    EXPECT_EQ(text.find(c.leaves_out), std::string::npos) << c.leaves_out << " in\n" << text;
    EXPECT_FALSE(fx_.ui().hourglass) << c.shows;
  }
}

TEST_F(ReportCatalogueTest, ReportsAboutOneFileOrProcedureRefuseWithoutIt) {
  for (ReportKind kind : {ReportKind::kCallTreeFile, ReportKind::kCallTreeProcedure}) {
    fx_.ClearText();
    EXPECT_FALSE(RunReport(fx_.session(), fx_.writer(), kind, ReportOptions{}));
    EXPECT_EQ(fx_.Text(), "");
  }
  EXPECT_EQ(fx_.ui().beeps, 2);

  // Before the analysis ended the call tree only says so.
  fx_.session().run.AnalysisPhase = 1;
  ReportOptions file;
  file.file = main_;
  EXPECT_FALSE(RunReport(fx_.session(), fx_.writer(), ReportKind::kCallTreeFile, file));
  ASSERT_EQ(fx_.ui().messages.size(), 1u);
  EXPECT_FALSE(fx_.ui().hourglass);
}

}  // namespace
}  // namespace quillon

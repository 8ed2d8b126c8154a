// The outline report: visible items only, markers and indentation.
#include "report/outline_report.h"

#include <gtest/gtest.h>

#include "report/report_fixture_test.h"

namespace quillon {
namespace {

TEST(OutlineReport, VisibleItemsWithTheirMarkers) {
  ReportFixture fx;
  const std::vector<OutlineItem> items = {
      {"Project", 0, true, false, true},   // a collapsed root is not marked
      {"MAIN.FRM", 1, true, true, true},   // open
      {"Form_Load", 2, true, false, true}, // closed
      {"Hidden", 3, false, false, false},  // below a closed item
      {"Helper", 2, false, false, true},   // a leaf
  };
  OutlineReport(fx.session(), fx.writer(), "Call tree - Files", items);
  EXPECT_EQ(fx.Text(), std::string(60, '-') + "\nProject: DEMO.MAK\tCall tree - Files\n\n\n"
                           "  Project\n  - MAIN.FRM\n    + Form_Load\n      Helper\n\n\n" +
                           fx.writer().SignatureLine() + "\n");
}

}  // namespace
}  // namespace quillon

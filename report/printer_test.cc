#include "report/printer.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// The printer font dialog opens on an installed family: the font itself,
// the one drawing it, or the nearest kind.
TEST(PrinterFontStandInTest, PicksAListedFamily) {
  const std::vector<std::string> linux_fonts = {"DejaVu Sans Mono", "Monospace",
                                                "Nimbus Mono PS [urw]", "Noto Mono"};
  const struct {
    const char* wanted;
    const char* drawn_by;
    std::vector<std::string> listed;
    const char* expected;
  } cases[] = {
      {"Courier New", "", {"Arial", "Courier New", "Lucida Console"}, "Courier New"},
      {"courier new ", "", {"Courier New [Monotype]"}, "Courier New [Monotype]"},
      {"Courier New", "Noto Mono", linux_fonts, "Noto Mono"},
      // Drawn by a family the dialog does not list: the nearest kind.
      {"Courier New", "Noto Sans Mono", linux_fonts, "Nimbus Mono PS [urw]"},
      {"Nimbus Mono PS", "", linux_fonts, "Nimbus Mono PS [urw]"},
      {"Courier New", "", {"Fixedsys", "Liberation Mono", "Nimbus Mono PS"}, "Liberation Mono"},
      {"Courier New", "", {"Fixedsys", "Terminal"}, "Fixedsys"},
      {"Courier New", "", {}, "Courier New"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrinterFontStandIn(c.wanted, c.drawn_by, c.listed), c.expected)
        << c.wanted << " / " << c.drawn_by;
  }
}

}  // namespace
}  // namespace quillon

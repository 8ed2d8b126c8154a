// The token walker must give exactly the words of the line scanner's
// NextIdentifier, and its rest must be the scanner's ScanLine after each.
#include "analysis/token_walker.h"

#include <gtest/gtest.h>

#include "analysis/line_scanner.h"

namespace quillon {
namespace {

TEST(TokenWalker, AgreesWithNextIdentifier) {
  // The doubled quotes in the third line read as three adjacent literals, so neither say, hi nor
  // now comes out as a word.
  const char* lines[] = {
      "x% = 5",
      "me!text1.text = \"a b\" & y",
      "s = \"say \"\"hi\"\" now\" & t",
      "[my table].field = 1",
      "dim a ' b",
      "x = 1.5 + &hff",
      "if a(f(1)).b = 2 then c",
      "msg = \"unclosed",
      "q = [open",
      "\xc4nderung = \xe9t\xe9_2 + z",
      "",
      "   ",
  };
  for (const char* line : lines) {
    std::string scan = line;
    TokenWalker walker(line);
    // The bound ends the test even if the words never run out.
    for (int guard = 0; guard < 50; ++guard) {
      const std::string expected = NextIdentifier(scan);
      EXPECT_EQ(std::string(walker.Next()), expected) << line;
      EXPECT_EQ(std::string(walker.Rest()), scan) << line;
      // Leaving only after both comparisons also checks that the rest is emptied.
      if (expected.empty()) break;
    }
  }
}

TEST(TokenWalker, PeekGapAndSkip) {
  TokenWalker w("select case (a, \"b,c\") .x");
  EXPECT_EQ(w.Next(), "select");
  EXPECT_EQ(w.Peek(), "case");
  // Peek leaves the position at 6, just after select.
  EXPECT_EQ(w.Rest(), " case (a, \"b,c\") .x");
  EXPECT_EQ(w.Next(), "case");
  EXPECT_EQ(w.Next(), "a");
  EXPECT_EQ(w.Gap(), " (");
  EXPECT_EQ(w.Next(), ".x");
  // The gap runs from the end of a at 14 up to the period at 23.
  EXPECT_EQ(w.Gap(), ", \"b,c\") ");
  EXPECT_EQ(w.TokenBegin(), 23u);
  EXPECT_EQ(w.Next(), "");
  TokenWalker q("frm.caption");
  EXPECT_EQ(q.Next(), "frm");
  // A period can start an identifier, so without the skip Next would return .caption.
  q.Skip(1);
  EXPECT_EQ(q.Next(), "caption");
}

}  // namespace
}  // namespace quillon

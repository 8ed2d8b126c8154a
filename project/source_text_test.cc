/*
 * Checks the text rules on short literals, chosen where a rule could go wrong: the eight-byte
 * steps over an indentation, a second "=", a lone quote and text after a number. The functions
 * keep no state, so the cases do not depend on each other.
 */
#include "project/source_text.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(SourceTextTest, NormalizeLine) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"  Dim x  ", "Dim x"}, {"\t\t  Sub A", "Sub A"}, {" \t \tx\t", "x\t"},
               {"", ""},             {"   ", ""},           {"\t", ""},
               // Indentations across eight-byte steps, and bytes that only look blank.
               {"       x", "x"},       {"        x  y", "x  y"}, {"         x", "x"},
               {"                 ", ""}, {"            \t         End Sub", "End Sub"},
               {"        \xA0x", "\xA0x"}, {"          \x01x", "\x01x"}};
  for (const Case& c : cases) EXPECT_EQ(NormalizeLine(c.in), c.out) << c.in;
}

TEST(SourceTextTest, PrefixAssignmentQuotes) {
  EXPECT_TRUE(StartsWith("public sub ", "PUBLIC Sub Main"));
  EXPECT_TRUE(StartsWith("end", "End"));
  EXPECT_FALSE(StartsWith("end sub", "End"));
  // The capitals in the text match the small prefix, and the text may go on after it.
  EXPECT_TRUE(StartsWith("\xe9t", "\xc9T\xc9"));  // code page 1252 letters fold

  std::string_view name, value;
  SplitAssignment("  Caption = \"a=b\" ", &name, &value);
  EXPECT_EQ(name, "Caption");
  EXPECT_EQ(value, "\"a=b\"");
  // name and value still hold the last result, so this also shows that value is emptied.
  SplitAssignment("NoValue", &name, &value);
  EXPECT_EQ(name, "NoValue");
  EXPECT_EQ(value, "");

  EXPECT_EQ(StripQuotes("\"Form1\""), "Form1");
  EXPECT_EQ(StripQuotes("\"\""), "");
  // One character cannot be a pair of quotes.
  EXPECT_EQ(StripQuotes("\""), "\"");
  EXPECT_EQ(StripQuotes("\"open"), "\"open");
}

TEST(SourceTextTest, Numbers) {
  // Reading stops at the first character that is no digit, here the blank before the remark.
  EXPECT_EQ(ValNumber(" -1  'True"), -1);
  EXPECT_EQ(ValNumber("0   'False"), 0);
  EXPECT_EQ(ValNumber("12ab"), 12);
  EXPECT_EQ(ValNumber("&H1F"), 31);
  EXPECT_EQ(ValNumber("x"), 0);
  EXPECT_EQ(HexNumber("0A3C"), 0xA3C);
  EXPECT_EQ(HexNumber("FFFF"), 0xFFFF);  // offsets are never negative
  EXPECT_EQ(HexNumber(""), 0);
}

}  // namespace
}  // namespace quillon

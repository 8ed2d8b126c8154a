/*
 * Checks case folding, case-blind comparison and both conversions on literal bytes.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(CodepageTest, FoldsLettersOfTheCodePage) {
  // The literals are split because a hex escape would otherwise take the following "d" or "D" as
  // another digit.
  EXPECT_EQ(ToUpper1252("m\xF3" "dulo1.bas"), "M\xD3" "DULO1.BAS");
  EXPECT_EQ(ToLower1252("\xC4\xD6\xC5\x8A\x9F"), "\xE4\xF6\xE5\x9A\xFF");
  EXPECT_EQ(ToUpper1252("\xD7\xF7\xDF"), "\xD7\xF7\xDF");  // signs and sharp s stay
  EXPECT_TRUE(EqualsNoCaseTrimmed("Form1   ", "FORM1"));
  EXPECT_FALSE(EqualsNoCase("Form1 ", "FORM1"));
  EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
  EXPECT_LT(CompareNoCase("ab", "AB_"), 0);
}

TEST(CodepageTest, ConvertsToAndFromUtf8) {
  EXPECT_EQ(Utf8From1252("\xE4\x80"), "\xC3\xA4\xE2\x82\xAC");
  EXPECT_EQ(Utf8To1252("\xC3\xA4\xE2\x82\xAC"), "\xE4\x80");
  // 0xE4 announces three bytes but two remain, so decoding fails and the byte is copied.
  EXPECT_EQ(Utf8To1252("\xE4x"), "\xE4x");  // stray code page bytes are kept
  EXPECT_TRUE(IsValidUtf8("M\xC3\x93" "DULO"));
  EXPECT_FALSE(IsValidUtf8("M\xD3" "DULO"));
}

}  // namespace
}  // namespace quillon

// Tests of the Like matcher: each wildcard, lists and ranges, and the
// patterns Visual Basic refuses.
#include "browse/like_pattern.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Rows worth tracing are "[a-]", where a range needs a character after the hyphen, so the hyphen
// stands for itself, and "*a*ab" on "aaab": the second "*" first takes nothing, "b" then fails at
// index 2, and the star takes one "a" so that "ab" fits the end.
TEST(LikePatternTest, WildcardsListsAndRanges) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"", "*", true},
      {"", "", true},
      {"a", "", false},
      {"form_load", "form*", true},
      {"form_load", "*load", true},
      {"form_load", "*_*", true},
      {"form_load", "*x*", false},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"item2", "item#", true},
      {"itemx", "item#", false},
      {"cat", "[bc]at", true},
      {"rat", "[bc]at", false},
      {"rat", "[!bc]at", true},
      {"m", "[a-z]", true},
      {"5", "[a-z]", false},
      {"-", "[a-]", true},
      {"*x", "[*]x", true},
      {"ax", "[*]x", false},
      {"a?", "a[?]", true},
      {"ab", "a[]b", true},
      {"aaab", "*a*ab", true},
      {"abab", "*ab*ab*", true},
      {"(declarations)", "(decl*", true},
      {"\xe4pfel", "\xe4*", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesLike(c.text, c.pattern), c.matches) << c.text << " Like " << c.pattern;
  }
}

TEST(LikePatternTest, PatternsVisualBasicRefusesMatchNothing) {
  // Every pattern must fail, even "*[b", whose leading star alone would match the text.
  for (const char* pattern : {"[abc", "a[", "[z-a]*", "*[b"}) {
    EXPECT_FALSE(MatchesLike("abc", pattern)) << pattern;
  }
}

TEST(LikePatternTest, LongTextsMatchWithoutBlowingUp) {
  // Only the newest star is ever retried, so the failing search takes about 20000 retries instead
  // of trying combinations of all six stars.
  const std::string text(20000, 'a');
  EXPECT_FALSE(MatchesLike(text, "*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesLike(text + "b", "*a*a*a*a*a*b"));
}

}  // namespace
}  // namespace quillon

// Which declarations of #If blocks are alternatives of an earlier branch's.
#include "analysis/conditional_branches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

using K = ConditionalBranches::Kind;

// Lines of a file: a directive, or "name" declared as a module name
// ("!name" when that declaration must be refused).
TEST(ConditionalBranches, AlternativesAcrossBranchesOnly) {
  // The lines run top to bottom through one tracker; in "unclosed" the second #else moves "a" to
  // the earlier names, so the next "a" is refused.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  } cases[] = {
      {"outside blocks", {"a", "a", "#end if", "a"}},
      {"one branch", {"#if x then", "a", "a", "#end if", "a"}},
      {"else", {"#if x then", "a", "#else", "!a", "b", "#end if", "a", "b"}},
      {"elseif chain", {"#if x then", "a", "#elseif y then", "!A", "b", "#else ' z", "!a", "!b"}},
      {"nested", {"#if x", "#if y", "a", "#else", "!a", "#endif", "#else", "!a", "#end if"}},
      {"inner block after else", {"#if x", "a", "#else", "#if y", "!a", "#end if", "#end if"}},
      {"next block is new", {"#if x", "a", "#end if", "#if y", "a", "#else", "!a", "#end if"}},
      {"not directives", {"#if x", "a", "#const y = 1", "#elsewhere", "a", "#end if"}},
      {"unclosed", {"#if x", "#else", "a", "#else", "!a"}},
  };
  for (const Case& c : cases) {
    // Each case needs its own tracker, as "unclosed" ends with its block still open.
    ConditionalBranches b;
    b.Reset();
    int refused = 0;
    for (const std::string& line : c.lines) {
      if (line[0] == '#') {
        // "#elsewhere" begins with "#else", but a keyword must end at a blank, tab, apostrophe or
        // line end, so the branch stays the same.
        const bool directive = line.rfind("#const", 0) != 0 && line.rfind("#elsewhere", 0) != 0;
        EXPECT_EQ(b.Directive(line), directive) << c.what << ": " << line;
        continue;
      }
      const bool refuse = line[0] == '!';
      // A bool adds 0 or 1, giving the total that Refused() must match.
      refused += refuse;
      EXPECT_EQ(b.Admit(K::kModuleName, 0, refuse ? line.substr(1) : line), !refuse)
          << c.what << ": " << line;
    }
    EXPECT_EQ(b.Refused(), refused) << c.what;
  }
}

TEST(ConditionalBranches, KindsAndScopesDoNotClash) {
  ConditionalBranches b;
  b.Directive("#if win32 then");
  EXPECT_TRUE(b.Admit(K::kPropertyGet, 0, "Value"));
  EXPECT_TRUE(b.Admit(K::kLocal, 7, "n"));
  // Names from the first branch can refuse others only once this line has closed it.
  b.Directive("#else");
  EXPECT_TRUE(b.Admit(K::kPropertyLet, 0, "Value"));
  // Case and trailing blanks are dropped from the key, so "value " meets the earlier "Value".
  EXPECT_FALSE(b.Admit(K::kPropertyGet, 0, "value "));
  EXPECT_TRUE(b.Admit(K::kLocal, 8, "n"));  // another procedure's
  EXPECT_FALSE(b.Admit(K::kLocal, 7, "N"));
  // Drops the open block and the two refusals counted above.
  b.Reset();
  EXPECT_TRUE(b.Admit(K::kLocal, 7, "n"));
  EXPECT_EQ(b.Refused(), 0);
}

}  // namespace
}  // namespace quillon

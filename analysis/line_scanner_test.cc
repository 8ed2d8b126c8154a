// Tables of lines with the words, tokens and comment cuts the scanner gives.
#include "analysis/line_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

// Checks the line scanner against tables of source lines and the results expected of them. Two
// helpers call the scanner until it returns an empty string, collect what it gave, and check that
// the input was used up. The table tests compare those lists or single results row by row, and
// print the row's input on a mismatch. Further tests cover the text left behind by calls that
// consume their argument, and one very long line.
std::vector<std::string> AllIdentifiers(std::string text) {
  std::vector<std::string> out;
  for (std::string w = NextIdentifier(text); !w.empty(); w = NextIdentifier(text)) out.push_back(w);
  EXPECT_TRUE(text.empty());
  return out;
}

std::vector<std::string> AllTokens(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  for (std::string t = NextTokenAt(text, pos); !t.empty(); t = NextTokenAt(text, pos)) {
    out.push_back(t);
  }
  // The position must reach the end even where a comment stopped the scan, as in "x ' comment, (".
  EXPECT_EQ(pos, text.size());
  return out;
}

using Words = std::vector<std::string>;

// A doubled quote needs no rule of its own here: it closes one literal and opens the next, so "hi
// there" is still passed over. In "1.5" the digit cannot start a word but the period can, which
// gives ".5".
TEST(NextIdentifierTest, Table) {
  struct Case {
    std::string line;
    Words words;
  } cases[] = {
      {"x% = 5", {"x"}},
      {"Me!Text1.Text", {"Me", "Text1", ".Text"}},
      {"y = 1.5", {"y", ".5"}},
      {"y = &HFF", {"y", "HFF"}},
      {"x = \"two words\" & y", {"x", "y"}},
      {"x = \"say \"\"hi there\"\"\" & y", {"x", "y"}},
      {"[My Table].Field", {".Field"}},
      {"Dim a ' b", {"Dim", "a"}},
      {"frm.Caption = s$", {"frm", ".Caption", "s"}},
      {"x = \"never closed y", {"x"}},
      {"a = [open bracket", {"a"}},
      {"\xC9t\xE9_1 = \xE0", {"\xC9t\xE9_1", "\xE0"}},  // code page 1252 letters
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllIdentifiers(c.line), c.words) << c.line;
}

TEST(NextIdentifierTest, RestStartsWithTheEndingCharacter) {
  std::string text = "x% = 5";
  EXPECT_EQ(NextIdentifier(text), "x");
  EXPECT_EQ(text, "% = 5");
  // Neither "%", "=" nor "5" can start an identifier, so the second call finds nothing and empties
  // the text.
  EXPECT_EQ(NextIdentifier(text), "");
  EXPECT_EQ(text, "");
}

// An equals sign is a token only where a token starts: "Q = " yields "=", while "a=1" stays whole
// because "=" does not end a word. Type characters between tokens are skipped, so "F&" gives "F".
TEST(NextTokenTest, Table) {
  struct Case {
    std::string line;
    Words tokens;
  } cases[] = {
      {"Declare Function F& Lib \"user.dll\" (ByVal x%)",
       {"Declare", "Function", "F", "Lib", "\"user.dll\"", "(", "ByVal", "x", ")"}},
      {"Const Q = \"a\"\"b\", B = 2", {"Const", "Q", "=", "\"a\"b\"", ",", "B", "=", "2"}},
      {"a=1, b", {"a=1", ",", "b"}},
      {"x ' comment, (", {"x"}},
      {"s = \"open", {"s", "=", "\"open"}},
      {"  !@$%&#  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllTokens(c.line), c.tokens) << c.line;
}

// Comment openers inside a closed literal do not count, and an unclosed literal keeps the rest of
// the line. The rem after "x" stays because neither the line start nor a colon precedes it.
TEST(StripCommentTest, Table) {
  struct Case {
    std::string line, stripped;
  } cases[] = {
      {"x = 1 ' set x", "x = 1 "},
      {"s = \"it's\"", "s = \"it's\""},
      {"s = \"a'\" & \"b'\" ' note", "s = \"a'\" & \"b'\" "},
      {"s = \"open ' quote", "s = \"open ' quote"},
      {"Rem don't", "Rem don"},
      {"Rem whole line", ""},
      {"  REM indented", "  "},
      {"rem", ""},
      {"x = 1: Rem the rest", "x = 1: "},
      {"x = 1 :rem the rest", "x = 1 :"},
      // Rem only opens a comment as a statement of its own.
      {"Dim Theorem As Long", "Dim Theorem As Long"},
      {"Const MAX_REM = 5", "Const MAX_REM = 5"},
      {"Lorem ipsum", "Lorem ipsum"},
      {"x = Remainder(1)", "x = Remainder(1)"},
      {"s = \"a: rem b\"", "s = \"a: rem b\""},
      {"s = \"x\" rem y", "s = \"x\" rem y"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripComment(c.line), c.stripped) << c.line;
}

TEST(StripCommentTest, ManyLiteralsOnALongLine) {
  std::string line;
  // Six characters a turn make a line of 120,000, with every literal standing before the comment,
  // so the scan has to step over all 20,000.
  for (int i = 0; i < 20000; ++i) line += "\"a\" & ";
  EXPECT_EQ(StripComment(line + "' c"), line);
}

TEST(IsAssignedHereTest, Table) {
  // scan_line is what follows the first word of the statement.
  struct Case {
    // With prefix set, rest is read as if a period stood before it, so "Prop=1" is treated like
    // ".Prop=1".
    std::string rest;
    bool at_start, prefix, assigned;
  } cases[] = {
      {"(i) = 1", true, false, true},          // a(i) = 1
      {".Prop = 2", true, false, true},        // obj.Prop = 2
      {".Prop(1) = 2", true, false, true},     // obj.Prop(1) = 2
      {" = 3", true, false, true},             // x = 3
      {".Method 1", true, false, false},       // obj.Method 1
      {" x(1)", true, false, false},           // Call x(1)
      {"(f(1)) = 2", true, false, false},      // a(f(1)) = 2
      {" = 3", false, false, false},           // not at statement start
      {"(1", true, false, false},
      {"", true, false, false},
      {" = 1", true, true, true},              // .Caption = 1 inside With
      {"Prop=1", true, true, true},
      {"", true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAssignedHere(c.rest, c.at_start, c.prefix), c.assigned)
        << "'" << c.rest << "' " << c.at_start << c.prefix;
  }
}

TEST(CutHelpersTest, NthIdentifierCutAtCutParenthesized) {
  EXPECT_EQ(NthIdentifier("Public Sub Form_Load ()", 3), "Form_Load");
  EXPECT_EQ(NthIdentifier("Sub Main", 3), "");

  std::string text = "a, b";
  // The delimiter itself is dropped, but the blank after it stays with the rest.
  EXPECT_EQ(CutAt(text, ","), "a");
  EXPECT_EQ(text, " b");
  EXPECT_EQ(CutAt(text, ","), " b");
  EXPECT_EQ(text, "");

  std::string_view item = "x(1 To f(2), 3) As Long";
  // Depth rises to 2 at "f(" and returns to 0 only at the last parenthesis, so the inner one does
  // not end the group.
  EXPECT_EQ(CutParenthesized(item), "(1 To f(2), 3)");
  EXPECT_EQ(item, " As Long");
  item = "x(1 To 2";
  EXPECT_EQ(CutParenthesized(item), "");
  // A group that never closes leaves the view unmoved.
  EXPECT_EQ(item, "x(1 To 2");
}

}  // namespace
}  // namespace quillon

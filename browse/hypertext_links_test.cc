// The link builder on testdata/hypertext: each procedure's links as
// "line:column token kind target [u] [s]", the target named.
#include "browse/hypertext_links.h"

#include <gtest/gtest.h>

#include "analysis/refs_test_project.h"

namespace quillon {
namespace {

using Lines = std::vector<std::string>;

struct HyperProject : RefsProject {
  HypertextOptions options;
  HyperProject() {
    Load(*this, "hypertext", "HYPER.VBP");
    SetHypertextDefaults(options.elements);
    for (HypertextElement& e : options.elements) {
      e.Color = e.DefaultColor;
      e.Underline = e.DefaultUnderline;
    }
  }
  // The target as a name: procedure, identifier, local or module.
  std::string TargetName(const HyperLink& l) {
    switch (l.kind) {
      case LinkKind::kModuleCall:
      case LinkKind::kCrossFileCall:
      case LinkKind::kDllCall:
        return std::string(TrimRight(T().Procs[l.target].Name)) + "@" +
               session.files[T().Procs[l.target].FileIndex].ModuleName;
      case LinkKind::kPublicIdent:
      case LinkKind::kModuleIdent:
        return std::string(TrimRight(T().IdentTable[l.target].Name));
      case LinkKind::kLocalIdent:
        return "local " + std::string(TrimRight(T().LocalTable[l.target].Name));
      case LinkKind::kModuleName:
        return "file " + session.files[l.target].ModuleName;
      case LinkKind::kDeclaredHere:
        return l.declared_kind == 1 ? std::string(TrimRight(T().Procs[l.target].Name)) + "()"
                                    : std::string(TrimRight(T().IdentTable[l.target].Name));
      case LinkKind::kHighlighted:
        return std::to_string(l.target);
      case LinkKind::kNone:
        break;
    }
    return "?";
  }
  Lines Links(const LinkBuild& b) {
    Lines out;
    for (const HyperLink& l : b.links) {
      std::string s = std::to_string(l.line) + ":" + std::to_string(l.column) + " " + l.token +
                      " " + std::to_string(static_cast<int>(l.kind)) + " " + TargetName(l) +
                      " c" + std::to_string(l.color);
      if (l.underline) s += " u";
      if (l.strike_out) s += " s";
      EXPECT_EQ(l.length, static_cast<int32_t>(l.token.size()));
      out.push_back(s);
    }
    return out;
  }
  Lines Links(std::string_view proc, std::string_view module, std::string_view highlight = "") {
    return Links(BuildLinks(session, Proc(proc, File(module)), highlight, options));
  }
};

// Every row of the link-kind table inside procedures: calls of the same
// file, of another file and of a library, module names, public,
// module-level and local identifiers; TABs as eight columns; members after
// a qualifier and inside With blocks start after their period; the
// procedure's own name (header, assignment, recursion) is no link.
TEST(HypertextLinks, ProceduresLinkByKind) {
  HyperProject p;
  EXPECT_EQ(p.Links("Main", "ModA"), (Lines{
                                         "2:13 n 6 local n c3",
                                         "3:13 unused 6 local unused c3 s",
                                         "4:9 n 6 local n c3",
                                         "4:13 GetTickCount 3 GetTickCount@ c12 u",
                                         "5:9 gCount 4 gCount c5 u",
                                         "5:18 n 6 local n c3",
                                         "5:22 Helper 1 Helper@ModA c2 u",
                                         "5:29 n 6 local n c3",
                                         "6:9 mName 5 mName c2 u",
                                         "7:9 Tally 2 Tally@ModB c5 u",
                                         "8:9 ModB 8 file ModB c6",
                                         "8:14 Tally 2 Tally@ModB c5 u",
                                     }));
  EXPECT_EQ(p.Links("Helper", "ModA"), (Lines{
                                           "1:25 k 6 local k c3",
                                           "2:14 k 6 local k c3",
                                           "3:8 k 6 local k c3",
                                           "3:35 k 6 local k c3",
                                           "4:12 mName 5 mName c2 u",
                                       }));
  EXPECT_EQ(p.Links("Tally", "ModB"), (Lines{
                                          "2:9 c 6 local c c3",
                                          "2:18 Counter 8 file Counter c6",
                                          "3:5 gCount 4 gCount c5 u",
                                          "3:14 gCount 4 gCount c5 u",
                                          "4:10 c 6 local c c3",
                                          "5:10 Bump 2 Bump@Counter c5 u",
                                          "5:15 gLimit 4 gLimit c5 u",
                                          "6:10 Value 4 Value c5 u",
                                          "6:18 gCount 4 gCount c5 u",
                                          "8:5 c 6 local c c3",
                                          "8:7 Bump 2 Bump@Counter c5 u",
                                      }));
  EXPECT_EQ(p.Links("Bump", "Counter"), (Lines{
                                            "1:23 by 6 local by c3",
                                            "2:5 Value 4 Value c5 u",
                                            "2:13 Value 4 Value c5 u",
                                            "2:21 by 6 local by c3",
                                        }));
  // A call of a procedure that is not live is struck out.
  EXPECT_EQ(p.Links("Orphan", "ModB"), Lines{"2:5 gLimit 4 gLimit c5 u"});
  EXPECT_EQ(p.Links("Lonely", "ModA"), Lines{"2:5 Orphan 2 Orphan@ModB c5 u s"});
}

// In a declarations section the file's own names are kind 9 in the colour
// of local identifiers; the text ends where the first procedure starts.
TEST(HypertextLinks, DeclarationsSectionNamesItsOwnDeclarations) {
  HyperProject p;
  EXPECT_EQ(p.Links("(declarations)", "ModA"), (Lines{
                                                   "2:8 gCount 9 gCount c3",
                                                   "3:8 gDead 9 gDead c3 s",
                                                   "4:9 mName 9 mName c3",
                                                   "5:18 GetTickCount 9 GetTickCount() c3",
                                               }));
  EXPECT_EQ(BuildLinks(p.session, p.Proc("(declarations)", p.File("ModA")), "", p.options)
                .line_count,
            6);
  EXPECT_EQ(p.Links("(declarations)", "ModB"), Lines{"2:8 gLimit 9 gLimit c3"});
}

// Highlighted words take the highlight colour, keep their kind and
// underline; "x." counts; a highlighted word the lookup does not know is a
// kind 7 word without target; only the first highlight scrolls, and only
// when it lies below the eighth line.
TEST(HypertextLinks, HighlightColoursAndScrolls) {
  HyperProject p;
  EXPECT_EQ(p.Links("Main", "ModA", "MODB"), (Lines{
                                                 "2:13 n 6 local n c3",
                                                 "3:13 unused 6 local unused c3 s",
                                                 "4:9 n 6 local n c3",
                                                 "4:13 GetTickCount 3 GetTickCount@ c12 u",
                                                 "5:9 gCount 4 gCount c5 u",
                                                 "5:18 n 6 local n c3",
                                                 "5:22 Helper 1 Helper@ModA c2 u",
                                                 "5:29 n 6 local n c3",
                                                 "6:9 mName 5 mName c2 u",
                                                 "7:9 Tally 2 Tally@ModB c5 u",
                                                 "8:9 ModB 8 file ModB c12",
                                                 "8:14 Tally 2 Tally@ModB c5 u",
                                             }));
  const int32_t helper = p.Proc("Helper", p.File("ModA"));
  LinkBuild b = BuildLinks(p.session, helper, "len", p.options);
  EXPECT_EQ(p.Links(b)[4], "4:8 Len 7 -1 c12");
  EXPECT_EQ(b.top_line, 0);
  b = BuildLinks(p.session, p.Proc("LongOne"), "glimit", p.options);
  EXPECT_EQ(b.top_line, 20 - 8);
  EXPECT_EQ(p.Links(b).back(), "21:5 Tally 1 Tally@ModB c2 u");
  EXPECT_EQ(p.Links(b)[p.Links(b).size() - 3], "20:5 gLimit 4 gLimit c12 u");
  // The procedure's own name is never a link, not even highlighted.
  EXPECT_EQ(p.Links(BuildLinks(p.session, helper, "helper", p.options)),
            p.Links(BuildLinks(p.session, helper, "", p.options)));
}

// Strike-out needs the second phase and the option.
TEST(HypertextLinks, StrikeOutOnlyInPhaseTwoAndWithTheOption) {
  HyperProject p;
  const int32_t lonely = p.Proc("Lonely");
  EXPECT_TRUE(BuildLinks(p.session, lonely, "", p.options).links[0].strike_out);
  p.options.StrikeOutDead = false;
  EXPECT_FALSE(BuildLinks(p.session, lonely, "", p.options).links[0].strike_out);
  p.options.StrikeOutDead = true;
  p.session.run.AnalysisPhase = 1;
  EXPECT_FALSE(BuildLinks(p.session, lonely, "", p.options).links[0].strike_out);
}

// Colours and underlines come from the elements as the options left them.
TEST(HypertextLinks, ElementsGiveColourAndUnderline) {
  HyperProject p;
  p.options.elements[2].Color = 9;
  p.options.elements[2].Underline = 0;
  EXPECT_EQ(p.Links("Lonely", "ModA"), Lines{"2:5 Orphan 2 Orphan@ModB c9 s"});
}

// Hits cover a link's columns; module names and plain highlights are not
// clickable; a TAB is eight columns.
TEST(HypertextLinks, HitTest) {
  HyperProject p;
  const LinkBuild b = BuildLinks(p.session, p.Proc("Main"), "modb", p.options);
  EXPECT_EQ(HitTest(b.links, 5, 22), 6);
  EXPECT_EQ(HitTest(b.links, 5, 27), 6);
  EXPECT_EQ(HitTest(b.links, 5, 28), -1);
  EXPECT_EQ(HitTest(b.links, 8, 10), -1);  // ModB
  EXPECT_EQ(HitTest(b.links, 8, 14), 11);
  EXPECT_EQ(HitTest(b.links, 2, 1), -1);
  EXPECT_EQ(HitTest(b.links, 99, 1), -1);
  EXPECT_EQ(ExpandTabs("\ta\tb"), "        a        b");
}

// Line numbers past 32,767 and tens of thousands of links: nothing wraps,
// the text of the procedure shown is all that is read.
TEST(HypertextLinks, LongProceduresKeepTheirLineNumbers) {
  RefsProject p;
  std::string text = "Attribute VB_Name = \"Big\"\r\nSub Main()\r\n    Dim n As Integer\r\n";
  for (int i = 0; i < 40000; ++i) text += "    n = n + 1\r\n";
  text += "End Sub\r\nSub Other()\r\n    Main\r\nEnd Sub\r\n";
  p.Add("BIG.BAS", text);
  p.Add("BIG.VBP", "Module=Big; BIG.BAS\r\n");
  p.Open("BIG.VBP");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  HypertextOptions options;
  const LinkBuild b = BuildLinks(p.session, p.Proc("Main"), "", options);
  EXPECT_EQ(b.line_count, 40003);
  ASSERT_EQ(b.links.size(), 80001u);
  EXPECT_EQ(b.links.back().line, 40002);
  EXPECT_EQ(b.links.back().column, 9);
  EXPECT_EQ(HitTest(b.links, 40002, 9), 80000);
  const LinkBuild other = BuildLinks(p.session, p.Proc("Other"), "", options);
  EXPECT_EQ(other.line_count, 3);
  ASSERT_EQ(other.links.size(), 1u);
  EXPECT_EQ(other.links[0].target, p.Proc("Main"));
}

// A source that has gone away: the error's text, no links.
TEST(HypertextLinks, MissingSourceGivesItsError) {
  HyperProject p;
  p.fs.Remove("/p/MODA.BAS");
  const LinkBuild b = BuildLinks(p.session, p.Proc("Main"), "", p.options);
  EXPECT_TRUE(b.links.empty());
  EXPECT_FALSE(b.error.empty());
}

}  // namespace
}  // namespace quillon

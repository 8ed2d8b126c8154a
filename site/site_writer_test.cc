// The hypertext site of the sample and of fixtures, written to a disk in
// memory: every link lands on a page and an anchor that exist, the source
// text stays text, page names stay apart, the viewer's links keep their
// colours, tooltips and targets.
#include "site/site_writer.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

#include "analysis/refs_test_project.h"
#include "browse/hypertext_links.h"
#include "platform/codepage.h"
#include "site/html_text.h"
#include "site/page_names.h"

namespace quillon {
namespace {

struct SiteProject : RefsProject {
  SiteOptions options;
  std::map<std::string, std::string> pages;  // name -> bytes

  SiteProject() {
    SetHypertextDefaults(options.hypertext.elements);
    for (HypertextElement& e : options.hypertext.elements) {
      e.Color = e.DefaultColor;
      e.Underline = e.DefaultUnderline;
    }
    options.directory = "/site";
    options.signature_date = DateTime{1996, 5, 17, 0, 0, 0};
  }

  // folder: below the source tree.
  void Analyse(const std::string& folder, const std::string& project) {
    AddFolder(folder);
    Open(project);
    ASSERT_EQ(session.run.AnalysisPhase, 2) << folder;
  }
  void Write() {
    std::string error;
    ASSERT_TRUE(WriteSite(session, options, &error)) << error;
    pages.clear();
    for (const std::string& name : fs.List("/site")) pages[name] = fs.Contents("/site/" + name);
  }
  const std::string& Page(const std::string& name) {
    EXPECT_EQ(pages.count(name), 1u) << name;
    return pages[name];
  }
  std::string Anchor(std::string_view proc, std::string_view module = "") {
    return "#p" + std::to_string(Proc(proc, module.empty() ? 0 : File(module)));
  }
};

// The values of every attribute `name` (" id", " href", ...) in text.
std::vector<std::string> Values(const std::string& text, const std::string& name) {
  std::vector<std::string> found;
  const std::string opening = name + "=\"";
  for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
    at += opening.size();
    const size_t end = text.find('"', at);
    if (end == std::string::npos) break;
    found.push_back(text.substr(at, end - at));
  }
  return found;
}

// The names of every opening and closing tag.
std::vector<std::string> Tags(const std::string& text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::vector<std::string> tags;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    size_t begin = at + 1;
    if (begin < text.size() && text[begin] == '/') ++begin;
    size_t end = begin;
    while (end < text.size() &&
           (letter(text[end]) ||
            (end > begin && std::isdigit(static_cast<unsigned char>(text[end]))))) {
      ++end;
    }
    if (end > begin) tags.push_back(text.substr(begin, end - begin));
  }
  return tags;
}

int Number(const std::string& text, size_t at) {
  int n = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    n = n * 10 + (text[at++] - '0');
  }
  return n;
}

// Every href names a page of the site and, after '#', an id on that page;
// ids are unique; nothing comes from elsewhere; only the writer's own tags
// appear; every page is UTF-8; line numbers run on. Returns the number of hrefs checked.
size_t CheckSite(const std::map<std::string, std::string>& pages) {
  static const std::set<std::string> kTags = {"html", "head", "meta",  "title", "link",    "body",
                                              "nav",  "h1",   "h2",    "h3",    "small",   "p",
                                              "ul",   "li",   "a",     "span",  "section", "div",
                                              "b",    "pre",  "table", "tr",    "th",      "td"};
  std::map<std::string, std::set<std::string>> ids;
  for (const auto& [name, text] : pages) {
    EXPECT_TRUE(IsValidUtf8(text)) << name;
    for (const std::string& id : Values(text, " id")) {
      EXPECT_TRUE(ids[name].insert(id).second) << name << ": id " << id << " twice";
    }
    if (name.size() > 5 && name.substr(name.size() - 5) == ".html") {
      for (const std::string& tag : Tags(text)) {
        EXPECT_EQ(kTags.count(ToLower1252(tag)), 1u) << name << ": <" << tag << ">";
      }
      EXPECT_EQ(text.find(" src="), std::string::npos) << name;
      // The drawn line numbers of a block start at its first line's.
      const std::string reset = "counter-reset:line ", first = "\"><span id=\"L";
      for (size_t at = text.find(reset); at != std::string::npos; at = text.find(reset, at + 1)) {
        const size_t digits = at + reset.size();
        size_t after = digits;
        while (after < text.size() && std::isdigit(static_cast<unsigned char>(text[after]))) {
          ++after;
        }
        if (text.compare(after, first.size(), first) != 0) continue;  // an empty block
        EXPECT_EQ(Number(text, after + first.size()), Number(text, digits) + 1) << name;
      }
    }
  }
  size_t checked = 0;
  for (const auto& [name, text] : pages) {
    for (const std::string& href : Values(text, " href")) {
      ++checked;
      const size_t hash = href.find('#');
      const std::string page = hash == 0 ? name : href.substr(0, hash);
      EXPECT_EQ(pages.count(page), 1u) << name << ": href " << href;
      if (hash != std::string::npos) {
        EXPECT_EQ(ids[page].count(href.substr(hash + 1)), 1u) << name << ": href " << href;
      }
    }
  }
  return checked;
}

TEST(SiteLinkCheck, FindsMissingPagesAnchorsAndForeignMarkup) {
  EXPECT_NONFATAL_FAILURE(CheckSite({{"a.html", "<a href=\"b.html\">"}}), "href b.html");
  EXPECT_NONFATAL_FAILURE(CheckSite({{"a.html", "<p id=\"x\"><a href=\"#y\">"}}), "href #y");
  EXPECT_NONFATAL_FAILURE(CheckSite({{"a.html", "<a href=\"http://x.org/a.html\">"}}), "http");
  EXPECT_NONFATAL_FAILURE(CheckSite({{"a.html", "<p>&lt;<script>"}}), "<script>");
}

TEST(SiteWriter, EveryLinkOfTheSampleAndOfFixturesLandsOnAPageAndAnAnchor) {
  const std::vector<std::pair<std::string, std::string>> projects = {
      {"samples/inventory", "INVENTRY.VBP"},
      {"testdata/hypertext", "HYPER.VBP"},
      {"testdata/html_escape", "ESCAPE.VBP"},
      {"testdata/vb6_ledger", "LEDGER.VBP"},
      {"testdata/refs_forms", "FORMS.VBP"}};
  for (const auto& [folder, project] : projects) {
    SCOPED_TRACE(folder);
    SiteProject p;
    p.Analyse(folder, project);
    p.Write();
    EXPECT_EQ(p.pages.count(kIndexPage), 1u);
    EXPECT_EQ(p.pages.count(kStyleSheet), 1u);
    int32_t basic = 0;
    for (int32_t f = 1; f <= p.session.files.FileCount; ++f) basic += p.session.files[f].IsBasic;
    EXPECT_EQ(p.pages.size(), static_cast<size_t>(basic) + 2);
    EXPECT_GT(CheckSite(p.pages), 20u);
    // Every link the viewer's builder finds in a file's procedures is on its page.
    for (int32_t f = 1; f <= p.session.files.FileCount; ++f) {
      if (!p.session.files[f].IsBasic || p.session.files[f].IsBinary) continue;
      size_t built = 0;
      for (int32_t proc = 1; proc <= p.T().ProcCount; ++proc) {
        if (p.T().Procs[proc].FileIndex != f || p.T().Procs[proc].IsDll) continue;
        built += BuildLinks(p.session, proc, "", p.options.hypertext).links.size();
      }
      const std::string page = SitePageNames(p.session)[static_cast<size_t>(f)];
      const std::string& text = p.Page(page);
      size_t drawn = 0;
      for (const std::string& classes : Values(text, " class")) {
        drawn += classes.size() > 1 && classes[0] == 'c' &&
                 std::isdigit(static_cast<unsigned char>(classes[1]));
      }
      EXPECT_EQ(drawn, built) << page;
    }
  }
}

TEST(SiteWriter, SourcePagesCarryTheViewersLinksWithColoursTooltipsAndTargets) {
  SiteProject p;
  p.Analyse("samples/inventory", "INVENTRY.VBP");
  p.Write();
  const std::string& main = p.Page("main.frm.html");
  // A cross-file call: its kind's colour and underline, the viewer's two
  // status lines as the tooltip, the callee's section as the target.
  EXPECT_NE(main.find("<a href=\"invutil.bas.html" + p.Anchor("AppendItem") +
                      "\" class=\"c5 u\" title=\"Public Function AppendItem&#10;File: "
                      "INVUTIL.BAS\">AppendItem</a>"),
            std::string::npos);
  // A call within the file stays on the page; a DLL call goes to its Declare.
  EXPECT_NE(main.find("<a href=\"" + p.Anchor("RefreshList") +
                      "\" class=\"c2 u\" title=\"Private Sub RefreshList\">RefreshList</a>"),
            std::string::npos);
  EXPECT_NE(main.find("<a href=\"globals.bas.html#L18\" class=\"c12 u\" title=\"Public Sub "
                      "MessageBeep&#10;File: USER\">MessageBeep</a>"),
            std::string::npos);
  // A global constant goes to its declaration line; a module name to its page.
  EXPECT_NE(main.find("<a href=\"globals.bas.html#L9\" class=\"c5 u\""), std::string::npos);
  EXPECT_NE(main.find("<a href=\"itemedit.frm.html\" class=\"c6\">frmItemEdit</a>"),
            std::string::npos);
  // A dead local is struck out; its uses go to its Dim line.
  const std::string& util = p.Page("invutil.bas.html");
  EXPECT_NE(util.find("<span id=\"L131\">    Dim <a href=\"#L131\" "
                      "class=\"c3 s\" title=\"unusedTotal As Long&#10;local\">unusedTotal</a>"),
            std::string::npos);
  // Each procedure's head lists its callers and callees as links.
  const size_t head = main.find("id=\"" + p.Anchor("RefreshList").substr(1) + "\"");
  ASSERT_NE(head, std::string::npos);
  const std::string refresh = main.substr(head, main.find("<pre", head) - head);
  for (const char* caller : {"cmdAdd_Click", "cmdDelete_Click", "Form_Load", "mnuFileSort_Click"}) {
    EXPECT_NE(refresh.find("<a href=\"" + p.Anchor(caller, "frmMain") + "\""), std::string::npos)
        << caller;
  }
  EXPECT_NE(refresh.find("Calls: "), std::string::npos);
  EXPECT_NE(refresh.find("invutil.bas.html" + p.Anchor("FormatLine")), std::string::npos);
  // The index lists the problem report's findings at their lines.
  const std::string& index = p.Page(kIndexPage);
  EXPECT_NE(index.find("<a href=\"main.frm.html#L138\">Dead procedure: ShowAbout in frmMain.</a>"),
            std::string::npos);
  EXPECT_NE(index.find("Project summary"), std::string::npos);
}

TEST(SiteWriter, LinksTakeTheUsersHypertextColoursAndStrikeOutSetting) {
  SiteProject p;
  p.Analyse("samples/inventory", "INVENTRY.VBP");
  p.options.hypertext.elements[2].Color = 9;      // cross-file calls light blue
  p.options.hypertext.elements[2].Underline = 0;  // and not underlined
  p.options.hypertext.elements[0].Color = 8;      // normal code dark grey
  p.options.hypertext.StrikeOutDead = false;
  p.Write();
  const std::string& main = p.Page("main.frm.html");
  EXPECT_NE(main.find("class=\"c9\" title=\"Public Function AppendItem"), std::string::npos);
  EXPECT_EQ(p.Page("invutil.bas.html").find(" s\""), std::string::npos);
  EXPECT_NE(
      p.Page(kStyleSheet).find("pre.code{font-family:monospace;line-height:1.3;color:#808080}"),
      std::string::npos);
}

TEST(SiteWriter, SourceTextIsShownEscapedAndAsUtf8) {
  SiteProject p;
  p.Analyse("testdata/html_escape", "ESCAPE.VBP");
  p.Write();
  const std::string& page = p.Page("a_b__x_.bas.html");
  EXPECT_NE(page.find("&lt;script&gt;alert(\"comment\")&lt;/script&gt; &amp; more"),
            std::string::npos);
  EXPECT_NE(page.find("&quot;&lt;script&gt;alert(1)&lt;/script&gt; &amp; &amp;amp;&quot;"),
            std::string::npos)
      << "the constant's tooltip";
  EXPECT_NE(page.find("= \"&lt;script&gt;alert(1)&lt;/script&gt; &amp; &amp;amp;\"</span>"),
            std::string::npos);
  EXPECT_NE(page.find("<h1>A&amp;B (X).BAS"), std::string::npos);
  // Paths as the disk has them, below the project's folder: the folder the
  // site was written on means nothing to those it is shared with.
  EXPECT_NE(page.find("<p class=\"path\">A&amp;B (X).BAS</p>"), std::string::npos);
  for (const auto& [name, text] : p.pages) {
    EXPECT_EQ(ToUpper1252(text).find("HTML_ESCAPE"), std::string::npos) << name;
  }
  EXPECT_NE(p.Page("plain.bas.html").find("caf\xC3\xA9 \xC2\xABquoted\xC2\xBB"), std::string::npos);
  const std::string& index = p.Page(kIndexPage);
  EXPECT_NE(index.find("Title: Tags &amp; &lt;b&gt;Bold&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"a_b__x_.bas.html\">A&amp;B (X).BAS</a>"),
            std::string::npos);
  CheckSite(p.pages);  // no <script> or other markup of the sources among the tags
}

TEST(SiteWriter, HtmlTextEscapesMarkupAndShowsControlCharacters) {
  EXPECT_EQ(Html("a<b>&\"c\"\t"), "a&lt;b&gt;&amp;\"c\"\t");
  EXPECT_EQ(HtmlAttribute("x=\"<y>\"\nz"), "x=&quot;&lt;y&gt;&quot;&#10;z");
  EXPECT_EQ(Html(std::string("a\0b\x1b\x7f", 5)),
            "a\xE2\x90\x80"
            "b\xE2\x90\x9B\xE2\x90\xA1");
  EXPECT_EQ(Html("\x80 \xE9"), "\xE2\x82\xAC \xC3\xA9");
}

TEST(SitePageNames, NamesAreSafeAndNeverOverwriteEachOther) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> pages;
  };
  const std::vector<Case> cases = {
      {{"MAIN.FRM", "main.frm", "Main.Frm"},
       {"main.frm.html", "main.frm-2.html", "main.frm-3.html"}},
      {{"A B.BAS", "A_B.BAS", "A?B.BAS"}, {"a_b.bas.html", "a_b.bas-2.html", "a_b.bas-3.html"}},
      {{"A.BAS", "a.bas", "A.BAS-2"}, {"a.bas.html", "a.bas-2.html", "a.bas-2-2.html"}},
      {{"index", "INDEX", "style.css"}, {"index-2.html", "index-3.html", "style.css.html"}},
      {{".hidden", "", "..\\up.bas"}, {"_hidden.html", "", "_._up.bas.html"}},
      {{"Gr\xF6\xDF"
        "e.bas",
        "<script>.bas"},
       {"gr__e.bas.html", "_script_.bas.html"}},
      {{std::string(100, 'x')}, {std::string(80, 'x') + ".html"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UniquePageNames(c.files), c.pages) << c.files.front();
  }
}

TEST(SiteWriter, WritesNoPageOverAFileOfTheProject) {
  SiteProject p;
  p.Add("P.VBP", "Module=Page; INDEX.HTML\r\n");
  p.Add("INDEX.HTML", VbText({"Attribute VB_Name = \"Page\"", "Sub Main()", "End Sub"}));
  p.Open("P.VBP");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  p.options.directory = "/p";
  std::string error;
  EXPECT_FALSE(WriteSite(p.session, p.options, &error));
  EXPECT_NE(error.find("is a file of the project"), std::string::npos) << error;
  EXPECT_EQ(p.fs.Contents("/p/INDEX.HTML").substr(0, 9), "Attribute");
  EXPECT_FALSE(p.fs.Exists("/p/style.css"));
}

TEST(SiteWriter, FailsWhenTheDirectoryCannotBeMade) {
  SiteProject p;
  p.Analyse("testdata/hypertext", "HYPER.VBP");
  p.fs.AddFile("/site", "a file");
  std::string error;
  EXPECT_FALSE(WriteSite(p.session, p.options, &error));
  EXPECT_NE(error.find("/site"), std::string::npos) << error;
}

}  // namespace
}  // namespace quillon

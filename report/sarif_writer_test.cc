// The SARIF log: escaping and URIs, the physical lines and columns of the
// findings in files with description and attribute lines and every kind of
// line end, fingerprints that survive moved lines, and the run's shape.
#include "report/sarif_writer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analysis/refs_test_project.h"
#include "report/json_reader_test.h"
#include "report/json_writer.h"
#include "report/sarif_places.h"
#include "report/sarif_rules.h"

namespace quillon {
namespace {

// Tests the log from its smallest parts up to whole runs. The first tests go through tables of
// cases for JSON quoting, UriPath and FindWord; the later ones build a small project, analyse it
// and check the log made from it. LogOf gives the log of the shared sample project, Results parses
// a log back into flat records and Find picks a record by its message. The expected lines and
// columns are counted by hand from the sample texts, so an edit to those texts moves them.
TEST(SarifText, JsonStringsAreEscaped) {
  // The last case splits its literals after \x9F because a hex escape takes in all hex digits that
  // follow, and "e" is one.
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\VB\\X.BAS", "\"C:\\\\VB\\\\X.BAS\""},
      {"a\tb\r\nc", "\"a\\tb\\r\\nc\""},
      {std::string("\x01\x1f", 2) + "/", "\"\\u0001\\u001f/\""},
      {"Gr\xC3\xB6\xC3\x9F" "e", "\"Gr\xC3\xB6\xC3\x9F" "e\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonQuoted(c.in), c.out) << c.in;
}

// The last two cases are the same name in two encodings and must give the same URI. In the third,
// the percent sign is itself encoded, so "%c" cannot be taken for an escape.
TEST(SarifText, PathsBecomeUriPathsOfUtf8) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"proj/MAIN.FRM", "proj/MAIN.FRM"},
      {"Report Writer.bas", "Report%20Writer.bas"},
      {"a#b%c?d", "a%23b%25c%3Fd"},
      {"GR\xD6SSE.BAS", "GR%C3%96SSE.BAS"},        // code page 1252
      {"GR\xC3\x96SSE.BAS", "GR%C3%96SSE.BAS"},    // UTF-8 on disk
  };
  for (const auto& c : cases) EXPECT_EQ(UriPath(c.in), c.out) << c.in;
}

// The offsets count from 0. In the third case the "n" at 5 is inside a literal, so the one at 9 is
// found. "UTIL.BAS" is found after a backslash but not inside "NOTUTIL.BAS", where a letter stands
// before it. The last two cases differ only in cut.
TEST(SarifText, WordsAreFoundWholeOutsideLiteralsAndComments) {
  const struct {
    std::string line, word;
    bool code, cut;
    size_t at;
  } cases[] = {
      {"Dim a As Integer, b As Long", "b", true, false, 18},
      {"Dim abc, ab", "AB", true, false, 9},
      {"x = \"n\": n = 1", "n", true, false, 9},
      {"s = 1 ' n", "n", true, false, std::string_view::npos},
      {"Form=..\\COMMON\\UTIL.BAS", "util.bas", false, false, 15},
      {"Form=NOTUTIL.BAS", "UTIL.BAS", false, false, std::string_view::npos},
      {"Function Longer()", "Long", true, true, 9},
      {"Function Longer()", "Long", true, false, std::string_view::npos},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindWord(c.line, c.word, c.code, c.cut), c.at) << c.line << " / " << c.word;
  }
}

struct Result {
  std::string rule, message, uri, fingerprint;
  bool relative = false;
  // Columns that the log leaves out are read back as 0, which is what the cases without a marked
  // word expect.
  int64_t line = 0, column = 0, end_column = 0;
};

// The function returns a value, so it can use EXPECT but not ASSERT, which needs a void function.
// After a failed parse it still goes on to read the document.
std::vector<Result> Results(const std::string& log) {
  JsonValue doc;
  std::string error;
  EXPECT_TRUE(JsonReader::Parse(log, &doc, &error)) << error << "\n" << log;
  std::vector<Result> out;
  for (const JsonValue& r : doc["runs"].items.at(0)["results"].items) {
    const JsonValue& place = r["locations"].items.at(0)["physicalLocation"];
    Result x;
    x.rule = r["ruleId"].text;
    x.message = r["message"]["text"].text;
    x.uri = place["artifactLocation"]["uri"].text;
    x.relative = place["artifactLocation"]["uriBaseId"].text == "%SRCROOT%";
    x.line = place["region"]["startLine"].Int();
    x.column = place["region"]["startColumn"].Int();
    x.end_column = place["region"]["endColumn"].Int();
    x.fingerprint = r["partialFingerprints"]["quillonItem/v1"].text;
    out.push_back(x);
  }
  return out;
}

// The pointer leads into the caller's vector, so that vector must outlive it. A missing message is
// recorded as a failure here, and callers only have to avoid the null pointer. If messages were
// equal, the first would be returned.
const Result* Find(const std::vector<Result>& results, const std::string& message) {
  for (const Result& r : results) {
    if (r.message == message) return &r;
  }
  ADD_FAILURE() << "no result " << message;
  return nullptr;
}

// A form with its description and attribute lines, and a module whose
// lines end in CR LF, LF and a lone CR.
const std::string kProjectFile = VbText({"Form=Main.frm", "Module=Tools; TOOLS.BAS",
                                         "Module=Gone; GONE.BAS", "Title=\"T\""});
// The code starts on the seventh line, after four lines of description and two of attributes.
// Form_Load calls Helper, which keeps that procedure live, while nothing calls Orphan.
const std::string kForm = VbText({"VERSION 4.00", "Begin VB.Form frmMain", "   Caption = \"Main\"",
                                  "End", "Attribute VB_Name = \"frmMain\"",
                                  "Attribute VB_Creatable = False", "Option Explicit",
                                  "Private Sub Form_Load()", "    Helper 1", "End Sub"});

// The inserted text goes between the second and third lines and must bring its own line ends. The
// Declare line ends in a lone CR: if that did not count as a line end, every later line number
// would be one too low.
std::string Tools(const std::string& inserted = "") {
  return "Attribute VB_Name = \"Tools\"\r\n"
         "Option Explicit\n" +
         inserted +
         "Declare Function GetTickCount Lib \"User\" () As Long\r"
         "Dim a As Integer, unusedB As Long\r\n"
         "\r\n"
         "Public Sub Helper(ByVal n As Integer)\n"
         "    Dim x As Integer\r\n"
         "    x = 1\r\n"
         "    a = a + 1\r\n"
         "End Sub\r\n"
         "Sub Orphan()\r\n"
         "    Dim i As Integer, j As Integer\r\n"
         "    For i = 1 To 2\r\n"
         "        For j = 1 To 2\r\n"
         "        Next\r\n"
         "    Next\r\n"
         "End Sub\r\n";
}

// GONE.BAS is named in the project but never added, which produces the missing-file finding. The
// phase is checked because lists of an unfinished analysis are left out of the findings, and the
// tests would then fail for want of results.
std::string LogOf(const std::string& tools, const SarifOptions& options = {}) {
  RefsProject p;
  p.Add("P.VBP", kProjectFile);
  p.Add("Main.frm", kForm);
  p.Add("TOOLS.BAS", tools);
  p.Open("P.VBP");
  EXPECT_EQ(p.session.run.AnalysisPhase, 2);
  return SarifLog(p.session, options);
}

TEST(SarifLog, FindingsStandOnTheLinesAnEditorShows) {
  const std::vector<Result> results = Results(LogOf(Tools()));
  const struct {
    std::string message, uri;
    int64_t line, column, end_column;
  } cases[] = {
      {"Dead procedure: Orphan in Tools.", "TOOLS.BAS", 11, 5, 11},
      {"Dead DLL declaration: GetTickCount in Tools (user).", "TOOLS.BAS", 3, 18, 30},
      {"Dead variable or constant: Private unusedB As Long in Tools.", "TOOLS.BAS", 4, 19, 26},
      {"Dead variable or constant: Parameter ByVal n As Integer in Tools.Helper.", "TOOLS.BAS",
       6, 25, 26},
      {"Used only in assignment: Private x As Integer in Tools.Helper.", "TOOLS.BAS", 7, 9, 10},
      {"Nested loops: Orphan (2) in Tools.", "TOOLS.BAS", 11, 5, 11},
      {"File of the project not found: GONE.BAS.", "P.VBP", 3, 14, 22},
      {"EXE file icon not specified.", "P.VBP", 1, 0, 0},
  };
  for (const auto& c : cases) {
    const Result* r = Find(results, c.message);
    // Find has already recorded the failure, so the loop moves on to check the other cases.
    if (r == nullptr) continue;
    EXPECT_EQ(r->uri, c.uri) << c.message;
    EXPECT_TRUE(r->relative) << c.message;
    EXPECT_EQ(r->line, c.line) << c.message;
    EXPECT_EQ(r->column, c.column) << c.message;
    EXPECT_EQ(r->end_column, c.end_column) << c.message;
  }
}

TEST(SarifLog, FingerprintsStayWhenUnrelatedLinesMove) {
  const std::vector<Result> before = Results(LogOf(Tools()));
  const std::vector<Result> after =
      Results(LogOf(Tools("' two lines\r\nConst UNUSED_TOO = 1\r\n")));
  std::set<std::string> fingerprints;
  for (const Result& r : before) {
    // Fingerprints must also differ from each other within one log; insert reports false for one
    // that is already in the set.
    EXPECT_TRUE(fingerprints.insert(r.fingerprint).second) << "shared by " << r.message;
    EXPECT_EQ(r.fingerprint.size(), 16u);
  }
  size_t moved = 0;
  for (const Result& r : after) {
    if (r.message.find("UNUSED_TOO") != std::string::npos) {
      // The new constant must not take over the fingerprint of an older finding.
      EXPECT_EQ(fingerprints.count(r.fingerprint), 0u);
      continue;
    }
    const Result* old = Find(before, r.message);
    if (old == nullptr) continue;
    EXPECT_EQ(r.fingerprint, old->fingerprint) << r.message;
    // Results in the project file stay on their lines, so only those of TOOLS.BAS count as moved.
    if (r.uri == "TOOLS.BAS" && r.line == old->line + 2) ++moved;
  }
  // The eight are Orphan twice, as dead and for its nested loops, then GetTickCount, unusedB, n,
  // x, i and j.
  EXPECT_EQ(moved, 8u);  // the loop counters i and j are only assigned
  EXPECT_EQ(after.size(), before.size() + 1);
}

// The constant's value holds doubled quotes, a backslash and a tab, so the message must survive
// both the JSON escaping and the change to UTF-8. The column is 14 because the name starts at
// offset 13, after "Global Const ".
TEST(SarifLog, TextsAndPathsAreUtf8FromCodePage1252) {
  RefsProject p;
  p.Add("P.MAK", VbText({"GR\xD6SSE.BAS"}));
  p.Add("GR\xD6SSE.BAS", VbText({"Option Explicit",
                                 "Global Const M\xC4RZ = \"say \"\"\xE4\"\" \\ \t!\"",
                                 "Sub Main ()", "End Sub"}));
  p.Open("P.MAK");
  const std::vector<Result> results = Results(SarifLog(p.session, {}));
  const Result* r = Find(results, "Dead variable or constant: Global Const M\xC3\x84RZ = \"say "
                                  "\"\"\xC3\xA4\"\" \\ \t!\" in GR\xC3\x96SSE.BAS.");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->uri, "GR%C3%96SSE.BAS");
  EXPECT_EQ(r->line, 2);
  EXPECT_EQ(r->column, 14);
}

TEST(SarifLog, PathsAreRelativeToTheSourceRootAndAbsoluteOutsideIt) {
  RefsProject p;
  // Two steps up from /p/sub lead to the root, so the second entry names /q/SHARED.BAS, a file
  // outside the project's folder.
  p.Add("sub/P.MAK", VbText({"MAIN.BAS", "..\\..\\q\\SHARED.BAS"}));
  p.Add("sub/MAIN.BAS", VbText({"Sub Main ()", "End Sub", "Sub Dead1 ()", "End Sub"}));
  p.fs.AddFile("/q/SHARED.BAS", VbText({"Sub Dead2 ()", "End Sub"}));
  p.Open("sub/P.MAK");
  const struct {
    std::string root, base, main_uri, shared_uri;
  } cases[] = {
      {"", "file:///p/sub/", "MAIN.BAS", "file:///q/SHARED.BAS"},
      {"/p", "file:///p/", "sub/MAIN.BAS", "file:///q/SHARED.BAS"},
      {"/", "file:///", "p/sub/MAIN.BAS", "q/SHARED.BAS"},
      // A folder on a Windows drive is a URI with an empty authority.
      {"C:\\VB", "file:///C:/VB/", "file:///p/sub/MAIN.BAS", "file:///q/SHARED.BAS"},
  };
  // The project is analysed once and only the log is written again for each root. With "/" both
  // files lie below the root and both URIs are relative; with "C:\VB" neither does and both are
  // absolute.
  for (const auto& c : cases) {
    SarifOptions options;
    options.source_root = c.root;
    const std::string log = SarifLog(p.session, options);
    JsonValue doc;
    std::string error;
    ASSERT_TRUE(JsonReader::Parse(log, &doc, &error)) << error;
    EXPECT_EQ(doc["runs"].items[0]["originalUriBaseIds"]["%SRCROOT%"]["uri"].text, c.base);
    const std::vector<Result> results = Results(log);
    const Result* main = Find(results, "Dead procedure: Dead1 in MAIN.BAS.");
    const Result* shared = Find(results, "Dead procedure: Dead2 in SHARED.BAS.");
    ASSERT_TRUE(main && shared) << c.root;
    EXPECT_EQ(main->uri, c.main_uri) << c.root;
    // A URI that starts with "file:" is absolute and must carry no uriBaseId; all others must have
    // it.
    EXPECT_EQ(main->relative, c.main_uri.rfind("file:", 0) != 0) << c.root;
    EXPECT_EQ(shared->uri, c.shared_uri) << c.root;
    EXPECT_EQ(shared->relative, c.shared_uri.rfind("file:", 0) != 0) << c.root;
  }
}

TEST(SarifLog, OneRunWithTheToolAndOneRulePerKindOfFinding) {
  JsonValue doc;
  std::string error;
  ASSERT_TRUE(JsonReader::Parse(LogOf(Tools()), &doc, &error)) << error;
  EXPECT_EQ(doc["version"].text, "2.1.0");
  ASSERT_EQ(doc["runs"].items.size(), 1u);
  const JsonValue& run = doc["runs"].items[0];
  const JsonValue& driver = run["tool"]["driver"];
  EXPECT_EQ(driver["name"].text, "Quillon");
  // The expected text is the program's version, so it has to change along with kProgramVersion.
  EXPECT_EQ(driver["version"].text, "3.0.02");
  EXPECT_EQ(driver["informationUri"].text, "file:///prog/help/quillon.html");
  const std::vector<JsonValue>& rules = driver["rules"].items;
  ASSERT_EQ(rules.size(), kSarifRuleCount);
  std::set<std::string> ids;
  for (const JsonValue& rule : rules) {
    EXPECT_TRUE(ids.insert(rule["id"].text).second) << rule["id"].text;
    for (const char* text : {"shortDescription", "fullDescription", "help"}) {
      const std::string& t = rule[text]["text"].text;
      // The test for an empty text comes first because back() must not be called on an empty
      // string.
      EXPECT_TRUE(!t.empty() && t.back() == '.') << rule["id"].text << " " << text;
    }
    const std::string& level = rule["defaultConfiguration"]["level"].text;
    EXPECT_TRUE(level == "error" || level == "warning" || level == "note") << level;
  }
  for (const JsonValue& r : run["results"].items) {
    const int64_t index = r["ruleIndex"].Int();
    // The range is asserted, not just expected, because the index is used as a subscript right
    // after.
    ASSERT_TRUE(index >= 0 && index < static_cast<int64_t>(rules.size()));
    // Looking the rule up by ruleIndex must lead to the same id and level as the result states,
    // which ties the enum's order to that of the written rules array.
    EXPECT_EQ(rules[static_cast<size_t>(index)]["id"].text, r["ruleId"].text);
    EXPECT_EQ(rules[static_cast<size_t>(index)]["defaultConfiguration"]["level"].text,
              r["level"].text);
  }
}

}  // namespace
}  // namespace quillon

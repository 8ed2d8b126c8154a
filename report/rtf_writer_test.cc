// Tests of the RTF pieces and of whole RTF reports in both dialects.
#include "report/rtf_writer.h"

#include <gtest/gtest.h>

#include "report/golden_file.h"
#include "report/writer_test_rig.h"

namespace quillon {
namespace {

// Tests the RTF pieces first as plain functions with tables of cases, then as whole documents
// written through a WriterRig into its in-memory file system. SampleRtf writes the same sample
// report in the Word or the plain dialect, and the later tests look at the bytes it returns. Group
// balance is checked by counting braces and stepping over the character after a backslash, so
// escaped braces do not count.
TEST(RtfEscape, OnlyBackslashAndBracesAreEscaped) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"{x}", "\\{x\\}"},
      {"a\\b", "a\\\\b"},
      {"\\par", "\\\\par"},
      {"\xE4\xF6\xE5\xC5", "\xE4\xF6\xE5\xC5"},
      {"tab\there", "tab\there"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RtfEscape(c.in), c.out) << c.in;
}

TEST(RtfStyles, WordDialectNamesStylesTheOtherOnlyFormats) {
  EXPECT_EQ(RtfStyleLines(kRtfHeading2, true),
            (std::vector<std::string>{
                "}", "{\\s2\\qc\\sb240\\sa240\\keepn \\b\\f1\\fs36\\kerning28 \\fi-284\\li284"}));
  EXPECT_EQ(RtfStyleLines(kRtfHeading1, false),
            (std::vector<std::string>{
                "}", "{\\par \\qc\\sb60\\sa240\\keepn \\b\\f1\\fs48\\kerning28 \\fi-284\\li284"}));
  // Element 0 is the closing brace of the group before; element 1 is the opening line under test.
  // Normal has no tag even in the Word dialect.
  EXPECT_EQ(RtfStyleLines(kRtfNormal, true)[1], "{\\widctlpar \\f1\\fs24 \\fi-284\\li284");
  EXPECT_EQ(RtfStyleLines(kRtfFixed, false)[1], "{\\f2\\fs24 \\fi-284\\li284");
}

TEST(RtfContinue, WhereALaterReportStarts) {
  const struct {
    std::string file;
    int64_t at;
    bool group;
  } cases[] = {
      {"", 0, false},
      {"abcd", 4, false},
      {"x\\par\r\n}}\r\n", 6, false},              // ended here: last five bytes go
      {"{\\rtf1 Hi\\par }\r\n", 14, true},         // saved by an editor
      {"{\\rtf1 Hi\\par }", 14, true},
      {"plain notes\r\n", 13, false},                // no document: added to
  };
  for (const auto& c : cases) {
    // Starts with the opposite of the expected value, so a function that forgot to set the flag
    // would fail.
    bool group = !c.group;
    EXPECT_EQ(RtfContinuePosition(c.file, static_cast<int64_t>(c.file.size()), &group), c.at)
        << c.file;
    EXPECT_EQ(group, c.group) << c.file;
  }
}

TEST(RtfContinue, DocumentSavedByAnEditorKeepsItsTextAndStaysBalanced) {
  WriterRig rig;
  const std::string saved = "{\\rtf1\\ansi {\\b Kept}\\par }\r\n";
  rig.fs.AddFile("/out/r.rtf", saved);
  rig.ToFile(FileType::kRtf, "/out/r.rtf");
  rig.writer.StartReport();
  rig.writer.OutLine("Added");
  rig.writer.EndReport();
  const std::string rtf = rig.fs.Contents("/out/r.rtf");
  // The last three bytes are the closing brace and CR LF. Everything before them must survive
  // unchanged, and the new text begins where the brace stood.
  EXPECT_EQ(rtf.substr(0, saved.size() - 3), saved.substr(0, saved.size() - 3));
  // Twenty characters reach exactly to the end of "\par". The brace on a line of its own is the
  // paragraph group that open_group asks for.
  EXPECT_EQ(rtf.substr(saved.size() - 3, 20), "\\page \r\n{\r\nAdded\\par");
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') ++i;
    else if (rtf[i] == '{') ++depth;
    else if (rtf[i] == '}') --depth;
  }
  // The old document brace is gone and one group was added, so the two closing braces of EndReport
  // must bring the count back to zero.
  EXPECT_EQ(depth, 0);
}

// Returns the finished file's bytes; each call uses a new rig, so nothing carries over between
// dialects.
std::string SampleRtf(bool word) {
  WriterRig rig;
  rig.writer.SetUseWord(word);
  rig.ToFile(FileType::kRtf, "/out/sample.rtf");
  WriteSampleReport(rig.writer);
  return rig.fs.Contents("/out/sample.rtf");
}

TEST(RtfReport, MatchesGoldenFilesOfBothDialects) {
  // Whole files are compared, so a change to a style, the header or the line ends shows up here in
  // the dialect it touches.
  ExpectGolden("report_formats/sample_word.rtf", SampleRtf(true));
  ExpectGolden("report_formats/sample_plain.rtf", SampleRtf(false));
}

TEST(RtfReport, PlainDialectHasNoStyleSheetAndAnEmptyParagraphBeforeTitles) {
  const std::string plain = SampleRtf(false);
  // Style tags refer to entries of the style sheet, so a document without the sheet must not
  // contain them.
  EXPECT_EQ(plain.find("\\stylesheet"), std::string::npos);
  EXPECT_EQ(plain.find("\\s1"), std::string::npos);
  EXPECT_EQ(plain.find("\\s4"), std::string::npos);
  // The "\par " right after the brace is what RtfStyleLines adds for heading 1 outside Word.
  EXPECT_NE(plain.find("}\r\n{\\par \\qc\\sb60"), std::string::npos);
  // The bold line is a character group, not style 3.
  EXPECT_NE(plain.find("{\\b \r\nBold line\\par\r\n}\r\n"), std::string::npos);

  const std::string word = SampleRtf(true);
  // Normal is the first entry of the sheet and has no tag, so its format follows the brace
  // directly.
  EXPECT_NE(word.find("{\\stylesheet\r\n{\\widctlpar"), std::string::npos);
  EXPECT_NE(word.find("{\\s3\\keepn \\b\\f1\\fs24 \\fi-284\\li284\r\nBold line\\par\r\n"),
            std::string::npos);
}

TEST(RtfReport, EveryLineEndsInCrLfAndGroupsBalance) {
  for (bool word : {false, true}) {
    const std::string rtf = SampleRtf(word);
    int depth = 0;
    bool balanced = true;
    for (size_t i = 0; i < rtf.size(); ++i) {
      if (rtf[i] == '\\') {
        ++i;  // an escaped character or a control word's first letter
      } else if (rtf[i] == '{') {
        ++depth;
      } else if (rtf[i] == '}') {
        // A total of zero is not enough: "}{" also ends at zero, so a dip below it is remembered
        // separately.
        if (--depth < 0) balanced = false;
      } else if (rtf[i] == '\n') {
        EXPECT_EQ(rtf[i - 1], '\r');
      }
    }
    EXPECT_TRUE(balanced && depth == 0) << word;
    // The sample's special characters must arrive escaped, while its ANSI letters keep their
    // single bytes.
    EXPECT_NE(rtf.find("Braces \\{x\\} and back\\\\slash\\par"), std::string::npos);
    EXPECT_NE(rtf.find("Letters \xE4\xF6\xE5 stay\\par"), std::string::npos);
  }
}

}  // namespace
}  // namespace quillon

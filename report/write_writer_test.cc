// Tests of the Windows Write file layout.
#include "report/write_writer.h"

#include <gtest/gtest.h>

#include "report/golden_file.h"
#include "report/writer_test_rig.h"

namespace quillon {
namespace {

// Low byte first. Without the unsigned casts a byte such as 0x8D would be sign-extended and turn
// the whole word negative where char is signed.
int Word(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
// The high word is widened to long before the shift, and the shift binds tighter than the "or".
long Long(const std::string& b, size_t at) { return Word(b, at) | long{Word(b, at + 2)} << 16; }

TEST(WriteDocument, PagesFollowTheTextLength) {
  // The lengths sit on both sides of the page edges. Length 128 gives fcMac 256 and n = 255 / 128
  // + 1 = 2; one byte more gives 256 / 128 + 1 = 3.
  const struct {
    size_t length;
    int n;  // pages of header and text
  } cases[] = {{0, 1}, {1, 2}, {127, 2}, {128, 2}, {129, 3}, {256, 3}, {32013, 252}};
  for (const auto& c : cases) {
    const std::string text(c.length, 'x');
    const std::string b = BuildWriteDocument(text);
    // Three pages follow the n pages of header and text: character format, paragraph format and
    // fonts.
    ASSERT_EQ(b.size(), (c.n + 3) * kWritePage) << c.length;
    EXPECT_EQ(Long(b, 14), static_cast<long>(c.length + 128));
    EXPECT_EQ(Word(b, 18), c.n + 1);
    for (size_t at : {20, 22, 24, 26, 28}) EXPECT_EQ(Word(b, at), c.n + 2);
    EXPECT_EQ(Word(b, 96), c.n + 3);
    EXPECT_EQ(b.substr(128, c.length), text);
    // Blank filler after the text up to the character page, none when full.
    EXPECT_EQ(b.substr(128 + c.length, c.n * kWritePage - 128 - c.length),
              std::string(c.n * kWritePage - 128 - c.length, ' '));
  }
}

// The page numbers are 16-bit: a longer text (a command-line Write report
// of a big project) is cut at a line end and says so, instead of wrapping.
TEST(WriteDocument, TextBeyondTheLastAddressablePageIsCut) {
  const std::string line = std::string(98, 'x') + "\r\n";
  // The text is 20 bytes short of the limit and ends in CR LF. The cut reserves 13 bytes for the
  // "<truncated>" line and 2 more, so all of it fits, with 5 bytes of the next line that must be
  // dropped again.
  std::string full = line + std::string(kWriteMaxText - 20 - line.size(), 'y');
  full.replace(full.size() - 2, 2, "\r\n");
  // One text ends with a whole line, the other breaks off inside one; both must be cut at the same
  // place.
  for (const std::string& text : {full + line, full + std::string(50, 'z')}) {
    const std::string b = BuildWriteDocument(text);
    const size_t n = static_cast<size_t>(Word(b, 18)) - 1;
    ASSERT_EQ(b.size(), (n + 3) * kWritePage);
    EXPECT_EQ(static_cast<size_t>(Word(b, 96)), n + 3);
    const size_t length = static_cast<size_t>(Long(b, 14)) - kWritePage;
    EXPECT_LE(length, kWriteMaxText);
    EXPECT_EQ(b.substr(kWritePage, full.size()), full);
    EXPECT_EQ(b.substr(kWritePage + full.size(), length - full.size()), "<truncated>\r\n");
  }
  // A text of exactly kWriteMaxText is not cut. It gives n = 65532, so the last page number, n +
  // 3, is 65535, the largest a word can hold.
  const std::string exact = full + std::string(20, 'x');
  ASSERT_EQ(exact.size(), kWriteMaxText);
  const std::string b = BuildWriteDocument(exact);
  EXPECT_EQ(Word(b, 96), 0xFFFF);
  EXPECT_EQ(b.substr(kWritePage, exact.size()), exact);
}

TEST(WriteDocument, HeaderFormatPagesAndFontTableByteForByte) {
  // 13 bytes of text make fcMac 141 and n = 2, so the pages start at 0 (header), 128 (text), 256
  // (character), 384 (paragraph) and 512 (fonts).
  const std::string b = BuildWriteDocument("Letters \xE4\xF6\xE5\r\n");
  ASSERT_EQ(b.size(), 5 * kWritePage);
  std::string header(128, '\0');
  header.replace(0, 6, "\x31\xBE\x00\x00\x00\xAB", 6);
  header.replace(14, 4, "\x8D\x00\x00\x00", 4);  // fcMac = 13 + 128
  header.replace(18, 12, "\x03\x00\x04\x00\x04\x00\x04\x00\x04\x00\x04\x00", 12);
  header.replace(96, 2, "\x05\x00", 2);
  EXPECT_EQ(b.substr(0, 128), header);
  EXPECT_EQ(b.substr(128, 13), "Letters \xE4\xF6\xE5\r\n");

  // The property offset 0x76 is 118 and counts from byte 4, so the block fills 122 to 126, right
  // up to the count in byte 127.
  std::string chp(128, ' ');
  chp.replace(0, 10, "\x80\x00\x00\x00\x8D\x00\x00\x00\x76\x00", 10);
  chp.replace(122, 6, "\x05\x00\x05\x28\x00\x01", 6);
  EXPECT_EQ(b.substr(256, 128), chp);

  std::string pap(128, ' ');
  pap.replace(0, 10, "\x80\x00\x00\x00\x8D\x00\x00\x00\x2C\x00", 10);
  // These are the bytes after the count byte, which goes to 4 + 44 = 48. They fill 49 to 126, so
  // offsets here are one less than in the block.
  std::string props(78, '\0');
  props.replace(10, 2, "\xF0\x00", 2);  // single spacing
  props.replace(22, 2, "\xB7\x11", 2);  // 4535 twips
  props.replace(26, 2, "\xA6\x25", 2);  // 9638 twips
  pap.replace(48, 1, "\x4F", 1);
  pap.replace(49, 78, props);
  pap[127] = 1;
  EXPECT_EQ(b.substr(384, 128), pap);

  std::string fonts(128, '\0');
  // The length is explicit because the data holds NULs. The literals are split since the "A" and
  // "Ba" that follow would otherwise be read as more hex digits.
  fonts.replace(0, 22, std::string("\x02\x00\x07\x00\x20" "Arial\0\x09\x00\x00" "Bahamas\0", 22));
  EXPECT_EQ(b.substr(512, 128), fonts);
}

TEST(WriteFile, ReplacesALongerOlderFileEntirely) {
  WriterRig rig;
  // The new document is 5 pages, 640 bytes, so anything left of the 5000 old ones would show in
  // the comparison.
  rig.fs.AddFile("/out/r.wri", std::string(5000, 'O'));
  std::string error;
  ASSERT_TRUE(WriteWriteFile(rig.fs, "/out/r.wri", "new\r\n", &error)) << error;
  EXPECT_EQ(rig.fs.Contents("/out/r.wri"), BuildWriteDocument("new\r\n"));
  EXPECT_FALSE(WriteWriteFile(rig.fs, "/no/dir/r.wri", "x", &error));
  EXPECT_FALSE(error.empty());
}

// When the file cannot be opened, the user gets one message and the report text ends up in a
// visible display window instead of being lost.
TEST(WriteFile, UnwritableFileShowsTheReportOnTheDisplay) {
  WriterRig rig;
  rig.ToFile(FileType::kWrite, "/no/dir/r.wri");
  rig.writer.StartReport();
  rig.writer.OutLine("Kept");
  rig.writer.EndReport();
  ASSERT_EQ(rig.ui.Texts(), (std::vector<std::string>{kErrorOpeningOutput}));
  EXPECT_EQ(rig.writer.display_window(1).text.substr(0, 6), "Kept\r\n");
  EXPECT_TRUE(rig.writer.display_window(1).visible);
}

// The rig sets a fixed signature date, so the bytes do not change with the day the test runs.
TEST(WriteReport, MatchesGoldenFile) {
  WriterRig rig;
  rig.ToFile(FileType::kWrite, "/out/sample.wri");
  WriteSampleReport(rig.writer);
  ExpectGolden("report_formats/sample.wri", rig.fs.Contents("/out/sample.wri"));
}

}  // namespace
}  // namespace quillon

#include "cli/report_streams.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "report/rtf_writer.h"

namespace quillon {
namespace {

std::string Header(bool word) {
  std::string header;
  for (const std::string& line : RtfHeaderLines(word)) header += line + "\r\n";
  return header;
}

// The reports written one after another, each in pieces of `piece` bytes.
std::string Joined(const std::vector<std::string>& reports, bool word, size_t piece) {
  std::ostringstream out;
  RtfJoiningBuffer joiner(out, word);
  std::ostream stream(&joiner);
  for (const std::string& report : reports) {
    joiner.StartReport();
    for (size_t at = 0; at < report.size(); at += piece) {
      if (piece == 1) {
        stream.put(report[at]);
      } else {
        stream.write(report.data() + at,
                     static_cast<std::streamsize>(std::min(piece, report.size() - at)));
      }
    }
  }
  joiner.Finish();
  return out.str();
}

TEST(RtfJoiningBuffer, JoinsReportsAsAReportFileIsContinued) {
  for (bool word : {false, true}) {
    const std::string h = Header(word);
    const std::string end = "\\par\r\n}}\r\n";
    const std::string a = h + "A\\par\r\n" + end;
    const std::string b = h + "B\\par\r\n" + end;
    const std::string a_cut = h + "A\\par\r\n\\par\r";
    const struct {
      std::vector<std::string> reports;
      std::string document;
    } cases[] = {
        {{}, ""},
        {{a}, a},
        {{a, b}, a_cut + "\\page \r\n" + "B\\par\r\n" + end},
        {{a, b, a}, a_cut + "\\page \r\nB\\par\r\n\\par\r" + "\\page \r\nA\\par\r\n" + end},
        // A report that wrote nothing (it refused to run) leaves no trace,
        // first or later.
        {{"", a, "", b}, a_cut + "\\page \r\nB\\par\r\n" + end},
        // A later report without the header, or shorter than it, is added
        // whole after the break.
        {{a, "{\\rtf1 other}"}, a_cut + "\\page \r\n{\\rtf1 other}"},
        {{a, h.substr(0, 7)}, a_cut + "\\page \r\n" + h.substr(0, 7)},
        // A document shorter than its ending is not cut.
        {{"}}", b}, "}}\\page \r\nB\\par\r\n" + end},
    };
    for (const auto& c : cases) {
      for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}}) {
        EXPECT_EQ(Joined(c.reports, word, piece), c.document)
            << c.reports.size() << " reports, pieces of " << piece;
      }
    }
  }
}

TEST(CappedTextBuffer, KeepsTheFirstBytesAndCountsTheRest) {
  CappedTextBuffer capped(10);
  std::ostream stream(&capped);
  stream << "12345678";
  stream.put('9');
  stream << "abc" << std::string(1000, 'x');
  stream.put('y');
  EXPECT_TRUE(stream);
  EXPECT_EQ(capped.text(), "123456789a");
  EXPECT_EQ(capped.length(), 8u + 1 + 3 + 1000 + 1);
}

}  // namespace
}  // namespace quillon

/*
 * Tests LineReader against two made-up inputs, one that serves a given string and can fail at a
 * chosen byte, and one that computes its bytes from the position. Expected results pair each
 * line's text with its start offset, so a line end counted wrongly shows up in the lines after it.
 * Small buffers force lines and CR LF pairs across refills, which is where the reader has to carry
 * state over.
 */
#include "project/line_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace quillon {
namespace {

// Bytes from memory; fails with -1 once `fail_at` bytes have been read.
class StringInput : public InputFile {
 public:
  explicit StringInput(std::string bytes, int64_t fail_at = -1)
      : bytes_(std::move(bytes)), fail_at_(fail_at) {}
  int64_t Read(char* buffer, int64_t n) override {
    // Bytes before fail_at_ are still delivered, because the next line shortens the request; only
    // a read starting at that point fails. A negative fail_at_ turns this off.
    if (fail_at_ >= 0 && position_ >= fail_at_) return -1;
    if (fail_at_ >= 0 && n > fail_at_ - position_) n = fail_at_ - position_;
    int64_t left = static_cast<int64_t>(bytes_.size()) - position_;
    // At the end of the bytes n becomes 0, which the reader takes as the end of the file.
    if (n > left) n = left;
    std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
  }
  bool Seek(int64_t p) override {
    position_ = p;
    return p >= 0 && p <= static_cast<int64_t>(bytes_.size());
  }
  int64_t Length() override { return static_cast<int64_t>(bytes_.size()); }

 private:
  std::string bytes_;
  int64_t position_ = 0;
  int64_t fail_at_;
};

using Lines = std::vector<std::pair<std::string, int64_t>>;

// Copies each line before the next call, since the view may point into a buffer that is refilled.
Lines ReadAll(const std::string& bytes, size_t buffer) {
  StringInput input(bytes);
  LineReader reader(input, buffer);
  Lines out;
  std::string_view line;
  while (reader.Next(&line)) out.emplace_back(std::string(line), reader.LineStart());
  return out;
}

// In "\r\r\n\n" the first CR ends a line alone, CR LF ends the second and LF the third, hence
// offsets 0, 1 and 3. The 13 padding bytes put the first CR of the "one" case at offset 16, the
// last byte of a 17-byte buffer, with its LF in the next.
TEST(LineReaderTest, LineEndsAndOffsetsAtEveryBufferSize) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"x", {{"x", 0}}},
      {"\n", {{"", 0}}},
      {"a\r\n", {{"a", 0}}},
      {"a\r\nb\nc\rd", {{"a", 0}, {"b", 3}, {"c", 5}, {"d", 7}}},
      {"\r\r\n\n", {{"", 0}, {"", 1}, {"", 3}}},
      {"one\r\ntwo\r\nthree", {{"one", 0}, {"two", 5}, {"three", 10}}},
      {std::string("a\0b\xff\x85\\\n", 7) + "c", {{std::string("a\0b\xff\x85\\", 6), 0}, {"c", 7}}},
  };
  for (size_t buffer : {16u, 17u, 19u, 65536u}) {
    for (const Case& c : cases) {
      std::string padded = std::string(13, 'p') + c.bytes;  // moves the ends across buffer edges
      Lines expected;
      if (c.lines.empty()) {
        expected = {{std::string(13, 'p'), 0}};
      } else {
        // The padding joins the first line, which still starts at 0; the later lines move by 13.
        expected = c.lines;
        expected[0].first = std::string(13, 'p') + expected[0].first;
        for (size_t k = 1; k < expected.size(); ++k) expected[k].second += 13;
      }
      EXPECT_EQ(ReadAll(c.bytes, buffer), c.lines) << buffer;
      EXPECT_EQ(ReadAll(padded, buffer), expected) << buffer;
    }
  }
}

TEST(LineReaderTest, LongLinesAndTheCap) {
  std::string mb(1 << 20, 'x');
  Lines lines = ReadAll(mb + "\r\nend", 4096);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first.size(), mb.size());
  EXPECT_EQ(lines[1], (std::pair<std::string, int64_t>{"end", (1 << 20) + 2}));

  std::string huge(LineReader::kMaxLineLength + 100, 'y');
  lines = ReadAll(huge + "\nnext", 65536);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first.size(), LineReader::kMaxLineLength);
  // The start of "next" counts the 100 bytes cut from the line as well as its LF, as dropped bytes
  // still advance the position.
  EXPECT_EQ(lines[1].second, static_cast<int64_t>(huge.size()) + 1);
}

TEST(LineReaderTest, SeeksBackToARememberedLine) {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  StringInput input(bytes);
  LineReader reader(input, 32);
  std::string_view line;
  int64_t third = 0;
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(reader.Next(&line));
    if (i == 2) third = reader.LineStart();
  }
  // Within the buffer and far behind it.
  int64_t here = reader.Position();
  ASSERT_TRUE(reader.Next(&line));
  ASSERT_TRUE(reader.Seek(here));
  ASSERT_TRUE(reader.Next(&line));
  EXPECT_EQ(line, "line 50");
  ASSERT_TRUE(reader.Seek(third));
  ASSERT_TRUE(reader.Next(&line));
  EXPECT_EQ(line, "line 2");
  EXPECT_EQ(reader.LineStart(), third);
}

// The first read brings just "a\n". The second call finds the buffer used up, and its refill gets
// -1.
TEST(LineReaderTest, ReadErrorEndsReading) {
  StringInput input("a\nb\nc\n", 2);
  LineReader reader(input, 16);
  std::string_view line;
  EXPECT_TRUE(reader.Next(&line));
  EXPECT_EQ(line, "a");
  EXPECT_FALSE(reader.Next(&line));
  EXPECT_TRUE(reader.Failed());
}

// A 100 MB file made up on the fly: reading it keeps one buffer, whatever the
// file's size.
class GeneratedInput : public InputFile {
 public:
  explicit GeneratedInput(int64_t size) : size_(size) {}
  int64_t Read(char* buffer, int64_t n) override {
    static const char kLine[] = "    Dim Counter As Integer\r\n";
    int64_t left = size_ - position_;
    if (n > left) n = left;
    // Each byte depends only on its file position, so the content is the same however the reads
    // are cut. The -1 leaves out the literal's closing NUL, giving 28 bytes a line.
    for (int64_t k = 0; k < n; ++k) buffer[k] = kLine[(position_ + k) % (sizeof kLine - 1)];
    position_ += n;
    return n;
  }
  bool Seek(int64_t p) override {
    position_ = p;
    return true;
  }
  int64_t Length() override { return size_; }

 private:
  int64_t size_;
  int64_t position_ = 0;
};

TEST(LineReaderTest, HundredMegabytes) {
  const int64_t size = 100 << 20;
  GeneratedInput input(size);
  // The default buffer of 65536 bytes is no multiple of 28, so the refills cut the line at varying
  // places.
  LineReader reader(input);
  std::string_view line;
  int64_t count = 0;
  while (reader.Next(&line)) ++count;
  // Rounded up, because the size is 3744914 whole lines and 8 bytes more, and that unfinished last
  // line counts too.
  EXPECT_EQ(count, (size + 27) / 28);
  EXPECT_FALSE(reader.Failed());
}

}  // namespace
}  // namespace quillon

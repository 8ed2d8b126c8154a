// Tests of the .FRX picture records: the kind table, records read from the
// fixture, and damaged files that must end in an error text.
#include "project/frx_reader.h"

#include <gtest/gtest.h>

#include "platform/disk_file_test.h"
#include "platform/memory_file_system.h"
#include "platform/no_length_file_system_test.h"

namespace quillon {
namespace {

using namespace std::string_literals;

// The length prefix of a record, low byte first: 32 gives 20 00 00 00. The braces build the string
// from single chars, so zero bytes stay in it.
std::string Le32(uint32_t n) {
  return std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                     static_cast<char>(n >> 24)};
}

// The outcome of both reading steps; bytes stays empty when the record itself is refused.
struct Read {
  bool ok = false;
  FrxPicture picture;
  std::string bytes;
  std::string error;
};

// no_length: a file that cannot tell its length, so the reads find the end.
Read ReadAt(const std::string& file_bytes, int64_t offset, bool no_length = false) {
  MemoryFileSystem memory;
  NoLengthFileSystem unsized;
  MemoryFileSystem& fs = no_length ? unsized : memory;
  fs.AddFile("/p/F.FRX", file_bytes);
  std::string error;
  std::unique_ptr<InputFile> file = fs.OpenRead("/p/F.FRX", &error);
  Read r;
  // The second call runs only when the first succeeds, so error holds the text of the step that
  // failed.
  r.ok = ReadFrxPicture(*file, offset, &r.picture, &r.error) &&
         ReadFrxBytes(*file, r.picture, &r.bytes, &r.error);
  return r;
}

// The s suffix keeps the zero bytes, which a plain C string would end at. For "lt" heads the BM
// test at bytes 8 and 9 comes first; a cursor is then told by 46 01 in bytes 4 and 5, and what
// remains with zeros in bytes 2 and 3 is an icon.
TEST(FrxReader, KindsFromTheFirstBytes) {
  struct Case {
    std::string head;
    FrxKind kind;
  } cases[] = {
      {"BM\x10\0"s, FrxKind::kBitmap},
      {"\xD7\xCD\xC6\x9A"s, FrxKind::kMetafile},
      {"\0\0\1\0"s, FrxKind::kIcon},
      {"lt\0\0\x20\0\0\0BMxx"s, FrxKind::kBitmap},
      {"lt\0\0\x46\x01\0\0\0\0\2\0"s, FrxKind::kCursor},
      {"lt\0\0\x20\0\0\0\0\0\1\0"s, FrxKind::kIcon},
      {"lt\0\0\x20\0\0\0BM"s, FrxKind::kUnknown},  // "lt" needs more than ten bytes
      {"lt\1\0\x20\0\0\0\0\0\1\0"s, FrxKind::kUnknown},
      {"GIF89a"s, FrxKind::kUnknown},
      {"B"s, FrxKind::kUnknown},
      {""s, FrxKind::kUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureKind(c.head), c.kind) << c.head;
  EXPECT_STREQ(KindText(FrxKind::kCursor), "(Cursor) ");
  EXPECT_STREQ(KindText(FrxKind::kUnknown), "");
}

TEST(FrxReader, RecordsOfTheFixture) {
  const std::string frx = ReadDiskFile(QUILLON_SOURCE_DIR "/testdata/frx_pictures/PICTS.FRX");
  Read icon = ReadAt(frx, 0);
  ASSERT_TRUE(icon.ok) << icon.error;
  EXPECT_EQ(icon.picture.kind, FrxKind::kIcon);
  EXPECT_EQ(icon.picture.length, 0xCBE);
  EXPECT_EQ(icon.bytes.substr(0, 4), "\0\0\1\0"s);
  // The icon's record takes 4 + 0xCBE = 0xCC2 bytes, so the next one starts here.
  Read bitmap = ReadAt(frx, 0xCC2);
  ASSERT_TRUE(bitmap.ok) << bitmap.error;
  EXPECT_EQ(bitmap.picture.kind, FrxKind::kBitmap);
  Read wrapped = ReadAt(frx, 0x18FC);
  ASSERT_TRUE(wrapped.ok) << wrapped.error;
  EXPECT_EQ(wrapped.picture.kind, FrxKind::kIcon);
  EXPECT_EQ(DecodableBytes(wrapped.bytes), icon.bytes);  // the header skipped
  // The last record ends exactly with the file, so its length covers the "lt" header as well.
  EXPECT_EQ(wrapped.picture.data + wrapped.picture.length, static_cast<int64_t>(frx.size()));
}

// Le32(32) + bitmap is a whole record of 4 + 32 = 36 bytes. At offset 35 just one of the four
// length bytes is left, and a length of 33 asks for one byte more than the 32 that follow.
TEST(FrxReader, DamagedFilesGiveAnErrorText) {
  const std::string bitmap = "BM" + std::string(30, 'x');
  struct Case {
    const char* what;
    std::string file;
    int64_t offset;
    const char* error;
  } cases[] = {
      {"empty file", "", 0, kFrxPastEnd},
      {"length cut short", "\x10\0"s, 0, kFrxPastEnd},
      {"offset past the end", Le32(32) + bitmap, 400, kFrxPastEnd},
      {"offset on the last byte", Le32(32) + bitmap, 35, kFrxPastEnd},
      {"negative offset", Le32(32) + bitmap, -1, kFrxBadOffset},
      {"length one past the end", Le32(33) + bitmap, 0, kFrxPastEnd},
      {"length of 4 GB", Le32(0xFFFFFFFF) + bitmap, 0, kFrxPastEnd},
      {"picture cut short", Le32(32) + bitmap.substr(0, 20), 0, kFrxPastEnd},
  };
  // With a known size ReadFrxPicture refuses a length that is too long. Without one, the length of
  // 33 passes there, because the first 16 bytes exist, and ReadFrxBytes fails on the short read.
  for (bool no_length : {false, true}) {
    for (const Case& c : cases) {
      Read r = ReadAt(c.file, c.offset, no_length);
      EXPECT_FALSE(r.ok) << c.what << no_length;
      EXPECT_EQ(r.error, c.error) << c.what << no_length;
    }
  }
  // Length 0 equals the 0 bytes left after the prefix, so the size check passes and no read is
  // made.
  Read empty_picture = ReadAt(Le32(0), 0);  // a record of no bytes is read, and is nothing
  EXPECT_TRUE(empty_picture.ok);
  EXPECT_EQ(empty_picture.picture.kind, FrxKind::kUnknown);
}

}  // namespace
}  // namespace quillon

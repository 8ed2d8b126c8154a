// The pictures of a form's binary resource file (.FRX): each picture
// property of the form description names the file and an offset; at that
// offset a 32-bit little-endian length precedes the picture's bytes. Every
// read is checked against the file, so a truncated or damaged file gives an
// error text, never a read past its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

class InputFile;

enum class FrxKind { kUnknown, kBitmap, kMetafile, kIcon, kCursor };

// "(Bitmap) ", "(Metafile) ", "(Icon) ", "(Cursor) " or empty.
const char* KindText(FrxKind kind);

// The kind of a picture judged from its first bytes (ten are enough).
FrxKind PictureKind(std::string_view head);

// What an unreadable picture record says.
inline constexpr char kFrxPastEnd[] = "Input past end of file";
inline constexpr char kFrxBadOffset[] = "Bad record number";

struct FrxPicture {
  int64_t data = 0;    // where the picture's bytes begin
  int64_t length = 0;  // as the record gives it
  FrxKind kind = FrxKind::kUnknown;
};

// The record at offset (counted from 0): its length and kind. False with an
// error text when the offset or the length reaches outside the file.
bool ReadFrxPicture(InputFile& file, int64_t offset, FrxPicture* picture, std::string* error);

// The picture's bytes; false with an error text when they cannot be read.
bool ReadFrxBytes(InputFile& file, const FrxPicture& picture, std::string* bytes,
                  std::string* error);

// The bytes an image decoder reads: later versions wrap a picture in an
// eight-byte header ("lt", two bytes, its own 32-bit length) that is skipped.
std::string_view DecodableBytes(std::string_view bytes);

}  // namespace quillon

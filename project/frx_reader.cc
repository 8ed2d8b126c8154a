// Reading picture records of an .FRX file.
#include "project/frx_reader.h"

#include <algorithm>

#include "platform/file_system.h"

namespace quillon {

namespace {

// The "lt" header of later versions: magic, two bytes, the inner length.
constexpr size_t kLtHeader = 8;

bool IsLt(std::string_view b) { return b.size() >= 2 && b[0] == 'l' && b[1] == 't'; }

uint8_t Byte(std::string_view b, size_t i) { return static_cast<uint8_t>(b[i]); }

// Reads exactly n bytes at position; a short read is the end of the file.
// The bytes are taken in pieces, so a length that lies costs no more memory
// than the file really holds.
bool ReadAt(InputFile& file, int64_t position, int64_t n, std::string* out, std::string* error) {
  out->clear();
  *error = kFrxPastEnd;
  if (!file.Seek(position)) return false;
  constexpr int64_t kPiece = 1 << 16;
  while (static_cast<int64_t>(out->size()) < n) {
    const int64_t want = std::min(kPiece, n - static_cast<int64_t>(out->size()));
    const size_t at = out->size();
    out->resize(at + static_cast<size_t>(want));
    const int64_t got = file.Read(out->data() + at, want);
    if (got != want) return false;
  }
  error->clear();
  return true;
}

}  // namespace

const char* KindText(FrxKind kind) {
  switch (kind) {
    case FrxKind::kBitmap:
      return "(Bitmap) ";
    case FrxKind::kMetafile:
      return "(Metafile) ";
    case FrxKind::kIcon:
      return "(Icon) ";
    case FrxKind::kCursor:
      return "(Cursor) ";
    case FrxKind::kUnknown:
      return "";
  }
  return "";
}

FrxKind PictureKind(std::string_view b) {
  if (b.size() < 2) return FrxKind::kUnknown;
  if (b[0] == 'B' && b[1] == 'M') return FrxKind::kBitmap;
  if (Byte(b, 0) == 0xD7 && Byte(b, 1) == 0xCD) return FrxKind::kMetafile;
  if (b[0] == 0 && b[1] == 0) return FrxKind::kIcon;
  if (IsLt(b) && b.size() > 10) {
    if (b[8] == 'B' && b[9] == 'M') return FrxKind::kBitmap;
    if (b[2] == 0 && b[3] == 0 && Byte(b, 4) == 0x46 && Byte(b, 5) == 0x01) {
      return FrxKind::kCursor;
    }
    if (b[2] == 0 && b[3] == 0) return FrxKind::kIcon;
  }
  return FrxKind::kUnknown;
}

bool ReadFrxPicture(InputFile& file, int64_t offset, FrxPicture* picture, std::string* error) {
  if (offset < 0) {
    *error = kFrxBadOffset;
    return false;
  }
  std::string head;
  if (!ReadAt(file, offset, 4, &head, error)) return false;
  const int64_t length = static_cast<int64_t>(Byte(head, 0)) | int64_t{Byte(head, 1)} << 8 |
                         int64_t{Byte(head, 2)} << 16 | int64_t{Byte(head, 3)} << 24;
  picture->data = offset + 4;
  picture->length = length;
  // A length past the end is a damaged record: said now, before anything
  // is copied. Without a known size the read below finds the end.
  const int64_t size = file.Length();
  if (size >= 0 && length > size - picture->data) {
    *error = kFrxPastEnd;
    return false;
  }
  std::string first;
  if (!ReadAt(file, picture->data, length < 16 ? length : 16, &first, error)) return false;
  picture->kind = PictureKind(first);
  return true;
}

bool ReadFrxBytes(InputFile& file, const FrxPicture& picture, std::string* bytes,
                  std::string* error) {
  const int64_t size = file.Length();
  if (picture.data < 0 || picture.length < 0 ||
      (size >= 0 && picture.length > size - picture.data)) {
    *error = kFrxPastEnd;
    return false;
  }
  return ReadAt(file, picture.data, picture.length, bytes, error);
}

std::string_view DecodableBytes(std::string_view bytes) {
  if (IsLt(bytes) && bytes.size() > kLtHeader) return bytes.substr(kLtHeader);
  return bytes;
}

}  // namespace quillon

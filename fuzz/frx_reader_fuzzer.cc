// The .FRX picture records on arbitrary bytes: every record the chain from
// offset 0 reaches (each record followed by the next), and a record at each
// of the first offsets, read as the picture list and the form icon read
// them. A damaged file must end in an error text, never a read outside it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/memory_file_system.h"
#include "project/frx_reader.h"

namespace {
constexpr size_t kMaxFrxInput = 16384;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillon;
  if (size > kMaxFrxInput) return 0;
  MemoryFileSystem fs;
  fs.AddFile("/p/F.FRX", std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  std::unique_ptr<InputFile> file = fs.OpenRead("/p/F.FRX", &error);
  if (!file) __builtin_trap();
  auto read = [&](int64_t offset) -> int64_t {
    FrxPicture picture;
    std::string bytes;
    if (!ReadFrxPicture(*file, offset, &picture, &error)) return -1;
    if (!ReadFrxBytes(*file, picture, &bytes, &error)) return -1;
    if (static_cast<int64_t>(bytes.size()) != picture.length ||
        picture.data + picture.length > static_cast<int64_t>(size)) {
      __builtin_trap();
    }
    (void)KindText(PictureKind(DecodableBytes(bytes)));
    return picture.data + picture.length;
  };
  for (int64_t offset = 0, steps = 0; offset >= 0 && steps < 64; ++steps) offset = read(offset);
  for (int64_t offset = -1; offset < 32; ++offset) read(offset);
  return 0;
}

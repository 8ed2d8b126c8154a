/*
 * Reads a file to its end in 64 KB pieces; *contents is untouched when opening fails, but keeps
 * the part already read when a later read fails.
 */
#include "platform/file_system.h"

namespace quillon {

bool ReadWholeFile(FileSystem& fs, std::string_view name, std::string* contents,
                   std::string* error) {
  auto file = fs.OpenRead(name, error);
  if (!file) return false;
  contents->clear();
  char buffer[65536];
  for (;;) {
    int64_t n = file->Read(buffer, sizeof buffer);
    if (n < 0) {
      if (error) *error = "Read error";
      return false;
    }
    if (n == 0) return true;
    contents->append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace quillon

// Physical lines of a file with the byte offset each starts at. Only CR and
// LF end a line (CR LF, LF and a lone CR each end one); every other byte,
// NUL and bytes above 127 included, is ordinary text. Memory stays bounded:
// one buffer plus the longest line, which is cut at kMaxLineLength.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>

namespace quillon {

class InputFile;

// The first CR or LF of bytes[0, n), or null: where a line ends. Lines are
// short, so one pass that looks for both bytes sixteen at a time beats a
// library search for each.
inline const char* FindLineEnd(const char* bytes, size_t n) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, lf), _mm_cmpeq_epi8(x, cr)));
    if (hits != 0) return bytes + i + __builtin_ctz(static_cast<unsigned>(hits));
  }
  for (; i < n; ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r') return bytes + i;
  }
  return nullptr;
#else
  const char* lf = static_cast<const char*>(std::memchr(bytes, '\n', n));
  const char* cr = static_cast<const char*>(
      std::memchr(bytes, '\r', lf != nullptr ? static_cast<size_t>(lf - bytes) : n));
  return cr != nullptr ? cr : lf;
#endif
}

class LineReader {
 public:
  // Longer lines keep their first kMaxLineLength bytes; the rest of such a
  // line is passed over so that line numbers and offsets stay right.
  static constexpr size_t kMaxLineLength = 8 << 20;

  explicit LineReader(InputFile& file, size_t buffer_size = 64 * 1024);

  // The next line without its line end. The view stays valid until the next
  // call. False at the end of the file or when a read failed.
  bool Next(std::string_view* line);
  // Offset of the line Next returned last.
  int64_t LineStart() const { return line_start_; }
  // Offset of the next byte to be read: the start of the next line.
  int64_t Position() const { return buffer_offset_ + static_cast<int64_t>(begin_); }
  // Continues reading at a remembered offset.
  bool Seek(int64_t position);
  // A read error ended reading.
  bool Failed() const { return failed_; }

 private:
  bool Fill();
  void Spill(const char* bytes, size_t n);

  InputFile& file_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_;
  size_t begin_ = 0, end_ = 0;
  int64_t buffer_offset_ = 0;  // file offset of buffer_[0]
  int64_t line_start_ = 0;
  bool at_end_ = false;
  bool failed_ = false;
  std::string spill_;  // a line that crosses the buffer's end
};

}  // namespace quillon

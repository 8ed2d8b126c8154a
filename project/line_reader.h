// Physical lines of a file with the byte offset each starts at. Only CR and
// LF end a line (CR LF, LF and a lone CR each end one); every other byte,
// NUL and bytes above 127 included, is ordinary text. Memory stays bounded:
// one buffer plus the longest line, which is cut at kMaxLineLength.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillon {

class InputFile;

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

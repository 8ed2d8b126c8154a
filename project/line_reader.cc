// Buffered physical-line reading: see line_reader.h.
#include "project/line_reader.h"

#include <cstring>

#include "platform/file_system.h"

namespace quillon {

// At least 16 bytes: with a capacity of 0 a read could bring nothing, which Fill takes for the end
// of the file.
LineReader::LineReader(InputFile& file, size_t buffer_size)
    : file_(file), buffer_(new char[buffer_size < 16 ? 16 : buffer_size]),
      capacity_(buffer_size < 16 ? 16 : buffer_size) {}

// Call it only when begin_ equals end_, as unread bytes are dropped. Adding end_ before clearing
// it keeps Position() right even when no more bytes come.
bool LineReader::Fill() {
  buffer_offset_ += static_cast<int64_t>(end_);
  begin_ = end_ = 0;
  if (at_end_ || failed_) return false;
  int64_t n = file_.Read(buffer_.get(), static_cast<int64_t>(capacity_));
  if (n < 0) {
    failed_ = true;
    return false;
  }
  if (n == 0) {
    at_end_ = true;
    return false;
  }
  end_ = static_cast<size_t>(n);
  return true;
}

// spill_ never grows past the cap, so room cannot wrap below zero.
void LineReader::Spill(const char* bytes, size_t n) {
  size_t room = kMaxLineLength - spill_.size();
  spill_.append(bytes, n < room ? n : room);
}

bool LineReader::Next(std::string_view* line) {
  if (begin_ == end_ && !Fill()) return false;
  line_start_ = Position();
  bool spilled = false;
  spill_.clear();
  for (;;) {
    const char* p = buffer_.get() + begin_;
    size_t n = end_ - begin_;
    const char* stop = FindLineEnd(p, n);
    if (!stop) {
      Spill(p, n);
      spilled = true;
      begin_ = end_;
      // The buffer held at least one byte here, so a file ending in a line end yields no extra
      // empty line.
      if (!Fill()) {
        *line = spill_;  // the last line has no line end
        return true;
      }
      continue;
    }
    size_t length = static_cast<size_t>(stop - p);
    begin_ += length + 1;
    if (spilled) {
      Spill(p, length);
      *line = spill_;
    } else {
      *line = std::string_view(p, length);
    }
    if (*stop == '\r') {
      if (begin_ == end_) {
        // The CR ends the buffer: look at the next byte for its LF, keeping
        // the line out of the buffer that is about to be refilled.
        if (!spilled) {
          Spill(p, length);
          *line = spill_;
        }
        // Without this an LF opening the new buffer would count as another, empty line.
        if (Fill() && buffer_[begin_] == '\n') ++begin_;
      } else if (buffer_[begin_] == '\n') {
        ++begin_;
      }
    }
    return true;
  }
}

// A position equal to the buffer's end is accepted too; the next call then refills.
bool LineReader::Seek(int64_t position) {
  if (position >= buffer_offset_ && position <= buffer_offset_ + static_cast<int64_t>(end_)) {
    begin_ = static_cast<size_t>(position - buffer_offset_);
    return true;
  }
  // end_ must be 0 here, or the next Fill would add the old length to the new offset.
  begin_ = end_ = 0;
  at_end_ = false;
  failed_ = !file_.Seek(position);
  buffer_offset_ = position;
  return !failed_;
}

}  // namespace quillon

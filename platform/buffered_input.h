// An input file read through a buffer of its own, over the few calls a
// system gives for reading an open file: reads, and moving to a position.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/file_system.h"

namespace quillon {

class BufferedInput : public InputFile {
 public:
  int64_t Read(char* buffer, int64_t n) override {
    if (n <= 0) return 0;
    int64_t done = 0;
    while (done < n) {
      if (begin_ < end_) {
        int64_t take = std::min<int64_t>(n - done, end_ - begin_);
        std::memcpy(buffer + done, buffer_ + begin_, static_cast<size_t>(take));
        begin_ += take;
        done += take;
        continue;
      }
      if (at_end_) break;
      if (n - done >= kSize) {  // large reads bypass the buffer
        begin_ = end_ = 0;
        int64_t got = RawRead(buffer + done, n - done);
        if (got < 0) return done > 0 ? done : -1;
        if (got == 0) {
          at_end_ = true;
          break;
        }
        offset_ += got;
        done += got;
        continue;
      }
      int64_t got = RawRead(buffer_, kSize);
      if (got < 0) return done > 0 ? done : -1;
      begin_ = 0;
      end_ = got;
      offset_ += got;
      if (got == 0) {
        at_end_ = true;
        break;
      }
    }
    return done;
  }

  // The format of a source file is told from its first bytes, and then it is
  // read from the start: a seek into what the buffer holds moves within it,
  // so that the file is read from the disk once.
  bool Seek(int64_t position) override {
    if (position < 0) return false;
    const int64_t buffer_start = offset_ - end_;
    if (position >= buffer_start && position <= offset_) {
      begin_ = position - buffer_start;
      // The end seen is still the end when the position is where it was seen.
      at_end_ = at_end_ && position == offset_;
      return true;
    }
    begin_ = end_ = 0;
    at_end_ = false;
    if (!RawSeek(position)) return false;  // the file stays where it was
    offset_ = position;
    return true;
  }

 protected:
  // At most n bytes from the file's position on: their count, 0 at the end,
  // below 0 on an error.
  virtual int64_t RawRead(char* to, int64_t n) = 0;
  virtual bool RawSeek(int64_t position) = 0;

 private:
  static constexpr int64_t kSize = 65536;
  char buffer_[kSize];
  // buffer_[begin_, end_) is still to be read; the buffer holds the bytes
  // just before offset_, the position of the file.
  int64_t begin_ = 0, end_ = 0;
  int64_t offset_ = 0;
  // A read met the end: more reads there would only meet it again.
  bool at_end_ = false;
};

}  // namespace quillon

// An output file written through a buffer of its own, over the few calls a
// system gives for writing an open file: writing at a position, its length,
// closing it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace quillon {

// A derived file calls Close() in its own destructor, while its handle is
// still its own.
class BufferedOutput : public OutputFile {
 public:
  explicit BufferedOutput(int64_t position) : position_(position) {}

  bool Write(std::string_view bytes) override {
    if (!open_ || failed_) return false;
    if (pending_.size() + bytes.size() > kSize && !Flush()) return false;
    if (bytes.size() >= kSize) return WriteAll(bytes);
    pending_.append(bytes);
    return true;
  }

  int64_t Length() override {
    if (!open_ || !Flush()) return -1;
    return RawLength();
  }

  bool SeekWrite(int64_t position) override {
    if (!open_ || !Flush() || position < 0) return false;
    position_ = position;
    return true;
  }

  bool Close() override {
    if (!open_) return false;
    bool ok = Flush() && !failed_;
    if (!RawClose()) ok = false;
    open_ = false;
    return ok;
  }

 protected:
  // Up to n bytes at position: how many were written, 0 or below on an error.
  virtual int64_t RawWriteAt(const char* bytes, int64_t n, int64_t position) = 0;
  // The file's length on the disk, below 0 on an error.
  virtual int64_t RawLength() = 0;
  virtual bool RawClose() = 0;

 private:
  static constexpr size_t kSize = 65536;
  bool Flush() {
    if (pending_.empty()) return !failed_;
    bool ok = WriteAll(pending_);
    pending_.clear();
    return ok;
  }
  bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const int64_t n = RawWriteAt(bytes.data(), static_cast<int64_t>(bytes.size()), position_);
      if (n <= 0) {
        failed_ = true;
        return false;
      }
      position_ += n;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  int64_t position_;
  std::string pending_;
  bool open_ = true;
  bool failed_ = false;
};

}  // namespace quillon

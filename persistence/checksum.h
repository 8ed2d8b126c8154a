// A 64-bit hash over lines, texts and numbers, for the checksums that tell a
// damaged saved analysis and the digests that tell whether what a file's
// analysis depended on has changed. Eight bytes are mixed at a time, so a
// file of many megabytes is summed in a few milliseconds; it guards against
// damage and chance, not against a file made to deceive it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace quillon {

class Checksum {
 public:
  void AddBytes(std::string_view bytes) {
    const char* p = bytes.data();
    size_t n = bytes.size();
    while (n >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      Mix(word);
      p += 8;
      n -= 8;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    Mix(tail ^ (static_cast<uint64_t>(n) << 56));
  }
  // A line and its end, so that "ab" + "c" differs from "a" + "bc".
  void AddLine(std::string_view line) {
    AddBytes(line);
    Mix(0x0A0D0A0D0A0D0A0Dull);
  }
  void AddText(std::string_view text) {
    Mix(text.size());
    AddBytes(text);
  }
  void AddNumber(uint64_t number) { Mix(number); }
  uint64_t value() const {
    uint64_t h = state_;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
  }

 private:
  void Mix(uint64_t word) {
    state_ ^= word;
    state_ *= 0x9E3779B97F4A7C15ull;
    state_ ^= state_ >> 29;
  }
  uint64_t state_ = 0x6A09E667F3BCC908ull;
};

}  // namespace quillon

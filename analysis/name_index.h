// A hash index of names compared as the tables compare them (code page 1252
// case folding, trailing blanks ignored), giving the first position added
// under each name. Built once over a sorted table, it answers what a binary
// search for the first equal entry would, without comparing strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace quillon {

// Hash of a name as the tables compare it: folded, trailing blanks ignored.
uint64_t FoldedNameHash(std::string_view name);
// The same hash of a name already folded (folding leaves it as it is), as
// the words of a lower-cased line are: no byte goes through the table.
uint64_t FoldedNameHashOfFolded(std::string_view folded);

// Marks a name that is already folded to lower case.
struct AlreadyFolded {};

// A name looked up in several indexes: trimmed once, hashed at most once
// (and only when an index's first-letter-and-length filter lets it pass).
class NameKey {
 public:
  explicit NameKey(std::string_view name) : trimmed_(TrimRight(name)) {}
  NameKey(std::string_view folded, AlreadyFolded) : trimmed_(TrimRight(folded)), folded_(true) {}
  std::string_view trimmed() const { return trimmed_; }
  uint64_t hash() const {
    if (!hashed_) {
      hash_ = folded_ ? FoldedNameHashOfFolded(trimmed_) : FoldedNameHash(trimmed_);
      hashed_ = true;
    }
    return hash_;
  }

 private:
  std::string_view trimmed_;
  bool folded_ = false;
  mutable uint64_t hash_ = 0;
  mutable bool hashed_ = false;
};

class NameIndex {
 public:
  void Clear();
  // Makes room for n names, so building does not rehash.
  void Reserve(size_t n);
  // Indexes name at position unless an equal name is already indexed.
  void Add(std::string_view name, int32_t position);
  // The same in one lookup: the position of the equal name indexed before,
  // or position when name is new (and now indexed).
  int32_t FindOrAdd(std::string_view name, int32_t position);
  // The position of the first name added equal to name, or 0.
  int32_t Find(std::string_view name) const;
  int32_t Find(const NameKey& key) const;
  size_t size() const { return count_; }

  // What the index was built over, so a lookup can tell it is still current.
  int32_t built_count = -1;
  const void* built_data = nullptr;

 private:
  // All a lookup reads of an entry but its name's bytes: in a large index
  // every slot looked at is a cache miss of its own.
  struct Slot {
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    uint32_t hash = 0;
    int32_t position = 0;
    uint32_t offset = 0;         // of the name in text_
    uint32_t length = kEmpty;    // of the name; kEmpty: no entry
  };
  void Grow();
  int32_t FindSlot(std::string_view trimmed, uint64_t hash) const;

  // Lengths (bit 31: 31 and more) of the names under each folded first
  // byte: most names looked up in a small index are rejected by this alone.
  static uint32_t LengthBit(size_t n) { return 1u << (n < 31 ? n : 31); }
  uint32_t lengths_by_first_[256] = {};
  bool has_empty_ = false;

  std::vector<Slot> slots_;
  std::string text_;  // the names, trimmed, as added, one after the other
  size_t count_ = 0;
};

// The entry of entries that name stands for in index: a name new to the
// index gets a new entry, made at the end of entries.
template <typename Entries>
int32_t SlotOf(NameIndex& index, Entries& entries, std::string_view name) {
  const int32_t fresh = static_cast<int32_t>(entries.size());
  const int32_t slot = index.FindOrAdd(name, fresh);
  if (slot == fresh) entries.emplace_back();
  return slot;
}

}  // namespace quillon

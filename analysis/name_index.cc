// Open addressing over folded-name hashes; the names are kept as added, one
// after the other, and compared without case only when the hashes and
// lengths agree.
#include "analysis/name_index.h"

#include "platform/codepage.h"

namespace quillon {

// Adding and looking up share one linear probe that starts at the low bits of the hash. Adding
// first grows the slots if they would become more than half full, so a free slot always ends the
// probe. Looking up asks a filter of first bytes and lengths before it hashes the name.
uint64_t FoldedNameHash(std::string_view name) {
  name = TrimRight(name);
  uint64_t h = 1469598103934665603ull;
  for (char c : name) {
    h ^= Lower1252(static_cast<unsigned char>(c));
    h *= 1099511628211ull;
  }
  // Multiplying carries only upward, so high bits are mixed into the low ones that choose the
  // slot.
  return h ^ (h >> 29);
}

uint64_t FoldedNameHashOfFolded(std::string_view folded) {
  folded = TrimRight(folded);
  uint64_t h = 1469598103934665603ull;
  for (char c : folded) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h ^ (h >> 29);
}

void NameIndex::Clear() {
  slots_.clear();
  text_.clear();
  count_ = 0;
  for (uint32_t& m : lengths_by_first_) m = 0;
  has_empty_ = false;
  built_count = -1;
  built_data = nullptr;
}

void NameIndex::Reserve(size_t n) {
  // Kept a power of two so that size minus one works as a mask; n = 9 gives 32.
  size_t want = 16;
  while (want < 2 * n) want *= 2;
  if (want <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(want, Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.length == Slot::kEmpty) continue;
    // The stored hash is enough to place an entry again, and the names, all distinct, need no
    // comparing.
    size_t i = s.hash & mask;
    while (slots_[i].length != Slot::kEmpty) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void NameIndex::Grow() { Reserve(count_ + 1 > 8 ? 2 * count_ : 8); }

int32_t NameIndex::FindSlot(std::string_view trimmed, uint64_t hash) const {
  if (slots_.empty()) return -1;
  const size_t mask = slots_.size() - 1;
  const uint32_t h = static_cast<uint32_t>(hash);
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    // A free slot is returned as well, so callers must check its length.
    if (s.length == Slot::kEmpty) return static_cast<int32_t>(i);
    if (s.hash == h && s.length == trimmed.size() &&
        EqualsNoCase(std::string_view(text_.data() + s.offset, s.length), trimmed)) {
      return static_cast<int32_t>(i);
    }
  }
}

void NameIndex::Add(std::string_view name, int32_t position) { FindOrAdd(name, position); }

int32_t NameIndex::FindOrAdd(std::string_view name, int32_t position) {
  // Growing replaces the slots, so it must come before s refers to one.
  if (2 * (count_ + 1) > slots_.size()) Grow();
  std::string_view trimmed = TrimRight(name);
  const uint64_t hash = FoldedNameHash(trimmed);
  Slot& s = slots_[FindSlot(trimmed, hash)];
  if (s.length != Slot::kEmpty) return s.position;
  s.hash = static_cast<uint32_t>(hash);
  s.position = position;
  // Taken before the append below, so it is where the name will start.
  s.offset = static_cast<uint32_t>(text_.size());
  s.length = static_cast<uint32_t>(trimmed.size());
  if (trimmed.empty()) {
    has_empty_ = true;
  } else {
    const unsigned char first = Lower1252(static_cast<unsigned char>(trimmed[0]));
    lengths_by_first_[first] |= LengthBit(trimmed.size());
  }
  text_.append(trimmed);
  ++count_;
  return position;
}

int32_t NameIndex::Find(std::string_view name) const { return Find(NameKey(name)); }

int32_t NameIndex::Find(const NameKey& key) const {
  const std::string_view trimmed = key.trimmed();
  // A clear bit proves the name absent; a set bit may come from another name, so the probe
  // decides.
  if (trimmed.empty() ? !has_empty_
                      : !(lengths_by_first_[Lower1252(static_cast<unsigned char>(trimmed[0]))] &
                          LengthBit(trimmed.size()))) {
    return 0;
  }
  const int32_t i = FindSlot(trimmed, key.hash());
  if (i < 0 || slots_[i].length == Slot::kEmpty) return 0;
  return slots_[i].position;
}

}  // namespace quillon

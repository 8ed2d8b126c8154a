// The second pass over one Basic file: every code line of its procedures is
// read again and each identifier is resolved and recorded (assignments,
// references, calls, file dependencies), while the same tokens drive the
// complexity and loop counters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/resolver.h"

namespace quillon {

struct Session;
struct LoopCounter;

// Runs the second pass over file (an index of the file table). Files that
// are not Basic source, binary files and files the first pass could not read
// contribute nothing.
void ReferencePass(Session& session, int32_t file);

// The same pass with its records kept in records (begun here) for
// MergeSecondPassRecords; it writes no table but its own procedures'
// counters. may_yield false: it runs off the interface's thread.
void ReadReferences(Session& session, int32_t file, SecondPassRecords& records, bool may_yield);

// A word a viewer asks about: the token loop stops at the token that covers
// column and keeps what it resolved to.
struct LineProbe {
  size_t column = 0;
  bool hit = false;
  Resolution result;
};

// The token loop over one lower-cased code line of the resolver's current
// procedure. loops null: nothing is counted.
void RunTokenLoop(Resolver& resolver, std::string_view line, LoopCounter* loops,
                  LineProbe* probe);

}  // namespace quillon

// The first-pass reader of one project file: format, form description,
// attribute lines, and the code lines that open procedures or declare
// something, handed to the declaration parser.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/conditional_branches.h"

namespace quillon {

struct Session;

// Reads file file_index of the session's file table.
void ReadSourceFile(Session& session, int32_t file_index);

// The same reader with its ring of the last lines read; one reader may serve
// every file of a pass.
class SourceFileReader {
 public:
  static constexpr int kRingSize = 201;
  // A remembered line keeps at most this many bytes; nothing reads more.
  static constexpr size_t kRingLineBytes = 64 * 1024;

  explicit SourceFileReader(Session& session) : session_(session) {}
  void Read(int32_t file_index);

  // Ring position of the line read last (0 to 200), and a remembered line.
  int RingPosition() const { return ring_position_; }
  const std::string& RingLine(int position) const { return ring_[position]; }

 private:
  Session& session_;
  std::array<std::string, kRingSize> ring_;
  int ring_position_ = 0;
  ConditionalBranches branches_;  // of the file being read
};

}  // namespace quillon

// Uses from files saved in binary format. Such a file cannot be read as
// code, but its code keeps every name it uses as plain bytes: each name of
// the tables that another file can see and that stands in the file as a
// whole word, in any case, counts as used from that file (so does one that
// the byte or 16-bit number before it gives the length of, whatever byte
// follows it). A binary file that merely holds a word of the same spelling
// makes a name used that is not; that costs a missed dead item, never a
// deleted used one.
#pragma once

#include <cstdint>
#include <memory>

namespace quillon {

struct Session;

// The names a binary file can use, gathered from the tables once the first
// pass and the DLL procedures are in: public procedures, DLL procedures and
// globals.
class BinaryUseNames {
 public:
  explicit BinaryUseNames(const Session& session);
  ~BinaryUseNames();
  BinaryUseNames(const BinaryUseNames&) = delete;
  BinaryUseNames& operator=(const BinaryUseNames&) = delete;

  // Reads binary Basic file file and records its uses: a procedure it names
  // is live from the file (UsedInBinaryFile) and a global gains a reference,
  // each once per file, and the file uses the file that declares them.
  void RecordUses(Session& session, int32_t file);

 private:
  struct Index;
  std::unique_ptr<Index> index_;
};

}  // namespace quillon

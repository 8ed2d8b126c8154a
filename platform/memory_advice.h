// Advice to the operating system about large in-memory tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillon {

// Asks for large pages behind the whole 2 MB blocks of [data, data + bytes):
// a table of tens of megabytes then costs a few dozen page faults on first
// touch instead of thousands. Pages stay unbacked until touched. Harmless
// where the system has no such pages or the range is small.
void AdviseLargePages(const void* data, size_t bytes);

// The bound on the process's address space in bytes (`ulimit -v`), and the
// address space each new thread reserves for its stack; 0 when there is no
// bound, or the size is not known.
uint64_t AddressSpaceLimit();
uint64_t ThreadStackReserve();

}  // namespace quillon

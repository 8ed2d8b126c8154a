// Advice to the operating system about large in-memory tables.
#pragma once

#include <cstddef>

namespace quillon {

// Asks for large pages behind the whole 2 MB blocks of [data, data + bytes):
// a table of tens of megabytes then costs a few dozen page faults on first
// touch instead of thousands. Pages stay unbacked until touched. Harmless
// where the system has no such pages or the range is small.
void AdviseLargePages(const void* data, size_t bytes);

}  // namespace quillon

// Windows gives large pages only to programs holding a privilege users lack,
// so no advice is given; nor does it back pages without touching them.
#include "platform/memory_advice.h"

namespace quillon {

void AdviseLargePages(const void* /*data*/, size_t /*bytes*/) {}

// Windows bounds a process's memory only through job objects, which do not
// count reserved stacks.
uint64_t AddressSpaceLimit() { return 0; }
uint64_t ThreadStackReserve() { return 0; }

}  // namespace quillon

// Windows gives large pages only to programs holding a privilege users lack,
// so no advice is given.
#include "platform/memory_advice.h"

namespace quillon {

void AdviseLargePages(const void* /*data*/, size_t /*bytes*/) {}

}  // namespace quillon

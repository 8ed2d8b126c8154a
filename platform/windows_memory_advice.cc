// Windows gives large pages only to programs holding a privilege users lack,
// so no advice is given; nor does it back pages without touching them.
#include "platform/memory_advice.h"

namespace quillon {

void AdviseLargePages(const void* /*data*/, size_t /*bytes*/) {}

struct PageWarmer::State {};
PageWarmer::PageWarmer() = default;
PageWarmer::~PageWarmer() = default;
void PageWarmer::Warm(const void* /*data*/, size_t /*bytes*/) {}

}  // namespace quillon

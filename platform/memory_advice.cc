// Large-page advice through madvise where the system offers it.
#include "platform/memory_advice.h"

#include <sys/mman.h>

#include <cstdint>

namespace quillon {

void AdviseLargePages(const void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kBlock = uintptr_t{2} << 20;
  if (data == nullptr || bytes < 2 * kBlock) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kBlock - 1) & ~(kBlock - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kBlock - 1);
  if (end <= begin) return;
  // Only advice: a refusal changes nothing.
  (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace quillon

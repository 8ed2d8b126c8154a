// Large-page advice through madvise where the system offers it, and the
// bounds on threads' stacks.
#include "platform/memory_advice.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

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

uint64_t AddressSpaceLimit() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return static_cast<uint64_t>(limit.rlim_cur);
}

uint64_t ThreadStackReserve() {
  // A new thread's stack is as large as the main thread's may grow, unless
  // that is unbounded: then the C library takes 2 MB on most systems.
  struct rlimit limit;
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return 0;
  return limit.rlim_cur == RLIM_INFINITY ? uint64_t{2} << 20 : static_cast<uint64_t>(limit.rlim_cur);
}

}  // namespace quillon

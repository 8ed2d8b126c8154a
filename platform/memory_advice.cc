// Large-page advice and page backing through madvise where the system offers
// them.
#include "platform/memory_advice.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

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

struct PageWarmer::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<uintptr_t, uintptr_t>> ranges;  // guarded by mutex
  bool quit = false;                                   // guarded by mutex
  std::thread thread;

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return quit || !ranges.empty(); });
      if (quit) return;
      const auto [begin, end] = ranges.front();
      ranges.pop_front();
      lock.unlock();
#ifdef MADV_POPULATE_WRITE
      // A refusal (an older system, a range freed meanwhile) leaves the
      // pages to be backed on first touch, as without the warmer.
      (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
      lock.lock();
    }
  }
};

PageWarmer::PageWarmer() {
#ifdef MADV_POPULATE_WRITE
  auto state = std::make_unique<State>();
  try {
    state->thread = std::thread([s = state.get()] { s->Run(); });
  } catch (const std::exception&) {
    return;  // without a thread the pages are backed on first touch
  }
  state_ = std::move(state);
#endif
}

PageWarmer::~PageWarmer() {
  if (!state_) return;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->quit = true;
  }
  state_->wake.notify_one();
  state_->thread.join();
}

void PageWarmer::Warm(const void* data, size_t bytes) {
  if (!state_ || data == nullptr || bytes == 0) return;
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->ranges.emplace_back(begin, end);
  }
  state_->wake.notify_one();
}

}  // namespace quillon

// Workers take the files in order from a shared position; the calling
// thread waits for the file whose commit is next. A worker starts a file
// only while the files started and not yet committed stay within the window
// (the next file to commit may always start, so the run never stalls), which
// bounds the memory the finished and waiting work holds.
#include "analysis/file_pipeline.h"

#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon {

namespace {

// How long the calling thread waits before it lets the interface run.
constexpr std::chrono::milliseconds kIdleEvery{20};
// A worker takes up to this many files, or bytes of them, at a time.
constexpr int32_t kRunFiles = 32;
constexpr int64_t kRunBytes = 256 * 1024;

bool RunInline(int32_t first, int32_t last, const PipelineHooks& hooks) {
  for (int32_t i = first; i <= last; ++i) {
    std::exception_ptr error;
    try {
      hooks.work(i);
    } catch (...) {
      error = std::current_exception();
    }
    if (!hooks.commit(i, error)) return false;
  }
  return true;
}

}  // namespace

int ThreadCount(int requested) {
  if (requested >= 1) return requested;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

bool RunFilePipeline(int32_t first, int32_t last, int threads, int64_t window_bytes,
                     const PipelineHooks& hooks) {
  if (last < first) return true;
  if (threads <= 1 || last == first) return RunInline(first, last, hooks);

  struct Slot {
    bool done = false;
    int64_t bytes = 0;
    std::exception_ptr error;
  };
  std::vector<Slot> slots(static_cast<size_t>(last - first + 1));
  auto slot = [&](int32_t i) -> Slot& { return slots[static_cast<size_t>(i - first)]; };
  std::mutex mutex;
  std::condition_variable may_start, finished;
  int32_t next = first;           // the next file a worker takes
  int32_t committed = first - 1;  // the last file committed
  int64_t in_flight = 0;          // bytes of the files started and not committed
  int waiting = 0;                // workers waiting for room in the window
  bool quit = false;
  // Many small files must not pile up either.
  const int32_t max_files = 64 * threads + 64;

  auto worker = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      ++waiting;
      may_start.wait(lock, [&] {
        if (quit || next > last) return true;
        if (next == committed + 1) return true;
        return next - committed <= max_files && in_flight + hooks.bytes(next) <= window_bytes;
      });
      --waiting;
      if (quit || next > last) return;
      // A run of small files is taken at once: one wake-up, not one per file.
      const int32_t begin = next;
      int64_t run_bytes = 0;
      do {
        slot(next).bytes = hooks.bytes(next);
        run_bytes += slot(next).bytes;
        in_flight += slot(next).bytes;
        ++next;
      } while (next <= last && next - begin < kRunFiles && run_bytes < kRunBytes &&
               next - committed <= max_files && in_flight + hooks.bytes(next) <= window_bytes);
      const int32_t end = next;
      lock.unlock();
      std::vector<std::exception_ptr> errors(static_cast<size_t>(end - begin));
      for (int32_t i = begin; i < end; ++i) {
        if (hooks.stop()) break;
        try {
          hooks.work(i);
        } catch (...) {
          errors[static_cast<size_t>(i - begin)] = std::current_exception();
        }
      }
      lock.lock();
      for (int32_t i = begin; i < end; ++i) {
        slot(i).error = errors[static_cast<size_t>(i - begin)];
        slot(i).done = true;
      }
      finished.notify_one();
    }
  };

  std::vector<std::thread> pool;
  // Joined however the calling thread leaves, a throwing hook included.
  struct Joiner {
    std::mutex& mutex;
    bool& quit;
    std::condition_variable& may_start;
    std::vector<std::thread>& pool;
    ~Joiner() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
      }
      may_start.notify_all();
      for (std::thread& t : pool) t.join();
    }
  } joiner{mutex, quit, may_start, pool};
  const int count = std::min<int64_t>(threads, last - first + 1);
  for (int k = 0; k < count; ++k) pool.emplace_back(worker);

  for (int32_t i = first; i <= last; ++i) {
    std::exception_ptr error;
    {
      std::unique_lock<std::mutex> lock(mutex);
      while (!slot(i).done) {
        if (!finished.wait_for(lock, kIdleEvery, [&] { return slot(i).done; }) && hooks.idle) {
          lock.unlock();
          hooks.idle();
          lock.lock();
        }
      }
      error = slot(i).error;
      slot(i).error = nullptr;
    }
    const bool go_on = hooks.commit(i, error);
    bool wake = false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      committed = i;
      in_flight -= slot(i).bytes;
      if (!go_on) quit = true;
      // Waking the workers for every commit would cost more than small
      // files' work: only when the next file must start, or a whole run fits.
      wake = waiting > 0 && next <= last &&
             (next == committed + 1 || (next - committed <= max_files - kRunFiles &&
                                        in_flight <= window_bytes - kRunBytes));
    }
    if (!go_on) return false;
    if (wake) may_start.notify_all();
  }
  return true;
}

}  // namespace quillon

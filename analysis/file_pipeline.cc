// The calling thread admits the files ahead of its commits, as far as the
// window lets it (the next file to commit always, so the run never stalls),
// and commits them in order; workers take runs of admitted files and work
// them. The window bounds the memory that finished and waiting work holds.
#include "analysis/file_pipeline.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon {

namespace {

// How long the calling thread waits before it lets the interface run.
constexpr std::chrono::milliseconds kIdleEvery{20};
// A worker takes up to this many files, or bytes of them, at a time: one
// wake-up for a run of small files, not one per file.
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
  if (threads <= 1) return RunInline(first, last, hooks);

  struct Slot {
    bool done = false;
    int64_t bytes = 0;
    std::exception_ptr error;
  };
  std::vector<Slot> slots(static_cast<size_t>(last - first + 1));
  auto slot = [&](int32_t i) -> Slot& { return slots[static_cast<size_t>(i - first)]; };
  std::mutex mutex;
  std::condition_variable may_start, finished;
  // Guarded by mutex:
  int32_t next = first;          // the next file a worker takes
  int32_t ready = first - 1;     // the last file admitted for the workers
  int waiting = 0;               // workers waiting for an admitted file
  bool quit = false;
  // The calling thread's own:
  int32_t admitted = first - 1;
  int64_t in_flight = 0;  // bytes of the files admitted and not committed
  const int32_t max_ahead = std::max<int32_t>(hooks.max_ahead, 1);

  auto worker = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      ++waiting;
      may_start.wait(lock, [&] { return quit || next > last || next <= ready; });
      --waiting;
      if (quit || next > last) return;
      const int32_t begin = next;
      int64_t run_bytes = 0;
      do {
        run_bytes += slot(next).bytes;
        ++next;
      } while (next <= ready && next - begin < kRunFiles && run_bytes < kRunBytes);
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
  const int count = static_cast<int>(std::min<int64_t>(threads, last - first + 1));
  for (int k = 0; k < count; ++k) {
    // A process short of memory or threads may get fewer, or none.
    try {
      pool.emplace_back(worker);
    } catch (const std::exception&) {
      break;
    }
  }
  if (pool.empty()) return RunInline(first, last, hooks);

  for (int32_t i = first; i <= last; ++i) {
    // Admit what the window lets in; file i itself always.
    const int32_t admitted_before = admitted;
    while (admitted < last) {
      const int32_t j = admitted + 1;
      const int64_t bytes = hooks.bytes(j);
      if (j != i && (j - i >= max_ahead || in_flight + bytes > window_bytes)) break;
      in_flight += bytes;
      admitted = j;
      std::lock_guard<std::mutex> lock(mutex);
      slot(j).bytes = bytes;
    }
    if (admitted > admitted_before) {
      int wake = 0;
      bool wake_all = false;
      {
        std::lock_guard<std::mutex> lock(mutex);
        ready = admitted;
        wake = std::min(waiting, (admitted - admitted_before + kRunFiles - 1) / kRunFiles);
        wake_all = wake >= waiting;
      }
      if (wake_all) {
        may_start.notify_all();
      } else {
        for (int k = 0; k < wake; ++k) may_start.notify_one();
      }
    }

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
      in_flight -= slot(i).bytes;
    }
    const bool go_on = hooks.commit(i, error);
    if (!go_on) return false;
  }
  return true;
}

}  // namespace quillon

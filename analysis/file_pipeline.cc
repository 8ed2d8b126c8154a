// The calling thread admits the files ahead of its commits, as far as the
// window lets it (the next file to commit always, so the run never stalls),
// and commits them in order; workers take runs of admitted files and work
// them. The window bounds the memory that finished and waiting work holds.
#include "analysis/file_pipeline.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/memory_advice.h"

namespace quillon {

namespace {

// How long the calling thread waits before it lets the interface run.
constexpr std::chrono::milliseconds kIdleEvery{20};
// A worker takes up to this many files, or bytes of them, at a time: one
// wake-up for a run of small files, not one per file.
constexpr int32_t kRunFiles = 32;
constexpr int64_t kRunBytes = 256 * 1024;
// Leftovers of this many commits, or of files this large together, wake a
// waiting worker to free them: the window counts a file only until its
// commit, so what waits to be freed must stay small beside it.
constexpr size_t kReleaseBatch = 8;
constexpr int64_t kReleaseBytes = 512 * 1024;

// File i's work; what it threw, or null.
std::exception_ptr Work(int32_t i, const PipelineHooks& hooks) {
  try {
    hooks.work(i);
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// The same on a worker, where a stop asked for ends the work not yet begun.
std::exception_ptr WorkOn(int32_t i, const PipelineHooks& hooks) {
  if (hooks.stop && hooks.stop()) return nullptr;
  return Work(i, hooks);
}

bool RunInline(int32_t first, int32_t last, const PipelineHooks& hooks) {
  for (int32_t i = first; i <= last; ++i) {
    const bool go_on = hooks.commit(i, Work(i, hooks));
    if (hooks.release) hooks.release(i);
    if (!go_on) return false;
  }
  return true;
}

}  // namespace

int ThreadCount(int requested) {
  const unsigned cores = std::thread::hardware_concurrency();
  int count = requested >= 1 ? requested : (cores == 0 ? 1 : static_cast<int>(cores));
  // Every thread reserves its stack in the address space: under a bound on
  // it (`ulimit -v`) the stacks of a thread per core could leave the tables
  // no room, so they may take an eighth of it at most.
  const uint64_t limit = AddressSpaceLimit(), stack = ThreadStackReserve();
  if (limit > 0 && stack > 0) {
    count = static_cast<int>(std::min<uint64_t>(count, std::max<uint64_t>(limit / 8 / stack, 1)));
  }
  return count;
}

void RunParts(int threads, int32_t parts, const std::function<void(int32_t part)>& work) {
  std::atomic<int32_t> next{0};
  std::mutex mutex;
  std::exception_ptr failure;  // guarded by mutex
  auto run = [&] {
    for (int32_t part = next++; part < parts; part = next++) {
      try {
        work(part);
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  const int helpers = std::min<int64_t>(threads, parts) - 1;
  for (int k = 0; k < helpers; ++k) {
    // Without a thread to spare the calling thread runs the parts alone.
    try {
      pool.emplace_back(run);
    } catch (const std::exception&) {
      break;
    }
  }
  run();
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

void RunRanges(int threads, int32_t first, int32_t end, int32_t part_size,
               const std::function<void(int32_t begin, int32_t stop)>& work) {
  if (end <= first) return;
  const int32_t parts = (end - first + part_size - 1) / part_size;
  RunParts(threads, parts, [&](int32_t part) {
    const int32_t begin = first + part * part_size;
    work(begin, std::min(end, begin + part_size));
  });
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
  std::vector<int32_t> to_release;  // files committed, their leftovers not freed
  int64_t release_bytes = 0;         // their source bytes
  int32_t awaited = first - 1;       // the file the calling thread waits for
  int32_t committing = first;        // the next file the calling thread commits
  int workers = 0;                   // threads in the pool
  // The calling thread's own:
  int32_t admitted = first - 1;
  int64_t in_flight = 0;  // bytes of the files admitted and not committed
  const int32_t max_ahead = std::max<int32_t>(hooks.max_ahead, 1);

  // Frees the leftovers waiting, with the lock held on entry and on return.
  auto release_waiting = [&](std::unique_lock<std::mutex>& lock) {
    while (!to_release.empty()) {
      std::vector<int32_t> files;
      files.swap(to_release);
      release_bytes = 0;
      lock.unlock();
      for (int32_t i : files) hooks.release(i);
      lock.lock();
    }
  };
  auto worker = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      ++waiting;
      // A worker with no file left stays for the leftovers until the end.
      may_start.wait(lock, [&] {
        return quit || (next <= last && next <= ready) || !to_release.empty();
      });
      --waiting;
      release_waiting(lock);
      if (quit) return;
      if (next > last || next > ready) continue;
      const int32_t begin = next;
      // The files the calling thread is about to commit are taken one by
      // one, so that they are worked side by side: one worker's run there
      // would have the commits wait for each of its files in turn (at the
      // start, every file of the first run).
      const int32_t run_files = begin - committing < workers ? 1 : kRunFiles;
      int64_t run_bytes = 0;
      do {
        run_bytes += slot(next).bytes;
        ++next;
      } while (next <= ready && next - begin < run_files && run_bytes < kRunBytes);
      const int32_t end = next;
      lock.unlock();
      // Each file is done as soon as it is: the calling thread may be
      // waiting for the first of the run.
      for (int32_t i = begin; i < end; ++i) {
        std::exception_ptr error = WorkOn(i, hooks);
        lock.lock();
        slot(i).error = error;
        slot(i).done = true;
        const bool wake = i == awaited;
        lock.unlock();
        if (wake) finished.notify_one();
      }
      lock.lock();
    }
  };

  std::vector<std::thread> pool;
  // Joined however the calling thread leaves, a throwing hook included.
  // What no worker freed is freed here, once they are gone.
  struct Joiner {
    std::mutex& mutex;
    bool& quit;
    std::condition_variable& may_start;
    std::vector<std::thread>& pool;
    std::vector<int32_t>& to_release;
    const PipelineHooks& hooks;
    ~Joiner() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
      }
      may_start.notify_all();
      for (std::thread& t : pool) t.join();
      for (int32_t i : to_release) hooks.release(i);
    }
  } joiner{mutex, quit, may_start, pool, to_release, hooks};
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
  {
    std::lock_guard<std::mutex> lock(mutex);
    workers = static_cast<int>(pool.size());
  }

  for (int32_t i = first; i <= last; ++i) {
    // Admit what the window lets in; file i itself always. Once files are
    // in flight, only when a run's worth fits: a file at a time, as the
    // commits make room, would wake a worker for each.
    const int32_t admitted_before = admitted;
    int64_t admitted_bytes = 0;
    const bool admit = admitted < i || (in_flight + kRunBytes <= window_bytes &&
                                        admitted - i + kRunFiles <= max_ahead);
    while (admit && admitted < last) {
      const int32_t j = admitted + 1;
      const int64_t bytes = hooks.bytes(j);
      if (j != i && (j - i >= max_ahead || in_flight + bytes > window_bytes)) break;
      in_flight += bytes;
      admitted_bytes += bytes;
      admitted = j;
      std::lock_guard<std::mutex> lock(mutex);
      slot(j).bytes = bytes;
    }
    if (admitted > admitted_before) {
      // A worker for each run the new files make, whichever of the two
      // bounds ends the runs.
      const int64_t runs = std::max<int64_t>((admitted - admitted_before + kRunFiles - 1) / kRunFiles,
                                             (admitted_bytes + kRunBytes - 1) / kRunBytes);
      int wake = 0;
      bool wake_all = false;
      {
        std::lock_guard<std::mutex> lock(mutex);
        ready = admitted;
        wake = static_cast<int>(std::min<int64_t>(waiting, runs));
        wake_all = wake >= waiting;
      }
      if (wake_all) {
        may_start.notify_all();
      } else {
        for (int k = 0; k < wake; ++k) may_start.notify_one();
      }
    }

    std::exception_ptr error;
    int64_t slot_bytes = 0;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // A file no worker has taken yet is worked here rather than waited
      // for (the first one, while the workers are still starting).
      if (next == i && !slot(i).done) {
        ++next;
        lock.unlock();
        std::exception_ptr worked = WorkOn(i, hooks);
        lock.lock();
        slot(i).error = std::move(worked);
        slot(i).done = true;
      }
      awaited = i;
      committing = i;
      while (!slot(i).done) {
        if (!finished.wait_for(lock, kIdleEvery, [&] { return slot(i).done; }) && hooks.idle) {
          lock.unlock();
          hooks.idle();
          lock.lock();
        }
      }
      awaited = first - 1;
      error = slot(i).error;
      slot(i).error = nullptr;
      in_flight -= slot(i).bytes;
      slot_bytes = slot(i).bytes;
    }
    const bool go_on = hooks.commit(i, error);
    if (hooks.release && slot_bytes >= kReleaseBytes) {
      // A large file's leftovers are freed at once, as the window expects.
      hooks.release(i);
    } else if (hooks.release) {
      bool wake = false;
      {
        std::lock_guard<std::mutex> lock(mutex);
        to_release.push_back(i);
        release_bytes += slot(i).bytes;
        // One worker is enough, and only when none is about to come by.
        wake = waiting > 0 && (to_release.size() >= kReleaseBatch || release_bytes >= kReleaseBytes);
      }
      if (wake) may_start.notify_one();
    }
    if (!go_on) return false;
  }
  return true;
}

}  // namespace quillon

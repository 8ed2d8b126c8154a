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

#include "analysis/worker_pool.h"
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
  struct Parts : PoolJob {
    const std::function<void(int32_t)>& work;
    const int32_t parts;
    std::atomic<int32_t> next{0};
    std::mutex mutex;
    std::exception_ptr failure;  // guarded by mutex
    Parts(const std::function<void(int32_t)>& w, int32_t n) : work(w), parts(n) {}
    void Help() noexcept override {
      for (int32_t part = next++; part < parts; part = next++) {
        try {
          work(part);
        } catch (...) {
          std::lock_guard<std::mutex> lock(mutex);
          if (!failure) failure = std::current_exception();
        }
      }
    }
  } job(work, parts);
  const int helpers = static_cast<int>(std::min<int64_t>(threads, parts)) - 1;
  {
    // Withdrawn however the calling thread leaves: the job lives here.
    struct Lent {
      PoolJob& job;
      ~Lent() { WorkerPool::Shared().Withdraw(job); }
    } lent{job};
    // Without a thread to spare the calling thread runs the parts alone.
    if (helpers > 0 && WorkerPool::Shared().Grow(threads - 1) > 0) {
      WorkerPool::Shared().Offer(job, helpers);
    }
    job.Help();
  }
  if (job.failure) std::rethrow_exception(job.failure);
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
  WorkerPool& pool = WorkerPool::Shared();
  // A process short of memory or threads may get fewer, or none.
  const int workers = std::min({pool.Grow(threads), threads, last - first + 1});
  if (workers <= 0) return RunInline(first, last, hooks);

  struct Slot {
    bool done = false;
    int64_t bytes = 0;
    std::exception_ptr error;
  };
  std::vector<Slot> slots(static_cast<size_t>(last - first + 1));
  auto slot = [&](int32_t i) -> Slot& { return slots[static_cast<size_t>(i - first)]; };
  std::mutex mutex;
  std::condition_variable finished;
  // Guarded by mutex:
  int32_t next = first;          // the next file a worker takes
  int32_t ready = first - 1;     // the last file admitted for the workers
  int asked = 0;                 // workers asked for, not yet begun
  int active = 0;                // workers at work
  bool quit = false;
  std::vector<int32_t> to_release;  // files committed, their leftovers not freed
  int64_t release_bytes = 0;         // their source bytes
  int32_t awaited = first - 1;       // the file the calling thread waits for
  int32_t committing = first;        // the next file the calling thread commits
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
  // A worker works admitted files until none is left, then goes back to
  // the pool; the calling thread asks for workers again as it admits more.
  // Both decide under the lock, so admitted files never wait for a worker
  // that has just gone.
  struct Worker : PoolJob {
    std::function<void()> run;
    void Help() noexcept override { run(); }
  } job;
  job.run = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    --asked;
    ++active;
    for (;;) {
      release_waiting(lock);
      if (quit || next > last || next > ready) break;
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
    --active;
  };
  // Asks for up to n more workers (as many as are not at work or asked
  // already), with the lock held.
  auto ask_for = [&](int64_t n) {
    const int ask = static_cast<int>(std::min<int64_t>(n, workers - asked - active));
    if (ask <= 0) return;
    asked += ask;
    asked -= ask - pool.Offer(job, ask);
  };

  // The workers are gone however the calling thread leaves, a throwing
  // hook included; what they did not free is freed here then.
  struct Withdrawn {
    std::mutex& mutex;
    bool& quit;
    PoolJob& job;
    std::vector<int32_t>& to_release;
    const PipelineHooks& hooks;
    ~Withdrawn() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
      }
      WorkerPool::Shared().Withdraw(job);
      for (int32_t i : to_release) hooks.release(i);
    }
  } withdrawn{mutex, quit, job, to_release, hooks};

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
      std::lock_guard<std::mutex> lock(mutex);
      ready = admitted;
      ask_for(runs);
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
      std::lock_guard<std::mutex> lock(mutex);
      to_release.push_back(i);
      release_bytes += slot(i).bytes;
      // One worker is enough, and only when none is about to come by.
      if (asked == 0 && active == 0 &&
          (to_release.size() >= kReleaseBatch || release_bytes >= kReleaseBytes)) {
        ask_for(1);
      }
    }
    if (!go_on) return false;
  }
  return true;
}

}  // namespace quillon

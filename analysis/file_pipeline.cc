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
#include <memory>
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
std::atomic<int64_t> set_patience{-1};  // microseconds (SetLatePatience); -1: none set

// How long the calling thread waits for a file a worker has taken before it
// does the file's work itself: a few times what the work takes (under a
// millisecond for 64 KB of source), so that only a worker that has stopped
// running is passed by.
std::chrono::microseconds Patience(int64_t bytes) {
  const int64_t set = set_patience.load(std::memory_order_relaxed);
  if (set >= 0) return std::chrono::microseconds(set);
  return std::chrono::microseconds(1000 + std::max<int64_t>(bytes, 0) / 64);
}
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

void SetLatePatience(std::optional<std::chrono::microseconds> patience) {
  set_patience.store(patience ? std::max<int64_t>(patience->count(), 0) : -1,
                     std::memory_order_relaxed);
}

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

namespace {

struct PipelineSlot {
  bool done = false;
  // Committed without its work (commit_alone): a worker that has not begun
  // it leaves it, one at work frees what it made.
  bool alone = false;
  int64_t bytes = 0;
  std::exception_ptr error;
};

// What the calling thread and the workers of one run share. The workers
// own it with the calling thread: they are not joined, and may still be
// leaving when the run has returned.
struct PipelineState {
  PipelineState(int32_t first_file, int32_t last_file, const PipelineHooks& run_hooks)
      : first(first_file), last(last_file), hooks(run_hooks),
        slots(static_cast<size_t>(last_file - first_file + 1)) {}
  PipelineSlot& slot(int32_t i) { return slots[static_cast<size_t>(i - first)]; }

  const int32_t first, last;
  // Used by a worker only while it is active: the calling thread does not
  // return before every worker has left its work.
  const PipelineHooks& hooks;
  std::mutex mutex;
  std::condition_variable may_start, finished, left;
  // Guarded by mutex:
  std::vector<PipelineSlot> slots;
  int32_t next = first;         // the next file a worker takes
  int32_t ready = first - 1;    // the last file admitted for the workers
  int waiting = 0;              // workers waiting for an admitted file
  int active = 0;               // workers at a file's work or its leftovers
  bool quit = false;
  std::vector<int32_t> to_release;  // files committed, their leftovers not freed
  int64_t release_bytes = 0;         // their source bytes
  int32_t awaited = first - 1;       // the file the calling thread waits for
  int32_t committing = first;        // the next file the calling thread commits
  int workers = 0;                   // threads started
};

void PipelineWorker(const std::shared_ptr<PipelineState>& state) {
  PipelineState& s = *state;
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    ++s.waiting;
    // A worker with no file left stays for the leftovers until the end.
    s.may_start.wait(lock, [&] {
      return s.quit || (s.next <= s.last && s.next <= s.ready) || !s.to_release.empty();
    });
    --s.waiting;
    if (s.quit) return;
    ++s.active;
    while (!s.to_release.empty() && !s.quit) {
      std::vector<int32_t> files;
      files.swap(s.to_release);
      s.release_bytes = 0;
      lock.unlock();
      for (int32_t i : files) s.hooks.release(i);
      lock.lock();
    }
    if (!s.quit && s.next <= s.last && s.next <= s.ready) {
      const int32_t begin = s.next;
      // The files the calling thread is about to commit are taken one by
      // one, so that they are worked side by side: one worker's run there
      // would have the commits wait for each of its files in turn (at the
      // start, every file of the first run).
      const int32_t run_files = begin - s.committing < s.workers ? 1 : kRunFiles;
      int64_t run_bytes = 0;
      do {
        run_bytes += s.slot(s.next).bytes;
        ++s.next;
      } while (s.next <= s.ready && s.next - begin < run_files && run_bytes < kRunBytes);
      const int32_t end = s.next;
      lock.unlock();
      // Each file is done as soon as it is: the calling thread may be
      // waiting for the first of the run.
      for (int32_t i = begin; i < end; ++i) {
        lock.lock();
        const bool left = s.slot(i).alone;
        lock.unlock();
        if (left) continue;
        std::exception_ptr error = WorkOn(i, s.hooks);
        lock.lock();
        if (s.slot(i).alone) {
          // Committed meanwhile without it: what the work made is freed.
          lock.unlock();
          if (s.hooks.release) s.hooks.release(i);
          continue;
        }
        s.slot(i).error = error;
        s.slot(i).done = true;
        const bool wake = i == s.awaited;
        lock.unlock();
        if (wake) s.finished.notify_one();
      }
      lock.lock();
    }
    if (--s.active == 0 && s.quit) s.left.notify_all();
  }
}

}  // namespace

bool RunFilePipeline(int32_t first, int32_t last, int threads, int64_t window_bytes,
                     const PipelineHooks& hooks) {
  if (last < first) return true;
  if (threads <= 1) return RunInline(first, last, hooks);

  auto state = std::make_shared<PipelineState>(first, last, hooks);
  PipelineState& s = *state;
  // The calling thread's own:
  int32_t admitted = first - 1;
  int64_t in_flight = 0;  // bytes of the files admitted and not committed
  const int32_t max_ahead = std::max<int32_t>(hooks.max_ahead, 1);

  // The workers are not joined: a join waits until every one of them has
  // been given a processor once more and has ended, which on a busy machine
  // took milliseconds after the last file. The calling thread waits only
  // for those at work, however it leaves (a throwing hook included); the
  // others end on their own, and a thread's end gives its heap's free room
  // back to the system, which threads kept for longer would hold on to.
  // What no worker freed is freed here.
  struct Ended {
    PipelineState& s;
    ~Ended() {
      {
        std::unique_lock<std::mutex> lock(s.mutex);
        s.quit = true;
        s.left.wait(lock, [&] { return s.active == 0; });
      }
      s.may_start.notify_all();
      for (int32_t i : s.to_release) s.hooks.release(i);
    }
  };
  int started = 0;
  const int count = static_cast<int>(std::min<int64_t>(threads, last - first + 1));
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.workers = count;
  }
  for (int k = 0; k < count; ++k) {
    // A process short of memory or threads may get fewer, or none.
    try {
      std::thread(PipelineWorker, state).detach();
      ++started;
    } catch (const std::exception&) {
      break;
    }
  }
  if (started == 0) return RunInline(first, last, hooks);
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.workers = started;
  }
  Ended ended{s};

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
      std::lock_guard<std::mutex> lock(s.mutex);
      s.slot(j).bytes = bytes;
    }
    if (admitted > admitted_before) {
      // A worker for each run the new files make, whichever of the two
      // bounds ends the runs.
      const int64_t runs = std::max<int64_t>((admitted - admitted_before + kRunFiles - 1) / kRunFiles,
                                             (admitted_bytes + kRunBytes - 1) / kRunBytes);
      int wake = 0;
      bool wake_all = false;
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.ready = admitted;
        wake = static_cast<int>(std::min<int64_t>(s.waiting, runs));
        wake_all = wake >= s.waiting;
      }
      if (wake_all) {
        s.may_start.notify_all();
      } else {
        for (int k = 0; k < wake; ++k) s.may_start.notify_one();
      }
    }

    std::exception_ptr error;
    int64_t slot_bytes = 0;
    bool alone = false;
    {
      std::unique_lock<std::mutex> lock(s.mutex);
      // A file no worker has taken yet is worked here rather than waited
      // for (the first one, while the workers are still starting).
      if (s.next == i && !s.slot(i).done) {
        ++s.next;
        lock.unlock();
        std::exception_ptr worked = WorkOn(i, hooks);
        lock.lock();
        s.slot(i).error = std::move(worked);
        s.slot(i).done = true;
      }
      s.awaited = i;
      s.committing = i;
      const auto waited_from = std::chrono::steady_clock::now();
      const auto give_up = waited_from + Patience(s.slot(i).bytes);
      auto next_idle = waited_from + kIdleEvery;
      while (!s.slot(i).done) {
        if (hooks.commit_alone && std::chrono::steady_clock::now() >= give_up) {
          s.slot(i).alone = alone = true;
          break;
        }
        const auto until = hooks.commit_alone ? std::min(give_up, next_idle) : next_idle;
        if (s.finished.wait_until(lock, until, [&] { return s.slot(i).done; })) break;
        if (std::chrono::steady_clock::now() < next_idle) continue;
        next_idle = std::chrono::steady_clock::now() + kIdleEvery;
        if (hooks.idle) {
          lock.unlock();
          hooks.idle();
          lock.lock();
        }
      }
      s.awaited = first - 1;
      error = s.slot(i).error;
      s.slot(i).error = nullptr;
      in_flight -= s.slot(i).bytes;
      slot_bytes = s.slot(i).bytes;
    }
    if (alone) {
      // Its worker frees what it made, if it made anything.
      if (!hooks.commit_alone(i)) return false;
      continue;
    }
    const bool go_on = hooks.commit(i, error);
    if (hooks.release && slot_bytes >= kReleaseBytes) {
      // A large file's leftovers are freed at once, as the window expects.
      hooks.release(i);
    } else if (hooks.release) {
      bool wake = false;
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.to_release.push_back(i);
        s.release_bytes += s.slot(i).bytes;
        // One worker is enough, and only when none is about to come by.
        wake = s.waiting > 0 &&
               (s.to_release.size() >= kReleaseBatch || s.release_bytes >= kReleaseBytes);
      }
      if (wake) s.may_start.notify_one();
    }
    if (!go_on) return false;
  }
  return true;
}

}  // namespace quillon

#include "analysis/worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "analysis/file_pipeline.h"

namespace quillon {
namespace {

struct CallJob : PoolJob {
  std::function<void()> call;
  void Help() noexcept override { call(); }
};

// A gate the test opens once it has seen what it waits for.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  int arrived = 0;
  void Arrive() {
    std::unique_lock<std::mutex> lock(mutex);
    ++arrived;
    changed.notify_all();
    changed.wait(lock, [&] { return open; });
  }
  void AwaitArrivals(int n) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return arrived >= n; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex);
    open = true;
    changed.notify_all();
  }
};

// The caller waits for the helpers at work, never for one that was asked
// while every thread was busy: with the pool's one thread held by a first
// job, withdrawing a second returns at once and its Help never runs.
TEST(WorkerPool, WithdrawWaitsOnlyForHelpersThatBegan) {
  WorkerPool pool;
  ASSERT_EQ(pool.Grow(1), 1);
  Gate gate;
  CallJob held, waiting;
  std::atomic<int> held_runs{0}, waiting_runs{0};
  held.call = [&] {
    ++held_runs;
    gate.Arrive();
  };
  waiting.call = [&] { ++waiting_runs; };
  EXPECT_EQ(pool.Offer(held, 1), 1);
  gate.AwaitArrivals(1);
  EXPECT_EQ(pool.Offer(waiting, 3), 1);  // no more than the pool has threads
  pool.Withdraw(waiting);
  gate.Open();
  pool.Withdraw(held);
  EXPECT_EQ(held_runs, 1);
  EXPECT_EQ(waiting_runs, 0);
  // The thread is free again for the next job.
  CallJob next;
  std::atomic<int> next_runs{0};
  Gate done;
  next.call = [&] {
    ++next_runs;
    done.Arrive();
  };
  EXPECT_EQ(pool.Offer(next, 1), 1);
  done.AwaitArrivals(1);
  done.Open();
  pool.Withdraw(next);
  EXPECT_EQ(next_runs, 1);
  EXPECT_EQ(pool.Size(), 1);
}

// Runs of parts reuse the process's threads, nest without waiting on each
// other, run every part once and pass on the first exception.
TEST(WorkerPool, PartsReuseThreadsNestAndRethrow) {
  const int before = WorkerPool::Shared().Size();
  for (int round = 0; round < 50; ++round) {
    std::vector<std::atomic<int>> seen(64 * 8);
    RunParts(8, 64, [&](int32_t outer) {
      RunParts(8, 8, [&](int32_t inner) { ++seen[static_cast<size_t>(outer * 8 + inner)]; });
    });
    for (const std::atomic<int>& s : seen) ASSERT_EQ(s, 1);
  }
  EXPECT_LE(WorkerPool::Shared().Size(), std::max(before, 8));
  EXPECT_THROW(RunParts(4, 100,
                        [](int32_t part) {
                          if (part == 37) throw std::runtime_error("part 37");
                        }),
               std::runtime_error);
}

}  // namespace
}  // namespace quillon

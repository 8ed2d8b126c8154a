/*
 * Each pipeline test hands the run hooks that record what happened to each file, then checks the
 * record after the run returns. Hooks may run on several threads at once, so the per-file counters
 * are atomic and the order and fault lists share one mutex. The first test sweeps thread counts,
 * windows, early ends and a throwing file; the second holds one file's work back until that file
 * has been committed without it. The last test checks that cut ranges cover each index exactly
 * once.
 */
#include "analysis/file_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillon {
namespace {

// What one run of the pipeline did to each of its files.
struct Trace {
  // Files are numbered from 1, so each vector has files + 1 slots and slot 0 stays unused. The
  // size is fixed here because atomics can be neither copied nor moved, which rules out growing
  // the vectors later.
  explicit Trace(int32_t files) : worked(files + 1), committed(files + 1), released(files + 1) {
    for (auto& w : worked) w = 0;
    for (auto& c : committed) c = 0;
    for (auto& r : released) r = 0;
  }
  std::vector<std::atomic<int>> worked, committed, released;
  std::mutex order_mutex;
  std::vector<int32_t> commit_order;
  std::vector<std::string> faults;
  // Takes order_mutex itself, and std::mutex is not recursive: a hook must report its faults
  // before it locks order_mutex for commit_order, or it would deadlock.
  void Fault(std::string what) {
    std::lock_guard<std::mutex> lock(order_mutex);
    faults.push_back(std::move(what));
  }
};

// File numbers start at 1, which leaves 0 free to mean "no such file" in the last two fields.
struct Case {
  int threads;
  int32_t files;
  int64_t window;
  int32_t stop_at;   // the commit that returns false, or 0
  int32_t throw_at;  // the file whose work throws, or 0
};

TEST(FilePipeline, CommitsInOrderAndFreesEachCommittedFileOnceAfterItsCommit) {
  // With a window of 64 and 10 * i bytes for file i, file 7 alone (70 bytes) is already over the
  // window, so the run gets to the end only if the next file to commit is exempt from it. Other
  // rows have more threads than files, or a zero window.
  const Case cases[] = {
      {1, 40, 1 << 20, 0, 0},   {2, 40, 1 << 20, 0, 0},  {4, 200, 64, 0, 0},
      {15, 200, 1 << 20, 0, 7}, {4, 200, 1 << 20, 50, 0}, {15, 3, 1 << 20, 0, 0},
      {15, 1, 0, 0, 1},         {1, 30, 1 << 20, 10, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("threads " + std::to_string(c.threads) + ", files " + std::to_string(c.files) +
                 ", stop at " + std::to_string(c.stop_at));
    Trace trace(c.files);
    PipelineHooks hooks;
    hooks.work = [&](int32_t i) {
      // Counted before the throw, so that a file whose work fails still shows worked == 1 to its
      // commit.
      ++trace.worked[i];
      if (trace.committed[i] != 0) trace.Fault("worked after commit " + std::to_string(i));
      if (i == c.throw_at) throw std::runtime_error("unreadable");
    };
    hooks.bytes = [](int32_t i) { return int64_t{10} * i; };
    hooks.stop = [] { return false; };
    hooks.commit = [&](int32_t i, std::exception_ptr error) {
      // Catches both directions: an exception that got lost and one delivered to the wrong file.
      if ((error != nullptr) != (i == c.throw_at)) trace.Fault("error of " + std::to_string(i));
      // This may be demanded of each file only because commit_alone is left empty, which makes the
      // run wait for the work.
      if (trace.worked[i] != 1) trace.Fault("commit before work " + std::to_string(i));
      ++trace.committed[i];
      {
        std::lock_guard<std::mutex> lock(trace.order_mutex);
        trace.commit_order.push_back(i);
      }
      return i != c.stop_at;
    };
    hooks.release = [&](int32_t i) {
      if (trace.committed[i] != 1) trace.Fault("freed before its commit " + std::to_string(i));
      ++trace.released[i];
    };
    const bool ended = RunFilePipeline(1, c.files, c.threads, c.window, hooks);

    EXPECT_EQ(ended, c.stop_at == 0);
    EXPECT_TRUE(trace.faults.empty()) << (trace.faults.empty() ? "" : trace.faults.front());
    // The commit that returns false still counts: with stop_at 50 of 200 files, files 1 to 50 are
    // committed and released. Later files may have been worked ahead, hence only an upper bound on
    // worked.
    const int32_t last = c.stop_at != 0 ? c.stop_at : c.files;
    // Fatal on a mismatch, because the loop below indexes commit_order up to last - 1.
    ASSERT_EQ(trace.commit_order.size(), static_cast<size_t>(last));
    for (int32_t i = 1; i <= c.files; ++i) {
      EXPECT_LE(trace.worked[i], 1) << i;
      EXPECT_EQ(trace.committed[i], i <= last ? 1 : 0) << i;
      EXPECT_EQ(trace.released[i], i <= last ? 1 : 0) << i;
      if (i <= last) {
        EXPECT_EQ(trace.commit_order[static_cast<size_t>(i - 1)], i);
      }
    }
  }
}

// A worker that stops running must not hold up every later commit: the
// file it has taken is committed without its work, and what the work made
// is freed once the worker is done, never used. Here the work of file 5
// goes on only after its commit; other files may be passed by as well when
// the machine takes a worker away for a while.
TEST(FilePipeline, ALateFileIsCommittedWithoutItsWorkAndItsWorkIsFreed) {
  // The second round ends the run at the very commit that passes file 5 by, while its worker is
  // still inside the work.
  for (const int32_t stop_at : {0, 5}) {
    SCOPED_TRACE("stop at " + std::to_string(stop_at));
    constexpr int32_t kFiles = 40;
    Trace trace(kFiles);
    std::vector<std::atomic<int>> alone(kFiles + 1);
    for (auto& a : alone) a = 0;
    std::mutex mutex;
    std::condition_variable five_committed;  // and five begun
    PipelineHooks hooks;
    bool five_begun = false;  // guarded by mutex
    hooks.work = [&](int32_t i) {
      if (i == 5) {
        std::unique_lock<std::mutex> lock(mutex);
        five_begun = true;
        five_committed.notify_all();
        // Waiting gives up the mutex, which commit_alone needs to count file 5. The time limit
        // turns a run that never passes the file by into a fault instead of a hang.
        if (!five_committed.wait_for(lock, std::chrono::seconds(20), [&] { return alone[5] != 0; })) {
          trace.Fault("file 5 waited for");
        }
      }
      ++trace.worked[i];
    };
    // All 40 files come to 4000 bytes, far below the window of 1 << 20, so the window cannot keep
    // file 5 from being started while commit 1 waits for it.
    hooks.bytes = [](int32_t) { return int64_t{100}; };
    hooks.commit = [&](int32_t i, std::exception_ptr) {
      if (i == 1) {
        // File 5 is a worker's before the calling thread could take it.
        std::unique_lock<std::mutex> lock(mutex);
        five_committed.wait_for(lock, std::chrono::seconds(20), [&] { return five_begun; });
      }
      if (trace.worked[i] != 1) trace.Fault("commit before work " + std::to_string(i));
      ++trace.committed[i];
      std::lock_guard<std::mutex> lock(trace.order_mutex);
      trace.commit_order.push_back(i);
      return i != stop_at;
    };
    hooks.commit_alone = [&](int32_t i) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Changed under the mutex: otherwise the worker could test alone[5], miss the change, and
        // go to sleep just after the notification had passed.
        ++alone[i];
      }
      five_committed.notify_all();
      std::lock_guard<std::mutex> lock(trace.order_mutex);
      trace.commit_order.push_back(i);
      return i != stop_at;
    };
    hooks.release = [&](int32_t i) {
      // For a file passed by, release must wait for the worker, even though the commit is long
      // over.
      if (trace.worked[i] != 1) trace.Fault("freed before its work " + std::to_string(i));
      ++trace.released[i];
    };
    const bool ended = RunFilePipeline(1, kFiles, 4, 1 << 20, hooks);

    EXPECT_EQ(ended, stop_at == 0);
    EXPECT_TRUE(trace.faults.empty()) << (trace.faults.empty() ? "" : trace.faults.front());
    EXPECT_EQ(alone[5], 1);
    const int32_t last = stop_at != 0 ? stop_at : kFiles;
    ASSERT_EQ(trace.commit_order.size(), static_cast<size_t>(last));
    for (int32_t i = 1; i <= kFiles; ++i) {
      // The sum shows that a file was committed by one of the two ways and never by both.
      EXPECT_EQ(trace.committed[i] + alone[i], i <= last ? 1 : 0) << i;
      EXPECT_LE(trace.worked[i], 1) << i;
      if (i <= last) {
        EXPECT_EQ(trace.commit_order[static_cast<size_t>(i - 1)], i);
        // Whatever was worked is freed exactly once, by the run's end.
        EXPECT_EQ(trace.released[i], trace.worked[i]) << i;
      }
    }
  }
}

TEST(FilePipeline, RangesCoverEachIndexOnce) {
  struct Case {
    int threads;
    int32_t first, end, part;
  };
  // The first row holds 100000 indexes, so at least 25 calls are needed to stay within 4096 each.
  // The last two rows are empty ranges, one with its end before its start, and must touch no
  // index.
  for (const Case& c : {Case{4, 1, 100001, 4096}, Case{15, 0, 7, 3}, Case{2, 5, 6, 1 << 15},
                        Case{1, 1, 1, 10}, Case{8, 3, 2, 10}}) {
    // Slots below first are kept as well, so that a range starting too early shows up as a count
    // where zero is expected.
    std::vector<std::atomic<int>> seen(static_cast<size_t>(std::max(c.end, 1)));
    RunRanges(c.threads, c.first, c.end, c.part, [&](int32_t begin, int32_t stop) {
      EXPECT_LE(stop - begin, c.part);
      for (int32_t i = begin; i < stop; ++i) ++seen[static_cast<size_t>(i)];
    });
    for (int32_t i = 0; i < static_cast<int32_t>(seen.size()); ++i) {
      EXPECT_EQ(seen[static_cast<size_t>(i)], i >= c.first && i < c.end ? 1 : 0) << i;
    }
  }
}

}  // namespace
}  // namespace quillon

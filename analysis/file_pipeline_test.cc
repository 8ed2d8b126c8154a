#include "analysis/file_pipeline.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillon {
namespace {

// What one run of the pipeline did to each of its files.
struct Trace {
  explicit Trace(int32_t files) : worked(files + 1), committed(files + 1), released(files + 1) {
    for (auto& w : worked) w = 0;
    for (auto& c : committed) c = 0;
    for (auto& r : released) r = 0;
  }
  std::vector<std::atomic<int>> worked, committed, released;
  std::mutex order_mutex;
  std::vector<int32_t> commit_order;
  std::vector<std::string> faults;
  void Fault(std::string what) {
    std::lock_guard<std::mutex> lock(order_mutex);
    faults.push_back(std::move(what));
  }
};

struct Case {
  int threads;
  int32_t files;
  int64_t window;
  int32_t stop_at;   // the commit that returns false, or 0
  int32_t throw_at;  // the file whose work throws, or 0
};

TEST(FilePipeline, CommitsInOrderAndFreesEachCommittedFileOnceAfterItsCommit) {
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
      ++trace.worked[i];
      if (trace.committed[i] != 0) trace.Fault("worked after commit " + std::to_string(i));
      if (i == c.throw_at) throw std::runtime_error("unreadable");
    };
    hooks.bytes = [](int32_t i) { return int64_t{10} * i; };
    hooks.stop = [] { return false; };
    hooks.commit = [&](int32_t i, std::exception_ptr error) {
      if ((error != nullptr) != (i == c.throw_at)) trace.Fault("error of " + std::to_string(i));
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
    const int32_t last = c.stop_at != 0 ? c.stop_at : c.files;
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

#if !defined(_WIN32)
// Under `ulimit -v` a thread per core would reserve stacks the tables need.
TEST(FilePipeline, ThreadsStayWithinABoundOnTheAddressSpace) {
  EXPECT_EQ(ThreadCount(3), 3);
  struct rlimit stack;
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &stack), 0);
  const uint64_t reserve = stack.rlim_cur == RLIM_INFINITY ? uint64_t{2} << 20 : stack.rlim_cur;
  constexpr uint64_t kBound = uint64_t{256} << 20;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rlimit bound = {kBound, kBound};
    if (setrlimit(RLIMIT_AS, &bound) != 0) _exit(255);
    _exit(std::min(ThreadCount(64), 200));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const int count = WEXITSTATUS(status);
  EXPECT_GE(count, 1);
  EXPECT_LE(static_cast<uint64_t>(count), std::max<uint64_t>(kBound / 8 / reserve, 1));
}
#endif

}  // namespace
}  // namespace quillon

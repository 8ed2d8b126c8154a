// The thread count under a bound on the address space (POSIX: the bound is
// set in a child process).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "analysis/file_pipeline.h"

namespace quillon {
namespace {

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

}  // namespace
}  // namespace quillon

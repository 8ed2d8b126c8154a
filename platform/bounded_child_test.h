// Runs a piece of a test in a child process under a limit on processor time
// and on address space, so an input that makes the code run away in time or
// memory fails that test instead of stalling the suite or the machine.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <new>
#include <string>

namespace quillon {

#if defined(__SANITIZE_ADDRESS__)
#define QUILLON_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLON_TEST_SANITIZED 1
#endif
#endif

#ifdef QUILLON_TEST_SANITIZED
inline constexpr bool kSanitizedTestBuild = true;
#else
inline constexpr bool kSanitizedTestBuild = false;
#endif

struct ChildBounds {
  // Processor seconds, not wall time: a busy machine does not make the test
  // fail. Bounds are generous; they tell linear from quadratic, not fast
  // from slow.
  int cpu_seconds = 30;
  // Address space in megabytes; 0 for none.
  long memory_mb = 0;
};

// Runs `check` in a child under `bounds`. `check` returns an empty text when
// all is well, else what was wrong. The answer is empty, `check`'s text, or
// why the child did not finish. Under the sanitizers the processor limit is
// widened (they slow the code several times) and the address-space limit is
// dropped (their shadow memory needs terabytes of address space).
inline std::string RunBoundedChild(const ChildBounds& bounds, const std::function<std::string()>& check) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "pipe failed";
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(pipe_ends[0]);
    rlim_t cpu = static_cast<rlim_t>(bounds.cpu_seconds);
#ifdef QUILLON_TEST_SANITIZED
    cpu *= 10;
#else
    if (bounds.memory_mb > 0) {
      rlim_t bytes = static_cast<rlim_t>(bounds.memory_mb) << 20;
      struct rlimit memory {bytes, bytes};
      setrlimit(RLIMIT_AS, &memory);
    }
#endif
    struct rlimit processor {cpu, cpu + 1};
    setrlimit(RLIMIT_CPU, &processor);
    std::string answer;
    try {
      answer = check();
    } catch (const std::bad_alloc&) {
      answer = "out of memory (std::bad_alloc)";
    } catch (const std::exception& e) {
      answer = std::string("exception: ") + e.what();
    }
    size_t written = 0;
    while (written < answer.size()) {
      ssize_t n = write(pipe_ends[1], answer.data() + written, answer.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    close(pipe_ends[1]);
    // No destructors, no test-framework shutdown: the parent owns those.
    _exit(0);
  }
  close(pipe_ends[1]);
  std::string answer;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(pipe_ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return "waitpid failed";
  if (WIFSIGNALED(status)) {
    int sig = WTERMSIG(status);
    if (sig == SIGXCPU || sig == SIGKILL)
      return "ran past " + std::to_string(bounds.cpu_seconds) + " s of processor time";
    return "died of signal " + std::to_string(sig);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "exited with status " + std::to_string(WEXITSTATUS(status)) + ": " + answer;
  return answer;
}

}  // namespace quillon

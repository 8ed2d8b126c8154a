// Files worked on by several threads and committed in file order: the shape
// of both passes. A file's work runs on any worker and must touch nothing
// shared that another file's work writes; its commit runs on the calling
// thread, after every earlier file's commit, so whatever the commits write
// comes out exactly as one thread writes it.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace quillon {

struct PipelineHooks {
  // The work of file i; may throw: the exception reaches commit(i).
  std::function<void(int32_t i)> work;
  // The commit of file i on the calling thread, after commit(i - 1); error
  // is what work(i) threw, or null. False ends the run (no later commit).
  std::function<bool(int32_t i, std::exception_ptr error)> commit;
  // The commit of file i in place of commit(i), when its work is late: it
  // does the work itself and must not touch what work(i) fills, which its
  // worker may still be filling (the run frees that with release(i) once
  // the worker is done). A worker may lose its processor for milliseconds
  // on a busy machine, and every later commit would wait for it. May be
  // empty: the run then always waits.
  std::function<bool(int32_t i)> commit_alone;
  // Frees what file i's work left once its commit is done, on a worker
  // when there are workers: the calling thread, which every commit waits
  // for, need not also give back memory the workers took. May be empty.
  std::function<void(int32_t i)> release;
  // Called on the calling thread now and then while it waits for a file.
  std::function<void()> idle;
  // Bytes a file's work holds while it waits for its commit (its source
  // size): the files in flight stay within window_bytes of them, besides
  // the next file to commit.
  std::function<int64_t(int32_t i)> bytes;
  // A request to end early: no new work starts once it is true.
  std::function<bool()> stop;
  // At most this many files are ahead of the next commit.
  int32_t max_ahead = 1024;
};

// How long a commit waits for a file a worker has taken before it commits
// the file without its work: set, every run waits that long, whatever the
// file's size (0: a file not done when its turn comes is always committed
// without its work); cleared, the run's own measure.
void SetLatePatience(std::optional<std::chrono::microseconds> patience);

// The thread count for a request: n itself, or the machine's cores for 0.
int ThreadCount(int requested);

// Runs work(0) .. work(parts - 1) on up to threads threads, the calling
// thread among them, and returns when all have ended; the first exception
// any of them threw is thrown again here. The parts must share nothing that
// one of them writes.
void RunParts(int threads, int32_t parts, const std::function<void(int32_t part)>& work);
// RunParts over [first, end) cut into runs of part_size: work(begin, stop)
// for each.
void RunRanges(int threads, int32_t first, int32_t end, int32_t part_size,
               const std::function<void(int32_t begin, int32_t stop)>& work);

// Works files first..last on threads threads (1: everything on the calling
// thread, work(i) then commit(i) in turn). False when a commit ended the run.
bool RunFilePipeline(int32_t first, int32_t last, int threads, int64_t window_bytes,
                     const PipelineHooks& hooks);

}  // namespace quillon

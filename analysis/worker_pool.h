// Threads kept for the life of the process, lent to each run of parts in
// turn. Making a thread per run and joining it afterwards cost
// more than many of those runs themselves: a join waits until every thread
// made has been given a processor at least once, and on a busy machine the
// last of fifteen may wait milliseconds for it, long after the work is done.
// Here the caller waits only for the helpers that took part: a thread asked
// that had not begun by the end never begins.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon {

// Work a pool thread may join in.
class PoolJob {
 public:
  virtual ~PoolJob() = default;
  // On a pool thread; returns when there is nothing more for it to do.
  virtual void Help() noexcept = 0;
};

class WorkerPool {
 public:
  // The process's pool; never destroyed, its threads wait until the process ends.
  static WorkerPool& Shared();

  WorkerPool() = default;
  // Once no job is offered any more: its threads end and are joined.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Makes threads until the pool has `threads`, as far as the process
  // lets it; returns how many it has.
  int Grow(int threads);
  // Asks up to count more threads to call job.Help() once each; returns
  // how many it asked (no more than the pool has threads).
  int Offer(PoolJob& job, int count);
  // No further Help() of job begins; returns once every one begun has
  // returned. Asked threads that had not begun are not waited for.
  void Withdraw(PoolJob& job);
  // Threads made so far.
  int Size() const;

 private:
  struct Entry {
    PoolJob* job = nullptr;
    int wanted = 0;   // asked, not begun
    int running = 0;  // begun, not returned
  };
  void Loop();
  Entry* Find(PoolJob& job);  // with mutex_ held

  mutable std::mutex mutex_;
  std::condition_variable work_;   // an entry wants a thread
  std::condition_variable ended_;  // a Help() returned
  std::vector<Entry> entries_;     // guarded by mutex_
  std::vector<std::thread> threads_;
  int idle_ = 0;  // threads waiting for work; guarded by mutex_
  bool cannot_grow_ = false;
  bool ending_ = false;  // guarded by mutex_
};

}  // namespace quillon

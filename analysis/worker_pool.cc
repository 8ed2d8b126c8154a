#include "analysis/worker_pool.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace quillon {

WorkerPool& WorkerPool::Shared() {
  // Left to the end of the process: its threads may still be waiting in it
  // while static objects are destroyed.
  static WorkerPool* pool = new WorkerPool;
  return *pool;
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

WorkerPool::Entry* WorkerPool::Find(PoolJob& job) {
  for (Entry& e : entries_) {
    if (e.job == &job) return &e;
  }
  return nullptr;
}

int WorkerPool::Grow(int threads) {
  std::lock_guard<std::mutex> lock(mutex_);
  while (!cannot_grow_ && static_cast<int>(threads_.size()) < threads) {
    // A process short of threads or memory gets fewer, or none: the
    // callers then do the work themselves.
    try {
      threads_.emplace_back([this] { Loop(); });
    } catch (const std::system_error&) {
      cannot_grow_ = true;
    } catch (const std::bad_alloc&) {
      cannot_grow_ = true;
    }
  }
  return static_cast<int>(threads_.size());
}

int WorkerPool::Offer(PoolJob& job, int count) {
  if (count <= 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  const int asked = std::min(count, static_cast<int>(threads_.size()));
  if (asked == 0) return 0;
  Entry* e = Find(job);
  if (e == nullptr) e = &entries_.emplace_back(Entry{&job, 0, 0});
  e->wanted += asked;
  if (asked >= idle_) {
    work_.notify_all();
  } else {
    for (int k = 0; k < asked; ++k) work_.notify_one();
  }
  return asked;
}

void WorkerPool::Withdraw(PoolJob& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  Entry* e = Find(job);
  if (e == nullptr) return;
  e->wanted = 0;
  ended_.wait(lock, [&] { return Find(job)->running == 0; });
  entries_.erase(entries_.begin() + (Find(job) - entries_.data()));
}

int WorkerPool::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(threads_.size());
}

void WorkerPool::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto wanting = [&] {
      return std::find_if(entries_.begin(), entries_.end(),
                          [](const Entry& e) { return e.wanted > 0; });
    };
    ++idle_;
    work_.wait(lock, [&] { return ending_ || wanting() != entries_.end(); });
    --idle_;
    if (ending_) return;
    Entry& e = *wanting();
    --e.wanted;
    ++e.running;
    PoolJob* job = e.job;
    lock.unlock();
    job->Help();
    lock.lock();
    // Withdraw keeps the entry while one of its helpers runs.
    if (--Find(*job)->running == 0) ended_.notify_all();
  }
}

}  // namespace quillon

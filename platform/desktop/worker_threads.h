#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace vt {

// Threads for blocking work kept off the frame loop (a request, an outside
// program), one per job. A start first joins the jobs that have finished;
// joinAll waits for the rest, for an owner that is going and has told its
// jobs to stop.
class WorkerThreads {
 public:
  ~WorkerThreads() { joinAll(); }

  void start(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->finished) {
        it->thread.join();
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
    // A list: a worker's address stays put while its thread runs.
    Worker& worker = workers_.emplace_back();
    worker.thread = std::thread([job = std::move(job), &worker] {
      job();
      worker.finished = true;
    });
  }

  void joinAll() {
    std::lock_guard lock(mutex_);
    for (Worker& w : workers_) w.thread.join();
    workers_.clear();
  }

 private:
  struct Worker {
    std::thread thread;
    std::atomic<bool> finished{false};
  };
  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace vt

#pragma once
// Threads that live as long as their owner at most: each gets a stop token, and the owner's
// end asks every one to stop and waits for it. Threads that ended on their own are let go at
// the next start.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace tavrin::base {

class ThreadSet {
 public:
  ThreadSet() = default;
  ~ThreadSet();  // stops and joins every thread still running
  ThreadSet(const ThreadSet&) = delete;
  ThreadSet& operator=(const ThreadSet&) = delete;

  // Runs `body` on a new thread. A thread that cannot be created ends the process, as the
  // program cannot go on without its watchers. Any thread may call it, also one of the set's.
  void start(std::function<void(std::stop_token)> body);

  // Asks every thread to stop and waits for them; later starts run nothing. For the owner's end.
  void stop_all();

 private:
  struct Entry {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex mutex_;
  std::list<Entry> entries_;
  bool stopped_ = false;
};

}  // namespace tavrin::base

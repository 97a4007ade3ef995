#pragma once
// The asynchronous task runtime: a worker pool for command tasks and a separate pool for work
// that blocks for long (dialogs, external processes), so it never starves the workers.
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace tavrin::bridge {

class TaskRuntime {
 public:
  TaskRuntime();
  ~TaskRuntime();  // waits for running tasks

  // Waits for every task, as the destructor does, for an owner that must see them end before
  // what they use goes.
  void wait();

  // Set once shutdown has begun: a task's long loop checks it and stops early.
  const std::atomic<bool>& stopping() const { return stopping_; }

  // At exit: drops the tasks not started yet, asks the running ones to stop (`stopping`) and
  // waits at most `bound` for them. Answers whether every task has ended; when not, a task
  // still runs (a read on a hung disk, for one) and nothing it uses may be destroyed.
  bool shutdown(std::chrono::milliseconds bound);

  // Runs `fn` on a worker. `fn` may be move-only.
  template <typename Fn>
  void spawn(Fn fn) {
    start(workers_, wrap(std::move(fn)));
  }
  // Runs `fn` on the blocking pool.
  template <typename Fn>
  void spawn_blocking(Fn fn) {
    start(blocking_, wrap(std::move(fn)));
  }

 private:
  static void start(QThreadPool& pool, std::function<void()> task);

  template <typename Fn>
  static std::function<void()> wrap(Fn fn) {
    auto shared = std::make_shared<Fn>(std::move(fn));
    return [shared] { (*shared)(); };
  }

  std::atomic<bool> stopping_{false};
  QThreadPool workers_;
  QThreadPool blocking_;
};

}  // namespace tavrin::bridge

#pragma once
// The asynchronous task runtime: a worker pool for command tasks and a separate pool for work
// that blocks for long (dialogs, external processes), so it never starves the workers.
#include <QThreadPool>
#include <functional>
#include <memory>
#include <utility>

namespace tavrin::bridge {

class TaskRuntime {
 public:
  TaskRuntime();
  ~TaskRuntime();  // waits for running tasks

  // Runs `fn` on a worker. `fn` may be move-only.
  template <typename Fn>
  void spawn(Fn fn) {
    workers_.start(wrap(std::move(fn)));
  }
  // Runs `fn` on the blocking pool.
  template <typename Fn>
  void spawn_blocking(Fn fn) {
    blocking_.start(wrap(std::move(fn)));
  }

 private:
  template <typename Fn>
  static std::function<void()> wrap(Fn fn) {
    auto shared = std::make_shared<Fn>(std::move(fn));
    return [shared] { (*shared)(); };
  }

  QThreadPool workers_;
  QThreadPool blocking_;
};

}  // namespace tavrin::bridge

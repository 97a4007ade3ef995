#include "bridge/task_runtime.h"

#include <QRunnable>
#include <QThread>
#include <algorithm>
#include <memory>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define TAVRIN_THREAD_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TAVRIN_THREAD_CHECKS 1
#endif
#endif
#ifdef TAVRIN_THREAD_CHECKS
#include <sanitizer/tsan_interface.h>
#endif

namespace tavrin::bridge {

namespace {

// A pool hands a task to its thread under Qt's own lock, a futex the thread checker cannot
// see: the task tells it, or everything the task was given would look unordered to it.
class Task final : public QRunnable {
 public:
  explicit Task(std::function<void()> fn) : fn_(std::move(fn)) { setAutoDelete(true); }

  void handed_over() {
#ifdef TAVRIN_THREAD_CHECKS
    __tsan_release(this);
#endif
  }

  void run() override {
#ifdef TAVRIN_THREAD_CHECKS
    __tsan_acquire(this);
#endif
    fn_();
  }

 private:
  std::function<void()> fn_;
};

}  // namespace

void TaskRuntime::start(QThreadPool& pool, std::function<void()> task) {
  auto runnable = std::make_unique<Task>(std::move(task));
  runnable->handed_over();
  pool.start(runnable.release());  // the pool deletes it once run or dropped
}

TaskRuntime::TaskRuntime() {
  workers_.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
  blocking_.setMaxThreadCount(64);
  blocking_.setExpiryTimeout(10'000);
}

bool TaskRuntime::shutdown(std::chrono::milliseconds bound) {
  stopping_.store(true);
  workers_.clear();
  blocking_.clear();
  const auto deadline = std::chrono::steady_clock::now() + bound;
  const auto left = [deadline] {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, ms.count()));
  };
  const bool workers_done = workers_.waitForDone(left());
  return blocking_.waitForDone(left()) && workers_done;
}

void TaskRuntime::wait() {
  workers_.waitForDone();
  blocking_.waitForDone();
}

TaskRuntime::~TaskRuntime() { wait(); }

}  // namespace tavrin::bridge

#include "bridge/task_runtime.h"

#include <QThread>
#include <algorithm>

namespace tavrin::bridge {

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

#include "bridge/task_runtime.h"

#include <QThread>
#include <algorithm>

namespace tavrin::bridge {

TaskRuntime::TaskRuntime() {
  workers_.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
  blocking_.setMaxThreadCount(64);
  blocking_.setExpiryTimeout(10'000);
}

TaskRuntime::~TaskRuntime() {
  workers_.waitForDone();
  blocking_.waitForDone();
}

}  // namespace tavrin::bridge

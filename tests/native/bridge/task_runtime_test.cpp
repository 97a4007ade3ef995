#include "bridge/task_runtime.h"

#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace tavrin::bridge {
namespace {

using namespace std::chrono_literals;

TEST(TaskRuntime, ShutdownStopsTasksThatWatchTheFlag) {
  TaskRuntime tasks;
  std::atomic<int> running{0};
  std::atomic<bool> stopped_early{false};
  for (int i = 0; i < 3; ++i) {
    tasks.spawn([&] {
      ++running;
      // Stands for a long hash: without the flag it would run for an hour.
      const auto end = std::chrono::steady_clock::now() + 1h;
      while (std::chrono::steady_clock::now() < end) {
        if (tasks.stopping()) {
          stopped_early = true;
          return;
        }
        std::this_thread::sleep_for(1ms);
      }
    });
  }
  while (running < 2) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(tasks.shutdown(10s));
  EXPECT_TRUE(stopped_early);
}

TEST(TaskRuntime, ShutdownGivesUpOnAStuckTaskAfterItsBound) {
  TaskRuntime tasks;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started;
  tasks.spawn_blocking([released, &started] {
    started.set_value();
    released.wait();  // a read on a hung disk ignores every flag
  });
  started.get_future().wait();
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(tasks.shutdown(200ms));
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
  release.set_value();  // let the destructor's wait end
}

TEST(TaskRuntime, TasksNotStartedBeforeShutdownNeverRun) {
  TaskRuntime tasks;
  std::atomic<int> ran{0};
  // Fill every worker for a while, then queue one more.
  const int workers = std::max(2, QThread::idealThreadCount());
  for (int i = 0; i < workers + 1; ++i) {
    tasks.spawn([&ran] {
      ++ran;
      std::this_thread::sleep_for(2s);
    });
  }
  while (ran < workers) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(tasks.shutdown(10s));
  EXPECT_EQ(ran.load(), workers);
}

}  // namespace
}  // namespace tavrin::bridge

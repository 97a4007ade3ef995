#pragma once
// Threads that code under test asked to start, kept as bodies so a test runs them when it
// chooses, on its own thread.
#include <deque>
#include <functional>
#include <stop_token>

namespace tavrin::testing {

using QueuedThreads = std::deque<std::function<void(std::stop_token)>>;

// Runs the bodies queued so far (and any they queue), oldest first, each to its end; answers
// how many ran.
inline int run_queued_threads(QueuedThreads& queued) {
  int ran = 0;
  while (!queued.empty()) {
    auto body = std::move(queued.front());
    queued.pop_front();
    body(std::stop_token{});
    ++ran;
  }
  return ran;
}

}  // namespace tavrin::testing

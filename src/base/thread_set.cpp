#include "base/thread_set.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace tavrin::base {

ThreadSet::~ThreadSet() { stop_all(); }

void ThreadSet::start(std::function<void(std::stop_token)> body) {
  std::list<Entry> finished;
  std::lock_guard lock(mutex_);
  if (stopped_) return;
  // Joining a thread that ended is immediate; they are joined after the lock is let go.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->done->load()) {
      auto next = std::next(it);
      finished.splice(finished.end(), entries_, it);
      it = next;
    } else {
      ++it;
    }
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    entries_.push_back({std::jthread([body = std::move(body), done](std::stop_token stop) {
                          body(stop);
                          done->store(true);
                        }),
                        done});
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "[岚舟] cannot start a thread: %s\n", e.what());
    std::abort();
  }
}

void ThreadSet::stop_all() {
  std::list<Entry> running;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    running.swap(entries_);
  }
  for (auto& e : running) e.thread.request_stop();
  // jthread joins as the list goes.
}

}  // namespace tavrin::base

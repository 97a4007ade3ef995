/*
 * Keeps the list of engines now running, guarded by one lock. A run takes its mark first, adds its
 * process once started and removes it before reaping, so that an id found here has not passed to
 * another process.
 */
#include "engine/running_engines.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include "engine/process_tree.h"

namespace tavrin::engine {

std::string RunningEngines::next_mark() {
  std::lock_guard guard(lock_);
  // For example TAVRIN_ENGINE_RUN=4242-7: the counter tells this program's runs apart, the process
  // id those of programs running side by side.
  return std::string(kRunMarkName) + "=" + std::to_string(::getpid()) + "-" + std::to_string(++runs_);
}

void RunningEngines::add(pid_t pid, std::string mark) {
  std::lock_guard guard(lock_);
  entries_.push_back({pid, std::move(mark), false});
}

void RunningEngines::remove(pid_t pid) {
  std::lock_guard guard(lock_);
  std::erase_if(entries_, [pid](const Entry& e) { return e.pid == pid; });
}

bool RunningEngines::stop_all() {
  bool any = false;
  {
    // Ended under the lock: a run cannot take its process out and reap it meanwhile.
    std::lock_guard guard(lock_);
    for (Entry& e : entries_) {
      if (e.stopped) continue;
      e.stopped = true;
      // Signal 0 delivers nothing; it only tests whether the id can be signalled.
      if (::kill(e.pid, 0) != 0) continue;
      end_run(e.pid, e.mark);
      any = true;
    }
  }
  if (any) children_.sweep();
  return any;
}

std::size_t RunningEngines::size() const {
  std::lock_guard guard(lock_);
  return entries_.size();
}

}  // namespace tavrin::engine

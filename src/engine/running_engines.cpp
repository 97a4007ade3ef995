#include "engine/running_engines.h"

#include <signal.h>

#include <algorithm>

namespace tavrin::engine {

void RunningEngines::add(pid_t pid) {
  std::lock_guard guard(lock_);
  entries_.push_back({pid, false});
}

void RunningEngines::remove(pid_t pid) {
  std::lock_guard guard(lock_);
  std::erase_if(entries_, [pid](const Entry& e) { return e.pid == pid; });
}

bool RunningEngines::stop_all() {
  // Signalled under the lock: a run cannot take its process out and reap it meanwhile.
  std::lock_guard guard(lock_);
  bool any = false;
  for (Entry& e : entries_) {
    if (e.stopped) continue;
    e.stopped = true;
    if (::kill(-e.pid, SIGKILL) == 0) any = true;
  }
  return any;
}

std::size_t RunningEngines::size() const {
  std::lock_guard guard(lock_);
  return entries_.size();
}

}  // namespace tavrin::engine

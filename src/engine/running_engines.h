#pragma once
// The engine processes running now, so that an abort and the emergency stop reach every one
// of them, not only the last started, together with the processes each one started.
//
// A process stays in the set until its run has seen it end and takes it out, and only then
// reaps it. While it is in the set its id (and its process group's id) cannot be reused, so a
// stop never signals a stranger.
#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "base/child_reaper.h"

namespace tavrin::engine {

class RunningEngines {
 public:
  // `children` registers the engines while their runs wait for them and reaps what they left.
  explicit RunningEngines(base::ChildReaper& children) : children_(children) {}

  // A new run's mark: the environment entry its engine starts with (unique in this process).
  std::string next_mark();

  // A run's process, started in its own process group (group id = its id) with `mark`.
  void add(pid_t pid, std::string mark);
  // The run saw its process end: out of the set, before the run reaps it.
  void remove(pid_t pid);

  // Ends every engine not stopped yet with the processes it started, marks it stopped, then
  // reaps what the stop left behind. Answers true when at least one engine was running;
  // false when none was running or left to stop.
  bool stop_all();

  // How many are in the set (stopped ones included until their runs take them out).
  std::size_t size() const;

  base::ChildReaper& children() { return children_; }

 private:
  struct Entry {
    pid_t pid;
    std::string mark;
    bool stopped;
  };
  base::ChildReaper& children_;
  mutable std::mutex lock_;
  std::vector<Entry> entries_;
  std::uint64_t runs_ = 0;
};

}  // namespace tavrin::engine

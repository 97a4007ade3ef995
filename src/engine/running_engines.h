#pragma once
// The engine processes running now, so that an abort and the emergency stop reach every one
// of them, not only the last started.
//
// A process stays in the set until its run has seen it end and takes it out, and only then
// reaps it. While it is in the set its id (and its process group's id) cannot be reused, so a
// stop never signals a stranger.
#include <sys/types.h>

#include <mutex>
#include <vector>

namespace tavrin::engine {

class RunningEngines {
 public:
  // A run's process, started in its own process group (group id = its id).
  void add(pid_t pid);
  // The run saw its process end: out of the set, before the run reaps it.
  void remove(pid_t pid);

  // Kills the process group of every engine not stopped yet and marks it stopped. Answers true
  // when at least one group was signalled; false when none was running or left to stop.
  bool stop_all();

  // How many are in the set (stopped ones included until their runs take them out).
  std::size_t size() const;

 private:
  struct Entry {
    pid_t pid;
    bool stopped;
  };
  mutable std::mutex lock_;
  std::vector<Entry> entries_;
};

}  // namespace tavrin::engine

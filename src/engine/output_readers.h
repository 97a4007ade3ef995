#pragma once
// The two threads that drain an engine's standard output and standard error while it runs.
// Pipes are drained as the engine writes, so it never blocks on a full pipe however much it
// prints.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/unique_fd.h"

namespace tavrin::engine {

// Reads `fd` until end of file, a failed read (interrupted reads are retried) or until
// `stop_fd` becomes readable or `stop` is set (seen within 100 ms when there is no
// `stop_fd`); answers every byte read until then.
std::string drain_pipe(int fd, int stop_fd, const std::atomic<bool>& stop);

class OutputReaders {
 public:
  // Starts one reader per pipe; the readers own the pipes. A reader that cannot be started
  // closes its pipe at once and counts as empty.
  OutputReaders(UniqueFd out, UniqueFd err);
  // Stops and joins whatever still reads.
  ~OutputReaders();
  OutputReaders(const OutputReaders&) = delete;
  OutputReaders& operator=(const OutputReaders&) = delete;

  // Waits until both pipes reached end of file, but no longer than `limit`: a process the
  // engine left behind may keep them open for ever. Then stops what still reads, joins, and
  // closes the pipes; what was read counts.
  void finish_within(std::chrono::milliseconds limit);

  // The bytes read; complete once finish_within returned.
  const std::string& out() const { return texts_[0]; }
  const std::string& err() const { return texts_[1]; }

 private:
  void read_into(int index, UniqueFd fd);
  void stop_and_join();

  UniqueFd stop_fd_;  // an eventfd, readable once the readers must stop (may be missing)
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::condition_variable changed_;
  int running_ = 0;
  std::string texts_[2];
  std::thread threads_[2];
};

}  // namespace tavrin::engine

#pragma once
// The two threads that drain an engine's standard output and standard error while it runs.
// Pipes are drained as the engine writes, so it never blocks on a full pipe however much it
// prints.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/unique_fd.h"

namespace tavrin::engine {

// Reads `fd` until end of file, a failed read (interrupted reads are retried) or until
// `stop_fd` becomes readable or `stop` is set (seen within 100 ms when there is no
// `stop_fd`); answers every byte read until then. Keeps at most `limit` bytes: at the first
// byte beyond them it sets `overflow` (may be null) and stops reading.
std::string drain_pipe(int fd, int stop_fd, const std::atomic<bool>& stop, std::size_t limit = SIZE_MAX,
                       std::atomic<bool>* overflow = nullptr);

class OutputReaders {
 public:
  // Starts one reader per pipe; the readers own the pipes and keep at most `limit` bytes of
  // each. A reader that cannot be started closes its pipe at once and counts as empty.
  OutputReaders(UniqueFd out, UniqueFd err, std::size_t limit = SIZE_MAX);
  // Stops and joins whatever still reads.
  ~OutputReaders();
  OutputReaders(const OutputReaders&) = delete;
  OutputReaders& operator=(const OutputReaders&) = delete;

  // Waits until both pipes reached end of file, but no longer than `limit`: a process the
  // engine left behind may keep them open for ever. Then stops what still reads, joins, and
  // closes the pipes; what was read counts.
  void finish_within(std::chrono::milliseconds limit);

  // A stream went beyond the limit (its reader has stopped).
  bool overflowed() const { return overflow_.load(); }

  // The bytes read; complete once finish_within returned.
  const std::string& out() const { return texts_[0]; }
  const std::string& err() const { return texts_[1]; }

 private:
  void read_into(int index, UniqueFd fd);
  void stop_and_join();

  UniqueFd stop_fd_;  // an eventfd, readable once the readers must stop (may be missing)
  std::atomic<bool> stop_{false};
  std::size_t limit_;
  std::atomic<bool> overflow_{false};
  std::mutex lock_;
  std::condition_variable changed_;
  int running_ = 0;
  std::string texts_[2];
  std::thread threads_[2];
};

}  // namespace tavrin::engine

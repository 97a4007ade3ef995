/*
 * Lets a stop request end a thread's waits early. sleep() waits on a condition variable tied to
 * the stop token; wait_readable() polls the descriptor beside an eventfd that a stop callback
 * writes to, or falls back to the base version's slices when no eventfd can be made.
 */
#include "base/timing.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tavrin::base {

bool StoppableTiming::sleep(std::chrono::milliseconds duration) {
  if (stop_.stop_requested()) return false;
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  // Waits the whole span unless a stop request comes (spurious wake-ups wait on).
  return !wake.wait_for(lock, stop_, duration, [] { return false; });
}

bool Timing::wait_readable(int fd) {
  for (;;) {
    pollfd watched{fd, POLLIN, 0};
    if (::poll(&watched, 1, 50) != 0) return sleep(std::chrono::milliseconds(0));
    if (!sleep(std::chrono::milliseconds(0))) return false;
  }
}

StoppableTiming::~StoppableTiming() {
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

bool StoppableTiming::wait_readable(int fd) {
  if (stop_.stop_requested()) return false;
  if (wake_fd_ < 0) wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd_ < 0) return Timing::wait_readable(fd);
  // If the stop came after the check above, the callback runs right here in the constructor, so
  // the poll below still wakes.
  std::stop_callback on_stop(stop_, [wake = wake_fd_] {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
  });
  pollfd watched[2] = {{fd, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  while (::poll(watched, 2, -1) < 0 && errno == EINTR) {
  }
  return !stop_.stop_requested();
}

}  // namespace tavrin::base

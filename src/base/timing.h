#pragma once
// The clock and the sleep a polling thread runs on. Threads take one, so tests can script them
// tick by tick with a fake instead of waiting.
#include <chrono>
#include <stop_token>

namespace tavrin::base {

class Timing {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~Timing() = default;

  // Monotonic time.
  virtual Clock::time_point now() = 0;

  // Sleeps `duration`; false when the thread was asked to stop meanwhile (it should end then).
  virtual bool sleep(std::chrono::milliseconds duration) = 0;

  // Waits until `fd` can be read; false when the thread was asked to stop meanwhile. This
  // base version looks at the descriptor in short slices between zero-length sleeps.
  virtual bool wait_readable(int fd);
};

// The steady clock and a sleep that a stop request cuts short.
class StoppableTiming final : public Timing {
 public:
  explicit StoppableTiming(std::stop_token stop) : stop_(std::move(stop)) {}
  ~StoppableTiming() override;
  StoppableTiming(const StoppableTiming&) = delete;
  StoppableTiming& operator=(const StoppableTiming&) = delete;

  Clock::time_point now() override { return Clock::now(); }
  bool sleep(std::chrono::milliseconds duration) override;
  // Sleeps in poll() until the descriptor is readable or a stop request arrives: no wake-ups
  // in between.
  bool wait_readable(int fd) override;

 private:
  std::stop_token stop_;
  int wake_fd_ = -1;  // an eventfd a stop request writes to, made at the first wait
};

}  // namespace tavrin::base

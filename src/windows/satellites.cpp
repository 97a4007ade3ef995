/*
 * Tells double clicks from single ones, starts the worker threads and tests points against
 * rectangles. Each thread makes its own timing from its stop token, and a polling thread opens its
 * own input source too.
 */
#include "windows/satellites.h"

#include <cstdint>

namespace tavrin::windows {

BallClicks::Click BallClicks::record(TimePoint now) {
  bool is_double = false;
  {
    std::lock_guard lock(mutex_);
    if (last_) {
      const auto since = now > *last_ ? now - *last_ : TimePoint::duration::zero();
      is_double = since < kDoubleClickWindow;
    }
    if (is_double) {
      // Clearing makes a third quick click start anew: clicks at 0, 300 and 600 ms are single,
      // double, single.
      last_.reset();
    } else {
      last_ = now;
    }
  }
  return {is_double, count_.fetch_add(1) + 1};
}

void run_timed(Desktop& desktop, std::function<void(base::Timing&)> body) {
  desktop.start_thread([&desktop, body = std::move(body)](std::stop_token stop) {
    const auto timing = desktop.make_timing(stop);
    body(*timing);
  });
}

void run_polling(Desktop& desktop, std::function<void(platform::InputSource&, base::Timing&)> body) {
  desktop.start_thread([&desktop, body = std::move(body)](std::stop_token stop) {
    const auto input = desktop.input.open();
    const auto timing = desktop.make_timing(stop);
    body(*input, *timing);
  });
}

bool contains(const platform::Rect& r, platform::Point p) {
  using I64 = std::int64_t;
  // Widened before adding, so a rectangle ending past the int range does not overflow.
  return p.x >= r.x && p.y >= r.y && I64{p.x} < I64{r.x} + r.width && I64{p.y} < I64{r.y} + r.height;
}

}  // namespace tavrin::windows

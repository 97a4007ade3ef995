#include "base/timing.h"

#include <condition_variable>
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

}  // namespace tavrin::base

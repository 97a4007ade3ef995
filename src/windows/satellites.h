#pragma once
// What the ball, the quick panel and the ring toolbar use of the program, and their
// process-wide state. Every member may be used from any thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/timing.h"
#include "bridge/event_sink.h"
#include "platform/input.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "windows/ring_state.h"

namespace tavrin::windows {

// Clicks on the ball: the last click that did not complete a double click, and the count of
// clicks (single and double), which tells a waiting single click whether another came.
class BallClicks {
 public:
  using TimePoint = base::Timing::Clock::time_point;
  static constexpr std::chrono::milliseconds kDoubleClickWindow{400};

  struct Click {
    bool is_double = false;
    std::uint64_t count = 0;  // the count after this click
  };

  // A click ended at `now`: double when the last recorded click ended less than 400 ms before
  // (a clock running backwards counts as no time); a double click clears the record, any
  // other click records `now`. Every click adds 1 to the count.
  Click record(TimePoint now);

  // True while no click came after the one that answered `count`.
  bool is_latest(std::uint64_t count) const { return count_.load() == count; }

 private:
  std::mutex mutex_;
  std::optional<TimePoint> last_;
  std::atomic<std::uint64_t> count_{0};
};

struct SatelliteState {
  // The mode of the last opening of the quick panel ("features" or "ball"); never cleared.
  std::mutex quick_mode_mutex;
  std::string quick_mode;
  BallClicks clicks;
  RingState ring;
};

struct Desktop {
  platform::Windows& windows;
  const platform::Screens& screens;
  platform::InputSources& input;
  bridge::EventSink& events;
  SatelliteState& state;
  // Hides the ball and the quick panel, then shows, unminimizes and focuses the main window.
  std::function<void()> show_main_window;
  // The data folder, where ui-state.json is (looked up afresh on every use).
  std::function<std::filesystem::path()> data_dir;
  // One line to diag.log.
  std::function<void(std::string_view)> diag;
  // Runs a body on a thread of its own that the program stops (through the token) when it ends.
  std::function<void(std::function<void(std::stop_token)>)> start_thread;
  // The clock and sleep of such a thread.
  std::function<std::unique_ptr<base::Timing>(std::stop_token)> make_timing;
};

// Starts a thread that sleeps and polls with a clock of its own.
void run_timed(Desktop& desktop, std::function<void(base::Timing&)> body);
// Starts a thread that also reads the pointer, on an input source of its own.
void run_polling(Desktop& desktop, std::function<void(platform::InputSource&, base::Timing&)> body);

// Whether `p` lies in [x, x + w) x [y, y + h).
bool contains(const platform::Rect& r, platform::Point p);

}  // namespace tavrin::windows

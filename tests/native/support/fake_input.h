#pragma once
// A pointer the test scripts, and a clock and sleep that only advance when a thread sleeps.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "base/timing.h"
#include "platform/input.h"

namespace tavrin::testing {

// The pointer as a list of states: each read takes the next one, and the last one stays once
// the list runs out. Keys are down when the test says so.
class FakeInput final : public platform::InputSource {
 public:
  std::deque<std::optional<platform::PointerState>> script;
  std::optional<platform::PointerState> last;
  std::map<std::uint32_t, bool> keys;
  int reads = 0;

  std::optional<platform::PointerState> pointer() override {
    ++reads;
    if (!script.empty()) {
      last = script.front();
      script.pop_front();
    }
    return last;
  }
  std::optional<bool> key_down(std::uint32_t keysym) override {
    const auto it = keys.find(keysym);
    if (it == keys.end()) return std::nullopt;
    return it->second;
  }
};

// Hands each opened source the shared scripted pointer.
class FakeInputSources final : public platform::InputSources {
 public:
  std::shared_ptr<FakeInput> shared = std::make_shared<FakeInput>();
  int opened = 0;

  std::unique_ptr<platform::InputSource> open() override {
    ++opened;
    struct View final : platform::InputSource {
      std::shared_ptr<FakeInput> input;
      std::optional<platform::PointerState> pointer() override { return input->pointer(); }
      std::optional<bool> key_down(std::uint32_t k) override { return input->key_down(k); }
    };
    auto view = std::make_unique<View>();
    view->input = shared;
    return view;
  }
};

// A clock that stands still except when a thread sleeps: each sleep moves it by the time slept
// and then runs `on_sleep` (which can change the scripted world, or end the thread by
// answering false).
class FakeTiming final : public base::Timing {
 public:
  Clock::time_point clock{std::chrono::seconds(1000)};
  std::function<bool(FakeTiming&)> on_sleep;
  int sleeps = 0;

  Clock::time_point now() override { return clock; }
  bool sleep(std::chrono::milliseconds duration) override {
    ++sleeps;
    clock += duration;
    return on_sleep ? on_sleep(*this) : true;
  }
};

}  // namespace tavrin::testing

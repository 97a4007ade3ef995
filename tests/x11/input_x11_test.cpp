// The input source's wait for button changes on a real X server: it sleeps until a button goes
// down or up, shows every change to the reads after it (a click pressed and released at once
// included), and a stop request ends a wait that no button ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "base/timing.h"
#include "platform/x11/x11_input.h"
#include "x_support.h"

namespace tavrin::x11test {
namespace {

using namespace std::chrono_literals;

struct Seen {
  bool left = false;
  bool right = false;
  bool operator==(const Seen&) const = default;
};

// A thread that reads the pointer once per wake, as the watchers do.
class Waiter {
 public:
  Waiter()
      : thread_([this](std::stop_token stop) {
          const auto input = sources_.open();
          base::StoppableTiming timing(stop);
          while (input->await_buttons(timing, 30ms)) {
            const auto pointer = input->pointer();
            std::lock_guard lock(mutex_);
            seen_.push_back({pointer && pointer->left, pointer && pointer->right});
          }
          ended_ = true;
        }) {}

  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // What was seen after the first `from` reads, from the first read with the left button
  // down: reads of earlier clicks that the thread makes late (a loaded machine) come before it.
  std::vector<Seen> seen_from_left_press(std::size_t from) {
    std::lock_guard lock(mutex_);
    auto it = seen_.begin() + static_cast<std::ptrdiff_t>(std::min(from, seen_.size()));
    while (it != seen_.end() && !it->left) ++it;
    return {it, seen_.end()};
  }
  void stop() { thread_.request_stop(); }
  bool ended() const { return ended_; }

 private:
  platform::x11::X11InputSources sources_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
  std::atomic<bool> ended_ = false;
  std::jthread thread_;  // last: it ends before what it uses goes
};

void click(int number) {
  button(number, true);
  button(number, false);
}

TEST(Input, AWaitForButtonsSeesEachPressAndReleaseOfAClickWithNoHold) {
  pointer_to(40, 40);
  Waiter waiter;
  // The source starts listening at its first wait: click until it has seen one.
  ASSERT_TRUE(wait_until([&] {
    click(3);
    const auto seen = waiter.seen();
    return seen.size() >= 2 && seen.back() == Seen{};
  })) << "no click seen";
  std::size_t from = waiter.seen().size();

  click(1);
  ASSERT_TRUE(wait_until([&] { return waiter.seen_from_left_press(from).size() >= 2; }));
  EXPECT_EQ(waiter.seen_from_left_press(from), (std::vector<Seen>{{true, false}, {false, false}}));

  from = waiter.seen().size();
  button(1, true);
  click(3);
  button(1, false);
  ASSERT_TRUE(wait_until([&] { return waiter.seen_from_left_press(from).size() >= 4; }));
  EXPECT_EQ(waiter.seen_from_left_press(from),
            (std::vector<Seen>{{true, false}, {true, true}, {true, false}, {false, false}}));

  // A stop request ends a wait no button ends.
  waiter.stop();
  EXPECT_TRUE(wait_until([&] { return waiter.ended(); })) << "the wait outlived the stop request";
}

TEST(Input, AButtonHeldBeforeTheFirstWaitIsSeenDownOnce) {
  pointer_to(40, 40);
  button(3, true);
  Waiter waiter;
  ASSERT_TRUE(wait_until([&] { return !waiter.seen().empty(); })) << "the held button woke no wait";
  EXPECT_EQ(waiter.seen().front(), (Seen{false, true}));
  button(3, false);
  ASSERT_TRUE(wait_until([&] { return waiter.seen().size() >= 2; }));
  EXPECT_EQ(waiter.seen(), (std::vector<Seen>{{false, true}, {false, false}}));
  waiter.stop();
}

}  // namespace
}  // namespace tavrin::x11test

/*
 * Checks the lifetime rules of Subscribers and Subscription: a handler is called, in the order of
 * adding, for as long as its Subscription lives and is not reset. The later tests end
 * subscriptions from inside a running notice and after the list itself is gone.
 */
#include "platform/subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrin::platform {
namespace {

TEST(Subscriptions, EverySubscriberInOrderUntilItsSubscriptionEnds) {
  Subscribers<int> changed;
  std::vector<std::string> calls;
  Subscription a = changed.add([&](int n) { calls.push_back("a" + std::to_string(n)); });
  // Wrapped in an optional so that its destructor can be run before the end of the test.
  auto b = std::make_optional(changed.add([&](int n) { calls.push_back("b" + std::to_string(n)); }));
  changed.notify(1);
  b.reset();  // destroyed: b is gone
  changed.notify(2);
  // Here reset is the Subscription's own, ending it without destroying the object.
  a.reset();
  changed.notify(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
  EXPECT_TRUE(changed.empty());
}

TEST(Subscriptions, AHandlerMayEndSubscriptionsWhileTheNoticeRuns) {
  Subscribers<> changed;
  std::vector<std::string> calls;
  // Declared ahead of the handler that captures it by reference, and filled in afterwards.
  Subscription second;
  Subscription first = changed.add([&] {
    calls.push_back("first");
    second.reset();  // ends the one after it: it is not called for this notice
  });
  second = changed.add([&] { calls.push_back("second"); });
  Subscription self;
  self = changed.add([&] {
    calls.push_back("self");
    self.reset();
  });
  changed.notify();
  changed.notify();
  // The second notice reaches only the first handler, whose reset of an already ended subscription
  // does nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first"}));
}

TEST(Subscriptions, MovingKeepsOneSubscriptionAndOutlivingTheServiceIsHarmless) {
  Subscription kept;
  int calls = 0;
  {
    Subscribers<> changed;
    Subscription moved = changed.add([&] { ++calls; });
    kept = std::move(moved);
    EXPECT_FALSE(moved.active());
    changed.notify();
  }
  // One call, so the move did not leave the handler registered twice.
  EXPECT_EQ(calls, 1);
  // Still active although the list is gone: only a reset, not the list's end, changes it.
  EXPECT_TRUE(kept.active());
  kept.reset();  // the list is gone: nothing to do
  EXPECT_FALSE(kept.active());
}

}  // namespace
}  // namespace tavrin::platform

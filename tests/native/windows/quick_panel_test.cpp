#include "windows/quick_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/task_runtime.h"
#include "support/commands.h"
#include "support/satellite_desktop.h"
#include "windows/windows_commands.h"

namespace tavrin::windows {
namespace {

using platform::Point;
using platform::PointerState;
using platform::Size;
using ::testing::ElementsAre;

struct QuickPanelTest : ::testing::Test {
  testing::SatelliteDesktop world;
  testing::FakeWindow& ball = world.windows.add("ball");
  testing::FakeWindow& quick = world.windows.add("quick");
  Host host{world.desktop};
  std::vector<bridge::CommandSpec> table = commands(host);
  bridge::TaskRuntime tasks;

  QuickPanelTest() {
    world.screens.list = {{"A", 0, 0, 1920, 1080, 1.0, true}};
    ball.position = Point{500, 500};
    ball.size = Size{64, 64};
    quick.size = Size{176, 132};
  }

  // The answer's JSON text, or the error text.
  std::string call(std::string name, nlohmann::json args = nlohmann::json::object()) {
    return testing::run_command(table, tasks, std::move(name), std::move(args)).payload;
  }
};

TEST_F(QuickPanelTest, OpeningSetsTheModePlacesAndShowsWithTheFocusForTheClickThenTellsThePages) {
  EXPECT_EQ(call("quick_mode"), "\"\"");
  EXPECT_EQ(call("show_ball_menu"), "null");
  EXPECT_THAT(quick.calls, ElementsAre("move 444,360", "show-for-latest-input"));
  EXPECT_TRUE(world.events.events().empty()) << "the mode event waits 80 ms";
  world.run_started();
  EXPECT_THAT(world.event_texts(), ElementsAre("quick://mode \"ball\""));
  // Hiding keeps the mode.
  EXPECT_EQ(call("hide_quick_panel"), "null");
  EXPECT_EQ(quick.visible, false);
  EXPECT_EQ(call("quick_mode"), "\"ball\"");
  call("show_quick_panel");
  EXPECT_EQ(call("quick_mode"), "\"features\"");
}

TEST_F(QuickPanelTest, WithoutAQuickWindowOnlyTheModeChanges) {
  world.windows.windows.erase("quick");
  call("show_quick_panel");
  EXPECT_EQ(call("quick_mode"), "\"features\"");
  EXPECT_EQ(world.run_started(), 0);
  EXPECT_EQ(call("resize_quick_panel", {{"height", 300}}), "null");
  EXPECT_EQ(call("hide_quick_panel"), "null");
}

TEST_F(QuickPanelTest, ResizeClampsTheHeightKeepsTheWidthAndPlacesAgain) {
  struct Case {
    double height;
    const char* size_call;
  };
  const Case cases[] = {{20, "size 176,80"}, {300.4, "size 176,300"}, {80, "size 176,80"}, {900, "size 176,560"}};
  for (const auto& c : cases) {
    quick.calls.clear();
    call("resize_quick_panel", {{"height", c.height}});
    ASSERT_EQ(quick.calls.size(), 2u);
    EXPECT_EQ(quick.calls[0], c.size_call) << c.height;
    EXPECT_EQ(quick.calls[1].rfind("move ", 0), 0u);
  }
  // 560 px tall does not fit above a ball at y 500: below it (572), pushed up to the margin.
  EXPECT_EQ(quick.position, (Point{444, 1080 - 560 - 12}));
  EXPECT_EQ(call("resize_quick_panel", {{"height", "tall"}}),
            "invalid args `height` for command `resize_quick_panel`: invalid type: string \"tall\", expected f64");
}

TEST_F(QuickPanelTest, PlacedAtTheFractionalScaleOfTheBallsMonitor) {
  world.screens.list = {{"A", 0, 0, 1920, 1080, 1.0, true}, {"B", 1920, 0, 2496, 1404, 1.3, false}};
  ball.position = Point{2496 + 1920 - 83 - 16, 15 + 172 + 10};
  ball.size = Size{83, 83};
  quick.size = Size{229, 172};
  place_quick_panel(world.desktop);
  // Gap trunc(10.4) 10, margin trunc(15.6) 15: above, and 15 px from the right edge.
  EXPECT_EQ(quick.position, (Point{1920 + 2496 - 229 - 15, 15}));
}

// Runs the quick watcher over a scripted pointer, one state a tick; answers the ticks it ran.
int watch(QuickPanelTest& t, std::vector<PointerState> ticks) {
  testing::FakeInput input;
  input.script.assign(ticks.begin(), ticks.end());
  testing::FakeTiming timing;
  const int total = static_cast<int>(ticks.size()) - 1;  // the first state is read at start
  timing.on_sleep = [total](testing::FakeTiming& clock) { return clock.sleeps <= total; };
  quick_watcher(t.world.desktop, input, timing);
  return timing.sleeps;
}

PointerState left_at(int x, int y) { return {{x, y}, true, false}; }
PointerState none_at(int x, int y) { return {{x, y}, false, false}; }

TEST_F(QuickPanelTest, TheWatcherHidesThePanelOnceOnAPressOutsideThenEnds) {
  open_quick_panel(world.desktop, "features");  // at (444, 360), 176 x 132
  // A press inside, held; a press outside: hidden, and the watcher stops at that tick.
  const int ticks = watch(*this, {none_at(0, 0), left_at(450, 400), left_at(450, 400), none_at(450, 400),
                                  left_at(444 + 176, 400), none_at(0, 0), none_at(0, 0)});
  EXPECT_EQ(quick.visible, false);
  EXPECT_EQ(ticks, 4);
}

TEST_F(QuickPanelTest, PressesWhileThePanelIsHiddenOrHeldFromBeforeDoNothing) {
  // The button already down when the watcher starts is no new press.
  open_quick_panel(world.desktop, "ball");
  watch(*this, {left_at(0, 0), left_at(0, 0), left_at(0, 0)});
  EXPECT_EQ(quick.visible, true);
  quick.visible = false;
  watch(*this, {none_at(0, 0), left_at(0, 0), none_at(0, 0)});
  EXPECT_EQ(quick.calls.back(), "show-for-latest-input");
}

TEST_F(QuickPanelTest, TheWatcherEndsWhenThereIsNoQuickWindow) {
  world.windows.windows.erase("quick");
  EXPECT_EQ(watch(*this, {none_at(0, 0), left_at(0, 0), none_at(0, 0), none_at(0, 0)}), 1);
}

}  // namespace
}  // namespace tavrin::windows

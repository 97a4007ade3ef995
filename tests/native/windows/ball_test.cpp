/*
 * Drives the ball's presses, clicks, snapping, collapsing and right-click watcher on a fake
 * desktop, with scripted pointer states and a hand-moved clock in place of real input and time.
 * Every test shares the fixture's world: the code under test moves its fake windows, appends to
 * its diag log and writes ui-state.json in its directory, and the assertions read those back. Work
 * meant for another thread waits in the world until run_started() is called, so a test chooses
 * whether a second click comes before or after the first click's delayed work.
 */
#include "windows/ball.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/satellite_desktop.h"
#include "windows/quick_panel.h"
#include "windows/ui_state.h"

namespace tavrin::windows {
namespace {

using namespace std::chrono_literals;
using platform::Point;
using platform::PointerState;
using platform::Size;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const platform::Monitor kMonitor{"A", 0, 0, 1920, 1080, 1.0, true};

// The members are built in order of declaration, so world has to stay first: ball and quick are
// references to windows added to it. Tests that erase "ball" do not use its reference afterwards.
struct BallTest : ::testing::Test {
  testing::SatelliteDesktop world;
  testing::FakeWindow& ball = world.windows.add("ball");
  testing::FakeWindow& quick = world.windows.add("quick");

  BallTest() {
    // B covers x 1920 to 4480, with a snap margin of 12 * 1.5 = 18.
    world.screens.list = {kMonitor, {"B", 1920, 0, 2560, 1440, 1.5, false}};
    // Already snapped to the right edge of A: 1920 - 12 - 64 = 1844.
    ball.position = Point{1844, 500};
    ball.size = Size{64, 64};
    ball.visible = true;
    quick.size = Size{176, 132};
  }

  // Reads the file anew on each call, so it shows what was really saved and not a cached state.
  UiState stored() const { return load_ui_state_from(world.dir.path); }
};

// The two flags are the left and the right button, in that order.
PointerState down_at(int x, int y) { return {{x, y}, true, false}; }
PointerState up_at(int x, int y) { return {{x, y}, false, false}; }

// Follows one scripted press: the first state is read when the press begins, then one per tick.
PressOutcome press(BallTest& t, std::vector<std::optional<PointerState>> script) {
  testing::FakeInput input;
  input.script.assign(script.begin(), script.end());
  testing::FakeTiming timing;
  return track_ball_press(t.world.desktop, t.ball, input, timing);
}

TEST_F(BallTest, PressesTellADragFromAClick) {
  // The first state of a script is the press itself, so ticks is one less than the script's length
  // in each case.
  struct Case {
    const char* name;
    std::vector<std::optional<PointerState>> script;
    bool moved;
    int ticks;
    Point ball_at;
  };
  // The distance is the sum of both axes: (104, 103) is 4 + 3 = 7 from the start and drags, (97,
  // 103) is 3 + 3 = 6 and does not. Movement is measured from the press point, and the release
  // sample still moves the ball: -310 - 100 = -410.
  const Case cases[] = {
      {"released before the second tick: a click whatever the cursor did",
       {down_at(100, 100), up_at(400, 400)}, false, 1, {1844, 500}},
      {"6 pixels in all never drag",
       {down_at(100, 100), down_at(103, 103), down_at(97, 103), down_at(103, 97), up_at(103, 103)}, false, 4, {1844, 500}},
      {"7 pixels drag, and the ball jumps by the full distance",
       {down_at(100, 100), down_at(102, 101), down_at(104, 103), up_at(104, 103)}, true, 3, {1848, 503}},
      {"the first tick never starts a drag",
       {down_at(100, 100), down_at(150, 100), down_at(150, 100), up_at(150, 100)}, true, 3, {1894, 500}},
      {"the ball follows every sample, with no smoothing",
       {down_at(100, 100), down_at(100, 100), down_at(90, 110), down_at(-300, 900), up_at(-310, 905)}, true, 4,
       {1844 - 410, 500 + 805}},
      {"a pointer that cannot be read ends the press",
       {down_at(100, 100), down_at(100, 100), std::nullopt}, false, 2, {1844, 500}},
  };
  for (const auto& c : cases) {
    // A drag leaves the ball where it was let go, since tracking alone does not snap, so each case
    // needs a fresh start.
    ball.position = Point{1844, 500};
    const PressOutcome out = press(*this, c.script);
    EXPECT_EQ(out.moved, c.moved) << c.name;
    EXPECT_EQ(out.ticks, c.ticks) << c.name;
    EXPECT_EQ(out.start, (Point{1844, 500})) << c.name;
    EXPECT_EQ(ball.position, c.ball_at) << c.name;
  }
  EXPECT_EQ(world.diag[2], "begin_drag: end moved=true ticks=3 start=(1844,500)");
}

TEST_F(BallTest, APressHeldStillIsAClickAfter2001Ticks) {
  // The single state has to be read again on each tick: a pointer that cannot be read would have
  // ended the press early. The tick limit ends a press whose release is never seen.
  const PressOutcome out = press(*this, {down_at(5, 5)});
  EXPECT_FALSE(out.moved);
  EXPECT_EQ(out.ticks, 2001);
}

TEST_F(BallTest, ADragEndsSnappedToTheNearerEdgeAndStored) {
  testing::FakeTiming timing;
  ball.position = Point{700, -40};  // where the drag left it
  finish_ball_press(world.desktop, ball, {true, 30, {1844, 500}}, timing);
  EXPECT_EQ(ball.position, (Point{12, 12}));
  EXPECT_EQ(stored().ball_x, 12);
  EXPECT_EQ(stored().ball_y, 12);
  // A drag must not count as a click, so no thread is waiting to open the panel.
  EXPECT_TRUE(world.started.empty());
}

TEST_F(BallTest, TwoClicks300MsApartOpenThePanelThenShowTheMainWindow) {
  testing::FakeTiming clock;
  finish_ball_press(world.desktop, ball, {false, 3, {}}, clock);
  // The single click's thread opens the panel 240 ms later.
  world.run_started();
  EXPECT_EQ(quick.visible, true);
  EXPECT_EQ(quick_mode(world.desktop), "features");
  // Within 400 ms of the first click, so the next one makes a double click even though the panel
  // is already open.
  clock.clock += 300ms;
  finish_ball_press(world.desktop, ball, {false, 3, {}}, clock);
  EXPECT_EQ(quick.visible, false);
  EXPECT_EQ(world.main_shown, 1);
  EXPECT_THAT(world.diag, ElementsAre("click: single -> schedule quick panel", "click: double -> show main"));
}

TEST_F(BallTest, ASecondClickBeforeTheDelayKeepsThePanelShut) {
  testing::FakeTiming clock;
  finish_ball_press(world.desktop, ball, {false, 2, {}}, clock);
  clock.clock += 150ms;
  finish_ball_press(world.desktop, ball, {false, 2, {}}, clock);
  world.run_started();  // the first click's thread wakes after the double click
  // The waiting thread has to notice the second click, or the panel would open after the main
  // window was shown.
  EXPECT_EQ(quick.visible, false);
  EXPECT_EQ(world.main_shown, 1);
}

TEST_F(BallTest, ThreeQuickClicksAreOneDoubleClickAndOneNewFirstClick) {
  testing::FakeTiming clock;
  // Clicks at 0, 100 and 200 ms. The double click uses up the first one, so the third starts a new
  // pair although it comes only 100 ms later.
  for (int i = 0; i < 3; ++i) {
    finish_ball_press(world.desktop, ball, {false, 2, {}}, clock);
    clock.clock += 100ms;
  }
  EXPECT_THAT(world.diag, ElementsAre("click: single -> schedule quick panel", "click: double -> show main",
                                      "click: single -> schedule quick panel"));
  // Only the third click's panel opens.
  world.run_started();
  EXPECT_EQ(quick.visible, true);
  // A click 400 ms or more after the last recorded one is a new first click.
  clock.clock += 400ms;
  // The loop ended by adding 100 ms, so this click comes 500 ms after the third.
  finish_ball_press(world.desktop, ball, {false, 2, {}}, clock);
  EXPECT_EQ(world.diag.back(), "click: single -> schedule quick panel");
}

TEST_F(BallTest, BeginDragWithoutABallOnlyLogs) {
  world.windows.windows.erase("ball");
  begin_drag(world.desktop);
  EXPECT_THAT(world.diag, ElementsAre("begin_drag: entered", "begin_drag: no ball window"));
  EXPECT_TRUE(world.started.empty());
}

TEST_F(BallTest, BeginDragRunsThePressOnAThreadOfItsOwn) {
  // Tick 1 is still, tick 2 is 20 px away and starts the drag, tick 3 is the release.
  world.input.shared->script = {down_at(10, 10), down_at(10, 10), down_at(30, 10), up_at(30, 10)};
  begin_drag(world.desktop);
  EXPECT_EQ(world.run_started(), 1);
  EXPECT_EQ(world.input.opened, 1);
  // The drag ends at x 1864, past the rightmost place allowed, 1844, so the snap brings it back to
  // where it began.
  EXPECT_EQ(ball.position, (Point{1920 - 76, 500}));  // dragged 20 px right, snapped back right
  EXPECT_EQ(world.diag.back(), "begin_drag: end moved=true ticks=3 start=(1844,500)");
}

TEST_F(BallTest, SnapUsesTheMonitorOfTheProposedCentreAndSavesThePoint) {
  // A position stored on the second monitor stays there, whichever monitor the window is on.
  ball.position = Point{100, 100};
  ball.size = Size{96, 96};
  // The centre is 2600 + 48 = 2648, on B and left of its middle at 3200, so the ball goes to B's
  // left edge.
  snap_ball(world.desktop, ball, 2600, 300);
  EXPECT_EQ(ball.position, (Point{1920 + 18, 300}));
  // A monitor that has gone: the nearest one.
  snap_ball(world.desktop, ball, 5000, 300);
  EXPECT_EQ(ball.position, (Point{1920 + 2560 - 18 - 96, 300}));
  EXPECT_EQ(stored().ball_x, 1920 + 2560 - 114);
  // Nothing moves or is stored when the ball's size cannot be read.
  ball.size.reset();
  snap_ball(world.desktop, ball, 10, 10);
  // 4366 is the x left by the snap before: 4480 - 18 - 96.
  EXPECT_EQ(ball.position, (Point{4366, 300}));
  EXPECT_EQ(stored().ball_y, 300);
}

TEST_F(BallTest, FirstPlaceIsTheRightEdgeVerticallyCentred) {
  ball.position = Point{300, 300};
  place_ball_first(world.desktop, ball);
  // The first place keeps 24 px from the edge, not the snap margin of 12: 1920 - (64 + 24) = 1832.
  EXPECT_EQ(ball.position, (Point{1920 - 88, 508}));
  // The first place is not saved; the stored position stays empty until a snap or another move
  // writes one.
  EXPECT_FALSE(stored().ball_x);
}

TEST_F(BallTest, CollapseToATabAndExpandBack) {
  testing::write_file(world.dir.path / "ui-state.json", R"({"clipboard_enabled": false})");
  quick.visible = true;
  collapse_ball(world.desktop);
  EXPECT_EQ(quick.visible, false);
  EXPECT_EQ(ball.size, (Size{14, 52}));
  EXPECT_EQ(ball.position, (Point{1920 - 14, 500}));
  // Collapsing stores the flag but no position, and keeps the setting that was already in the
  // file.
  EXPECT_EQ(testing::read_file(world.dir.path / "ui-state.json"),
            "{\n  \"ball_x\": null,\n  \"ball_y\": null,\n  \"clipboard_enabled\": false,\n  \"ball_collapsed\": true\n}");
  EXPECT_TRUE(ball_collapsed(world.desktop));

  quick.visible = true;
  expand_ball(world.desktop);
  EXPECT_EQ(quick.visible, true) << "expanding leaves the quick panel alone";
  EXPECT_EQ(ball.size, (Size{64, 64}));
  EXPECT_EQ(ball.position, (Point{1920 - 76, 500}));
  // In both directions the size is set before the move.
  EXPECT_THAT(ball.calls, ElementsAre("size 14,52", "move 1906,500", "size 64,64", "size 64,64", "move 1844,500"));
  const UiState s = stored();
  EXPECT_EQ(s.ball_collapsed, false);
  EXPECT_EQ(s.ball_x, 1844);
  EXPECT_EQ(s.ball_y, 500);
  EXPECT_EQ(s.clipboard_enabled, false);
  EXPECT_FALSE(ball_collapsed(world.desktop));
  EXPECT_THAT(world.event_texts(), ElementsAre("ball://collapsed true", "ball://collapsed false"));
  EXPECT_THAT(world.diag, ElementsAre("ball: collapsed to tab", "ball: expanded"));
}

TEST_F(BallTest, CollapseAtTheLeftEdgeKeepsTheTabOnTheMonitor) {
  ball.position = Point{12, 1050};
  collapse_ball(world.desktop);
  // The tab is 52 high, so y 1050 is pulled up to 1028; expanding then needs 64 px and the margin,
  // which gives 1004.
  EXPECT_EQ(ball.position, (Point{0, 1080 - 52}));
  expand_ball(world.desktop);
  EXPECT_EQ(ball.position, (Point{12, 1080 - 76}));
}

TEST_F(BallTest, CollapsedIsFalseWithoutAFileAndWithoutABallNothingHappens) {
  EXPECT_FALSE(ball_collapsed(world.desktop));
  world.windows.windows.erase("ball");
  collapse_ball(world.desktop);
  expand_ball(world.desktop);
  EXPECT_THAT(world.event_texts(), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(world.dir.path / "ui-state.json"));
}

TEST_F(BallTest, AMonitorGoingAwayTakesTheBallAndTheShownPanelOntoAnotherAndStoresThePlace) {
  // The ball at the left edge of the second monitor, the panel shown above it; that monitor goes.
  ball.position = Point{1920 + 18, 300};
  ball.size = Size{96, 96};
  quick.visible = true;
  quick.size = Size{264, 198};
  world.screens.change({kMonitor});
  follow_monitor_change(world.desktop);
  // The window still measures 96 px here, so that size counts for the edge, with the remaining
  // monitor's margin of 12.
  EXPECT_EQ(ball.position, (Point{1920 - 12 - 96, 300}));
  EXPECT_EQ(stored().ball_x, 1812);
  EXPECT_EQ(stored().ball_y, 300);
  // Above the ball, pushed left to keep the margin from the right edge.
  EXPECT_EQ(quick.position, (Point{1920 - 12 - 264, 300 - 198 - 8}));

  // Collapsed: the tab flush with the edge, the ball's place beside it stored.
  testing::write_file(world.dir.path / "ui-state.json", R"({"ball_collapsed": true})");
  ball.position = Point{3819, 1060};
  ball.size = Size{21, 78};
  follow_monitor_change(world.desktop);
  EXPECT_EQ(ball.position, (Point{1920 - 21, 1080 - 78}));
  // The stored x is for the expanded ball, 64 px at 100 %, not for the 21 px tab. The tab's y of
  // 1002 fits as it is, being above the ball's limit of 1004.
  EXPECT_EQ(stored().ball_x, 1920 - 12 - 64);
  EXPECT_EQ(stored().ball_y, 1080 - 78);
  EXPECT_EQ(stored().ball_collapsed, true);

  // A ball that lies on a monitor, and a hidden panel, stay; nothing is stored.
  std::filesystem::remove(world.dir.path / "ui-state.json");
  // Forgets the earlier moves, so the empty lists below speak for this call alone.
  ball.calls.clear();
  quick.calls.clear();
  quick.visible = false;
  follow_monitor_change(world.desktop);
  EXPECT_THAT(ball.calls, IsEmpty());
  EXPECT_THAT(quick.calls, IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(world.dir.path / "ui-state.json"));
}

// Runs the ball watcher over a scripted pointer, one state a tick, and ends it after the script.
void watch(BallTest& t, std::vector<PointerState> ticks, std::chrono::milliseconds extra_per_tick = 0ms) {
  testing::FakeInput input;
  input.script.assign(ticks.begin(), ticks.end());
  testing::FakeTiming timing;
  const int total = static_cast<int>(ticks.size());
  // Answering false ends the watcher, which would otherwise loop on. The extra time lets a few
  // ticks outlast the guard.
  timing.on_sleep = [&](testing::FakeTiming& clock) {
    clock.clock += extra_per_tick;
    return clock.sleeps <= total;
  };
  ball_watcher(t.world.desktop, input, timing);
}

PointerState right_at(int x, int y) { return {{x, y}, false, true}; }

TEST_F(BallTest, ARightPressOnTheBallOpensTheMenuOnceWithinTheGuard) {
  // Held over three ticks, let go, pressed again 60 ms later, then again 400 ms later.
  watch(*this, {up_at(1850, 510), right_at(1850, 510), right_at(1850, 510), right_at(1850, 510),
                up_at(1850, 510), right_at(1850, 510), up_at(1850, 510)});
  // Holding the button counts as one press, and the press after it falls within the guard.
  EXPECT_THAT(world.diag, ElementsAre("ball: right click -> menu"));
  EXPECT_EQ(quick.visible, true);
  EXPECT_EQ(quick_mode(world.desktop), "ball");
  world.diag.clear();
  // Here a button already down on the first tick counts as a press. The second press comes two
  // ticks later, over 800 ms on the clock.
  watch(*this, {right_at(1850, 510), up_at(1850, 510), right_at(1850, 510)}, 400ms);
  EXPECT_THAT(world.diag, ElementsAre("ball: right click -> menu", "ball: right click -> menu"));
}

TEST_F(BallTest, RightPressesOffTheBallOnAHiddenOrCollapsedBallOpenNothing) {
  // The ball covers x 1844 to 1907, so 1908 is the first column outside it.
  watch(*this, {right_at(100, 100), up_at(100, 100), right_at(1844 + 64, 510)});  // [x, x + w)
  ball.visible = false;
  watch(*this, {up_at(1850, 510), right_at(1850, 510)});
  ball.visible = true;
  // The watcher learns of the collapse from the stored state; the window itself keeps its full
  // size here.
  update_ui_state_in(world.dir.path, [](UiState& s) { s.ball_collapsed = true; });
  watch(*this, {up_at(1850, 510), right_at(1850, 510), up_at(1850, 510), right_at(1850, 510)});
  // The log is not cleared between the three runs, so this covers them all.
  EXPECT_THAT(world.diag, IsEmpty());
  EXPECT_EQ(quick.visible, false);
}

}  // namespace
}  // namespace tavrin::windows

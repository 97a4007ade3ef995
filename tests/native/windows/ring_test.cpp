/*
 * Drives the ring window's commands, global shortcut and click watcher against a simulated
 * desktop, so that window calls, delayed events and status can be compared exactly. The command
 * tests run entries of the command table and read the result back from the window's call list and
 * from ring_status. The watcher tests play a list of pointer, visibility and view states through
 * ring_watcher, one state a tick, and look for a "hide" call. Both kinds work on one desktop
 * object, so a view or file set by a command is also what the watcher sees.
 */
#include "windows/ring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "base/language.h"
#include "bridge/task_runtime.h"
#include "support/commands.h"
#include "support/fake_global_shortcuts.h"
#include "support/satellite_desktop.h"
#include "windows/ring_commands.h"

namespace tavrin::windows {
namespace {

namespace fs = std::filesystem;
using platform::Point;
using platform::PointerState;
using platform::Size;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Compared as text, so the order of the keys is checked too; status() parses into nlohmann::json,
// which sorts keys and would lose it.
constexpr const char* kStatusBeforeAnyShowing =
    R"({"visible":false,"mode":"","seq":0,"file_seq":0,"file_path":null,"hotkey":null,"hotkey_error":null})";

// The members depend on their order: `ring` refers to a window inside `world`, and `table` is
// built from `world.desktop`, so `world` has to be declared first.
struct RingTest : ::testing::Test {
  testing::SatelliteDesktop world;
  testing::FakeWindow& ring = world.windows.add("ring");
  std::vector<bridge::CommandSpec> table = ring_commands(world.desktop);
  bridge::TaskRuntime tasks;

  RingTest() {
    // With the cursor in the middle of the only screen, a 460 x 460 ring centred on it has its
    // corner at 960 - 230 = 730 and 540 - 230 = 310, the place many expectations below use.
    world.screens.list = {{"A", 0, 0, 1920, 1080, 1.0, true}};
    ring.size = Size{460, 460};
    cursor_at(960, 540);
  }
  // The language is shared by the whole process, so a test that switches to English would
  // otherwise change the texts the next test sees.
  ~RingTest() override { base::set_ui_english(false); }

  void cursor_at(int x, int y) { world.input.shared->last = PointerState{{x, y}, false, false}; }

  // Gives only the payload: "null" for a command that succeeds without a value, the error text for
  // one that fails. Use run_command directly where success itself has to be checked.
  std::string call(std::string name, nlohmann::json args = nlohmann::json::object()) {
    return testing::run_command(table, tasks, std::move(name), std::move(args)).payload;
  }
  nlohmann::json status() { return nlohmann::json::parse(call("ring_status")); }
};

TEST_F(RingTest, StatusBeforeAnyShowingWithOrWithoutTheWindow) {
  EXPECT_EQ(call("ring_status"), kStatusBeforeAnyShowing);
  // From here on the test goes through the commands only and leaves the fixture's `ring` reference
  // alone, as its window has been removed.
  world.windows.windows.erase("ring");
  EXPECT_EQ(call("ring_status"), kStatusBeforeAnyShowing);
  // Without a window nothing shows, and nothing is counted.
  EXPECT_EQ(call("ring_show_for_drop"), "null");
  EXPECT_EQ(call("ring_back"), "null");
  EXPECT_EQ(call("ring_hide"), "null");
  // No showing took place, so no delayed "shown" event may be queued either.
  EXPECT_EQ(world.run_started(), 0);
  EXPECT_EQ(status()["seq"], 0);
}

TEST_F(RingTest, TheShortcutShowsTheRingAtTheCursorWithTheKeysTimeAndHidesItOnTheNextPress) {
  testing::FakeGlobalShortcuts shortcuts;
  std::vector<std::string> lines;
  register_ring_shortcut(world.desktop, shortcuts, [&lines](const std::string& l) { lines.push_back(l); });
  // Centring would give 1915 - 230 = 1685 and 1075 - 230 = 845, which runs off the screen. The
  // ring is held 12 pixels from the edges instead: 1920 - 460 - 12 = 1448 and 1080 - 460 - 12 =
  // 608.
  cursor_at(1915, 1075);  // by the bottom-right corner

  ASSERT_TRUE(shortcuts.press("Ctrl+Backquote", 4242));
  // Size and place come before the show, so the ring never appears at its old place. The 4242 is
  // the time of the key press, handed through to the window.
  EXPECT_THAT(ring.calls, ElementsAre("size 460,460", "move 1448,608", "show-for-input 4242"));
  EXPECT_THAT(world.event_texts(), IsEmpty()) << "the event waits 80 ms";
  // Runs the delayed work queued by the showing; only after it has the event been sent.
  EXPECT_EQ(world.run_started(), 1);
  EXPECT_THAT(world.event_texts(), ElementsAre("ring://shown null"));
  auto s = status();
  EXPECT_EQ(s["visible"], true);
  EXPECT_EQ(s["mode"], "ring");
  EXPECT_EQ(s["seq"], 1);
  EXPECT_EQ(s["hotkey"], "Ctrl+Backquote");

  // Releases do nothing; the next press hides it.
  ring.calls.clear();
  ASSERT_TRUE(shortcuts.release("Ctrl+Backquote", 4300));
  EXPECT_THAT(ring.calls, IsEmpty());
  ASSERT_TRUE(shortcuts.press("Ctrl+Backquote", 5000));
  EXPECT_THAT(ring.calls, ElementsAre("hide"));
  EXPECT_EQ(status()["visible"], false);
  // Hiding does not count: `seq` goes up with showings only.
  EXPECT_EQ(status()["seq"], 1);
  EXPECT_EQ(world.run_started(), 0);
}

TEST_F(RingTest, ShortcutCandidatesAreTriedInOrder) {
  base::set_ui_english(true);  // the facility's own texts follow the language
  struct Case {
    const char* what;
    // Has to run before the registration, since the outcome of each attempt is decided then.
    std::function<void(testing::FakeGlobalShortcuts&)> arrange;
    std::vector<std::string> lines;
    bridge::Json hotkey, hotkey_error;
  };
  const std::string taken_first = "the shortcut Ctrl+Backquote is already taken by another program";
  // Taking "Ctrl+`" alone makes both attempts fail in the last case: the fake treats the two
  // spellings as the same key.
  const std::string taken_second = "the shortcut Ctrl+` is already taken by another program";
  // An error stays in the status only when no candidate registers. In the second case the first
  // failure is logged, yet `hotkey_error` is null.
  const Case cases[] = {
      {"the first registers", [](auto&) {},
       {"[岚舟] 环形工具栏热键已注册: Ctrl+Backquote"}, "Ctrl+Backquote", nullptr},
      {"the first fails, the second registers",
       [](auto& s) { s.refuse("Ctrl+Backquote", "keyboard says no"); },
       {"[岚舟] 环形工具栏热键 Ctrl+Backquote 注册失败: keyboard says no", "[岚舟] 环形工具栏热键已注册: Ctrl+`"},
       "Ctrl+`", nullptr},
      {"both fail: the last error is kept unchanged",
       [](auto& s) { s.take_by_other_program("Ctrl+`"); },
       {"[岚舟] 环形工具栏热键 Ctrl+Backquote 注册失败: " + taken_first,
        "[岚舟] 环形工具栏热键 Ctrl+` 注册失败: " + taken_second},
       nullptr, taken_second},
  };
  for (const auto& c : cases) {
    // The registered shortcut and its error are kept with the desktop, so each case needs its own;
    // `table` is bound to `world`, which is why the status is read with ring_status directly.
    testing::SatelliteDesktop fresh;
    testing::FakeGlobalShortcuts shortcuts;
    c.arrange(shortcuts);
    std::vector<std::string> lines;
    register_ring_shortcut(fresh.desktop, shortcuts, [&lines](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(lines, c.lines) << c.what;
    const auto s = ring_status(fresh.desktop);
    EXPECT_EQ(s["hotkey"], c.hotkey) << c.what;
    EXPECT_EQ(s["hotkey_error"], c.hotkey_error) << c.what;
  }
}

TEST_F(RingTest, ViewsResizeAroundTheAnchorOfTheLastShowing) {
  EXPECT_EQ(call("ring_show_for_drop"), "null");
  // A drop showing must not take the focus from the program the drag comes from, hence
  // "show-no-activate" and no "focus".
  EXPECT_THAT(ring.calls, ElementsAre("size 460,460", "move 730,310", "show-no-activate"));
  cursor_at(100, 100);  // the cursor moves on; the anchor stays
  struct Case {
    const char* command;
    nlohmann::json args;
    const char* mode;
    std::vector<std::string> calls;
  };
  // The cases run in order on one showing, each starting from the view the last one left. The
  // anchor is (960, 540): 1200 x 100 is limited to 900 x 360 and lands at 960 - 450 = 510, 540 -
  // 180 = 360; 640.4 is cut to 640 and gives 960 - 320 = 640, 540 - 240 = 300.
  const Case cases[] = {
      {"ring_open_panel", {{"width", 1200}, {"height", 100}}, "panel", {"size 900,360", "move 510,360"}},
      {"ring_open_panel", {{"width", 640.4}, {"height", 480}}, "panel", {"size 640,480", "move 640,300"}},
      {"ring_back", nlohmann::json::object(), "ring", {"size 460,460", "move 730,310"}},
      {"ring_file_mode", {{"on", true}}, "file", {"size 460,460", "move 730,310"}},
      {"ring_file_mode", {{"on", false}}, "ring", {"size 460,460", "move 730,310"}},
  };
  for (const auto& c : cases) {
    ring.calls.clear();
    EXPECT_EQ(call(c.command, c.args), "null") << c.command;
    EXPECT_EQ(ring.calls, c.calls) << c.command << " " << c.args.dump();
    EXPECT_EQ(status()["mode"], c.mode) << c.command;
  }
  // Changing the view is not a new showing.
  EXPECT_EQ(status()["seq"], 1);
  EXPECT_EQ(call("ring_open_panel", {{"width", "wide"}, {"height", 400}}),
            "invalid args `width` for command `ring_open_panel`: invalid type: string \"wide\", expected f64");
  EXPECT_EQ(call("ring_file_mode"), "command ring_file_mode missing required key on");
}

TEST_F(RingTest, ANaNPanelSizeKeepsTheWindowsSize) {
  call("ring_show_for_drop");
  ring.calls.clear();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Called directly, without the command's argument handling. The resize is skipped and the NaN
  // width counts as 0 for the place: 960 - 0 = 960, while the height still gives 540 - 250 = 290.
  place_ring(world.desktop, nan, 500);
  EXPECT_THAT(ring.calls, ElementsAre("move 960,290"));
}

TEST_F(RingTest, OpenConvertTakesOnlyARegularFileItself) {
  const fs::path file = world.dir.path / "photo.png";
  std::ofstream(file) << "x";
  const fs::path folder = world.dir.path / "folder";
  fs::create_directory(folder);
  const fs::path link = world.dir.path / "link.png";
  // Points at the very file that is accepted below, so only the link itself can be the reason for
  // the refusal.
  fs::create_symlink(file, link);
  struct Case {
    std::string path;
    bool accepted;
  };
  // The accepted path comes last, so the refusals before it can expect `file_path` to be null
  // still. The path with a zero byte in it would read as the existing photo.png if it were cut at
  // that byte.
  const Case cases[] = {
      {folder.string(), false},
      {link.string(), false},
      {(world.dir.path / "missing.png").string(), false},
      {"", false},
      {file.string() + std::string(1, '\0') + "x", false},
      {file.string(), true},
  };
  std::uint64_t seq = 0, file_seq = 0;
  for (const auto& c : cases) {
    ring.calls.clear();
    // Not call(), because `ok` is needed to tell a refusal from a success.
    const auto answer = testing::run_command(table, tasks, "ring_open_convert", {{"path", c.path}});
    const auto s = status();
    if (c.accepted) {
      EXPECT_TRUE(answer.ok) << c.path;
      ++seq;
      ++file_seq;
      EXPECT_EQ(s["file_path"], c.path);
      // Unlike the drop showing, this one takes the focus.
      EXPECT_THAT(ring.calls, ElementsAre("size 460,460", "move 730,310", "show", "focus"));
    } else {
      EXPECT_FALSE(answer.ok) << c.path;
      EXPECT_EQ(answer.payload, "这不是一个文件") << c.path;
      EXPECT_EQ(s["file_path"], nullptr) << c.path;
      EXPECT_THAT(ring.calls, IsEmpty()) << c.path;
    }
    // A refused path must leave both counters as they were.
    EXPECT_EQ(s["seq"], seq) << c.path;
    EXPECT_EQ(s["file_seq"], file_seq) << c.path;
  }
  base::set_ui_english(true);
  EXPECT_EQ(call("ring_open_convert", {{"path", folder.string()}}), "This is not a file");

  // Hiding forgets the file and goes back to the ring view.
  call("ring_file_mode", {{"on", true}});
  EXPECT_EQ(call("ring_hide"), "null");
  const auto s = status();
  EXPECT_EQ(s["visible"], false);
  EXPECT_EQ(s["file_path"], nullptr);
  EXPECT_EQ(s["mode"], "ring");
  // Hiding clears the path but not its counter, which still tells that one file was opened.
  EXPECT_EQ(s["file_seq"], 1);
}

// --- the watcher ------------------------------------------------------------------------------

struct WatchTick {
  // The state in force when the watcher makes this tick's read: the pointer it gets, and the
  // visibility and view it finds.
  PointerState pointer;
  bool visible = true;
  const char* view = "ring";
};

// The ring at (730, 310), 460 x 460: its circle's centre is (960, 540), radius 230.
constexpr Point kCentre{960, 540};
constexpr Point kOutside{100, 100};
// Exactly 540 - 310 = 230 from the centre, the radius itself. The cases below treat this edge as
// part of the ring.
constexpr Point kOnCircle{960, 310};

WatchTick down_at(Point p, bool visible = true, const char* view = "ring") { return {{p, true, false}, visible, view}; }
WatchTick up_at(Point p, bool visible = true, const char* view = "ring") { return {{p, false, false}, visible, view}; }

// Runs the watcher over the ticks (the first read at start) and answers whether it hid the ring.
bool watch_hides(RingTest& t, const std::vector<WatchTick>& ticks) {
  // The ring is placed by hand, as the watcher cases need no showing first. Clearing the calls
  // also drops those of earlier commands, so only the watcher's own are searched.
  t.ring.position = Point{730, 310};
  t.ring.calls.clear();
  testing::FakeInput input;
  // One scripted read a tick keeps the pointer in step with the visibility and view that `apply`
  // sets.
  for (const auto& tick : ticks) input.script.push_back(tick.pointer);
  const auto apply = [&t](const WatchTick& tick) {
    t.ring.visible = tick.visible;
    set_ring_view(t.world.desktop, tick.view);
  };
  // The watcher reads once before its first sleep, so the first tick has to be in place before it
  // starts.
  apply(ticks.front());
  testing::FakeTiming timing;
  // Each sleep moves the desktop on to the next tick, and returning false ends the watcher. With 5
  // ticks, sleeps 1 to 4 apply ticks[1] to ticks[4] and the fifth stops it, which makes 5 sleeps
  // and 200 ms.
  timing.on_sleep = [&](testing::FakeTiming& clock) {
    if (clock.sleeps >= static_cast<int>(ticks.size())) return false;
    apply(ticks[static_cast<std::size_t>(clock.sleeps)]);
    return true;
  };
  ring_watcher(t.world.desktop, input, timing);
  EXPECT_EQ(timing.sleeps, static_cast<int>(ticks.size())) << "one 40 ms sleep a tick";
  EXPECT_EQ(timing.clock - testing::FakeTiming{}.clock, std::chrono::milliseconds(40 * timing.sleeps));
  return std::find(t.ring.calls.begin(), t.ring.calls.end(), "hide") != t.ring.calls.end();
}

TEST_F(RingTest, TheWatcherHidesTheRingOnAClickThatStartsAndEndsOutsideItsCircle) {
  struct Case {
    const char* what;
    std::vector<WatchTick> ticks;
    bool hides;
  };
  // The first state is read when the watcher starts; each next one is a 40 ms tick.
  const WatchTick idle = up_at(kCentre);
  // A button already down at the start, or pressed while the ring is hidden, counts as pressed
  // outside even when the pointer is over the ring. A press first seen on a tick where the ring is
  // shown counts by its place, also when the ring appeared on that same tick. A press made in the
  // panel view does not carry over into the ring view.
  const Case cases[] = {
      {"starts and ends outside", {idle, idle, down_at(kOutside), down_at(kOutside), up_at(kOutside)}, true},
      {"starts inside, ends outside", {idle, idle, down_at(kCentre), down_at(kOutside), up_at(kOutside)}, false},
      {"starts outside, ends inside", {idle, idle, down_at(kOutside), up_at(kCentre)}, false},
      {"starts outside, ends on the circle", {idle, idle, down_at(kOutside), up_at(kOnCircle)}, false},
      {"starts on the circle, ends outside", {idle, idle, down_at(kOnCircle), up_at(kOutside)}, false},
      {"held when the watcher starts", {down_at(kOutside), down_at(kOutside), up_at(kOutside)}, true},
      {"held when the watcher starts, over the ring", {down_at(kCentre), down_at(kCentre), up_at(kOutside)}, true},
      {"held while hidden, released outside once shown",
       {up_at(kCentre, false), down_at(kOutside, false), down_at(kOutside), up_at(kOutside)}, true},
      {"held while hidden over the ring, released outside once shown",
       {up_at(kCentre, false), down_at(kCentre, false), down_at(kOutside), up_at(kOutside)}, true},
      {"held while hidden, shown and released outside within one tick",
       {up_at(kCentre, false), down_at(kOutside, false), up_at(kOutside)}, true},
      {"held while hidden, shown and released on the ring within one tick",
       {up_at(kCentre, false), down_at(kOutside, false), up_at(kCentre)}, false},
      {"shown, and pressed on the ring within one tick, released outside",
       {up_at(kCentre, false), up_at(kCentre, false), down_at(kCentre), up_at(kOutside)}, false},
      {"switched to the ring view, and pressed on the ring within one tick, released outside",
       {up_at(kCentre, true, "panel"), up_at(kCentre, true, "panel"), down_at(kCentre), up_at(kOutside)}, false},
      {"the panel view is never watched", {up_at(kCentre, true, "panel"), up_at(kCentre, true, "panel"),
                                           down_at(kOutside, true, "panel"), up_at(kOutside, true, "panel")}, false},
      {"the file view is never watched", {up_at(kCentre, true, "file"), up_at(kCentre, true, "file"),
                                          down_at(kOutside, true, "file"), up_at(kOutside, true, "file")}, false},
      {"pressed in the panel view, released in the ring view",
       {up_at(kCentre, true, "panel"), down_at(kOutside, true, "panel"), up_at(kOutside)}, false},
      {"hidden meanwhile: the press is forgotten",
       {idle, idle, down_at(kOutside), down_at(kOutside, false), up_at(kCentre), down_at(kCentre), up_at(kOutside)},
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(watch_hides(*this, c.ticks), c.hides) << c.what;
  }
}

TEST_F(RingTest, TheWatcherLogsThePressesAndReleasesItSeesOnTheShownRing) {
  const WatchTick idle = up_at(kCentre);
  // The panel view's click leaves no line, nor does moving while the button is held: the drag from
  // the centre to the outside logs its press as inside and its release as "stay". Only the last
  // click dismisses.
  EXPECT_TRUE(watch_hides(*this, {idle, down_at(kOutside, true, "panel"), up_at(kOutside, true, "panel"), idle,
                                  down_at(kCentre), down_at(kOutside), up_at(kOutside), down_at(kOutside),
                                  up_at(kOutside)}));
  EXPECT_THAT(world.diag, ElementsAre("ring: press inside", "ring: release outside -> stay", "ring: press outside",
                                      "ring: release outside -> dismiss"));
}

TEST_F(RingTest, TheWatchersDismissForgetsTheFileAndGoesOnWatching) {
  const fs::path file = world.dir.path / "a.txt";
  std::ofstream(file) << "x";
  ASSERT_EQ(call("ring_open_convert", {{"path", file.string()}}), "null");
  // The first dismissal hides the window, and the next tick's `apply` shows it again, as a new
  // showing would. The second click can hide it only if the watcher kept running.
  EXPECT_TRUE(watch_hides(*this, {up_at(kCentre), up_at(kCentre), down_at(kOutside), up_at(kOutside), up_at(kCentre),
                                  down_at(kOutside), up_at(kOutside)}));
  EXPECT_EQ(std::count(ring.calls.begin(), ring.calls.end(), "hide"), 2);
  // The path was set by the command above, so null here shows that the watcher's dismissal clears
  // it just as ring_hide does.
  EXPECT_EQ(status()["file_path"], nullptr);
}

}  // namespace
}  // namespace tavrin::windows

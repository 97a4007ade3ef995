// The floating ball and the quick panel on real windows, driven by the pointer through XTest:
// the press thread, snapping, clicks, the right-button menu and the watchers, on their own
// threads and X connections. Every press is held at least 100 ms, as a user's is: the press
// thread samples the button every 10 ms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>
#include <map>
#include <mutex>

#include "base/thread_set.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/qt_window.h"
#include "platform/window_geometry.h"
#include "platform/x11/x11_input.h"
#include "platform/x11/x11_window_hints.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "windows/ball.h"
#include "windows/ball_geometry.h"
#include "windows/main_window.h"
#include "windows/quick_geometry.h"
#include "windows/quick_panel.h"
#include "uistate/ui_state.h"
#include "windows/windows_commands.h"
#include "x_session.h"
#include "x_support.h"

namespace tavrin::x11test {
namespace {

using namespace std::chrono_literals;
using platform::Activation;
using platform::Point;
using platform::Rect;
using platform::Size;

constexpr auto kHold = 100ms;

class LabelledWindows final : public platform::Windows {
 public:
  std::map<std::string, std::shared_ptr<platform::Window>, std::less<>> list;
  std::shared_ptr<platform::Window> window(std::string_view label) const override {
    const auto it = list.find(label);
    return it == list.end() ? nullptr : it->second;
  }
};

struct Satellites : ::testing::Test {
  platform::qt::QtScreens screens;
  platform::x11::X11WindowHints hints;
  platform::x11::X11InputSources input;
  QWidget ball_widget, quick_widget, main_widget;
  LabelledWindows windows;
  testing::RecordingSink events;
  windows::SatelliteState state;
  testing::TempDir dir;
  std::mutex diag_mutex;
  std::vector<std::string> diag;
  windows::Desktop desktop{windows,
                           screens,
                           input,
                           events,
                           state,
                           [this] { windows::show_main_window(windows); },
                           [this] { return dir.path; },
                           [this](std::string_view line) {
                             std::lock_guard lock(diag_mutex);
                             diag.emplace_back(line);
                           },
                           [this](std::function<void(std::stop_token)> body) { threads.start(std::move(body)); },
                           [](std::stop_token stop) { return std::make_unique<base::StoppableTiming>(stop); }};
  platform::Monitor monitor = screens.monitors().front();
  int ball_w = platform::physical_length(64, monitor.scale);
  // Last: the threads end before what they use goes.
  base::ThreadSet threads;

  Satellites() {
    for (QWidget* w : {&ball_widget, &quick_widget}) {
      w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    }
    ball_widget.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    ball_widget.setAttribute(Qt::WA_ShowWithoutActivating);
    ball_widget.setFixedSize(64, 64);
    quick_widget.setFixedSize(176, 132);
    main_widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    main_widget.resize(500, 400);
    windows.list["ball"] = std::make_shared<platform::qt::QtWindow>(ball_widget, screens, hints,
                                                                    platform::qt::WindowTraits{true, true, true});
    windows.list["quick"] = std::make_shared<platform::qt::QtWindow>(quick_widget, screens, hints,
                                                                     platform::qt::WindowTraits{true, false, true});
    windows.list["main"] = std::make_shared<platform::qt::QtWindow>(main_widget, screens, hints, platform::qt::WindowTraits{});
    // As start-up does: the ball at its first place, the watchers running, the ball shown.
    ball().set_logical_size(64, 64);
    windows::place_ball_at_start(desktop, ball(), std::nullopt, std::nullopt);
    windows::start_quick_watcher(desktop);
    windows::start_ball_watcher(desktop);
    ball().show(Activation::NoActivate);
    EXPECT_TRUE(wait_until([&] { return at(ball_widget) == ball_rect() && mapped(ball_widget); }))
        << ::testing::PrintToString(at(ball_widget)) << " mapped " << mapped(ball_widget) << ", asked "
        << ::testing::PrintToString(ball_rect());
  }

  ~Satellites() override {
    threads.stop_all();
    if (HasFailure()) {
      std::lock_guard lock(diag_mutex);
      for (const auto& line : diag) std::fprintf(stderr, "diag: %s\n", line.c_str());
    }
    button(1, false);
    button(3, false);
  }

  platform::Window& ball() { return *windows.list["ball"]; }
  platform::Window& quick() { return *windows.list["quick"]; }
  Rect ball_rect() {
    const auto p = ball().outer_position().value();
    const auto s = ball().outer_size().value();
    return {p.x, p.y, s.width, s.height};
  }
  std::optional<Rect> at(QWidget& w) {
    const auto s = x_window_state(w.winId());
    return s ? std::optional<Rect>(s->rect) : std::nullopt;
  }
  bool mapped(QWidget& w) {
    const auto s = x_window_state(w.winId());
    return s && s->mapped;
  }
  Point ball_centre() {
    const Rect r = ball_rect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  bool logged(const std::string& line) {
    std::lock_guard lock(diag_mutex);
    return std::find(diag.begin(), diag.end(), line) != diag.end();
  }
  bool logged_starting(const std::string& start) {
    std::lock_guard lock(diag_mutex);
    return std::any_of(diag.begin(), diag.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
  // A click on the ball as the ball page makes it: the press, then begin_drag at once.
  // `gap`: how long the button stays up afterwards.
  void click_ball(std::chrono::milliseconds gap = kHold) {
    const Point c = ball_centre();
    pointer_to(c.x, c.y);
    button(1, true);
    windows::begin_drag(desktop);
    hold_for(kHold);
    button(1, false);
    hold_for(gap);
  }
  // A press and its release, each held as long as a user's: the watchers poll, and see a
  // press only when they saw the button up before it.
  void click_at(Point p, int number) {
    pointer_to(p.x, p.y);
    button(number, true);
    hold_for(kHold);
    button(number, false);
    hold_for(kHold);
  }
};

TEST_F(Satellites, ADragFollowsThePointerAndSnapsToTheNearerEdge) {
  const Point c = ball_centre();
  const Rect start = ball_rect();
  pointer_to(c.x, c.y);
  button(1, true);
  windows::begin_drag(desktop);
  // Held before moving, as a user does: the press thread takes the cursor's first place once
  // it runs.
  hold_for(kHold);
  // Left and down, in steps the press thread samples one by one; the ball follows each.
  for (int step = 1; step <= 5; ++step) {
    pointer_to(c.x - step * 300, c.y + step * 20);
    const Rect expected{start.x - step * 300, start.y + step * 20, start.width, start.height};
    ASSERT_TRUE(wait_until([&] { return at(ball_widget) == expected; }))
        << "step " << ::testing::PrintToString(expected) << " at " << ::testing::PrintToString(at(ball_widget));
  }
  hold_for(kHold);
  button(1, false);
  // Let go left of the middle: the left edge, at the margin, at the height it was let go.
  const int m = windows::ball_margin(monitor.scale);
  const Rect snapped{monitor.x + m, start.y + 100, ball_w, ball_w};
  ASSERT_TRUE(wait_until([&] { return at(ball_widget) == snapped; }));
  EXPECT_TRUE(logged_starting("begin_drag: end moved=true ticks="));
  // Stored right after the move was asked for (the file is synced, which takes a while).
  EXPECT_TRUE(wait_until([&] {
    const uistate::UiState saved = uistate::load_ui_state_from(dir.path);
    return saved.ball_x == snapped.x && saved.ball_y == snapped.y;
  }));
  EXPECT_EQ(ball_rect(), snapped);
}

TEST_F(Satellites, AClickOpensTheQuickPanelAboveTheBallWhichAPressOutsideHides) {
  click_ball();
  const Size panel{platform::physical_length(176, monitor.scale), platform::physical_length(132, monitor.scale)};
  const Point expected = windows::quick_panel_position(monitor, {ball_rect().x, ball_rect().y}, {ball_w, ball_w}, panel);
  ASSERT_TRUE(wait_until([&] { return mapped(quick_widget) && at(quick_widget) == Rect{expected.x, expected.y, panel.width, panel.height}; }));
  ASSERT_TRUE(wait_until([&] {
    for (const auto& e : events.events()) {
      if (e.name == "quick://mode" && e.payload == "\"features\"") return true;
    }
    return false;
  }));
  EXPECT_TRUE(logged("click: single -> schedule quick panel"));
  // A press inside the panel leaves it open.
  click_at({expected.x + 10, expected.y + 10}, 1);
  EXPECT_TRUE(mapped(quick_widget));
  // The first press outside hides it (held until then, as with the menu below).
  pointer_to(monitor.x + 5, monitor.y + 5);
  button(1, true);
  hold_for(kHold);
  const bool hidden = wait_until([&] { return !mapped(quick_widget); });
  button(1, false);
  ASSERT_TRUE(hidden);
  EXPECT_EQ(quick().is_visible(), false);
}

TEST_F(Satellites, ARightPressOnTheBallOpensItsMenu) {
  // Held until the menu shows, as a user would: on a busy machine the window manager may hold
  // the pointer's state for a while (it sees a press on a window first).
  const Point c = ball_centre();
  pointer_to(c.x, c.y);
  button(3, true);
  hold_for(kHold);
  const bool shown = wait_until([&] { return mapped(quick_widget); });
  button(3, false);
  ASSERT_TRUE(shown);
  EXPECT_EQ(windows::quick_mode(desktop), "ball");
  EXPECT_TRUE(logged("ball: right click -> menu"));
}

TEST_F(Satellites, ADoubleClickShowsTheMainWindowAndPutsTheBallAway) {
  // Both within the double-click time however busy the machine, yet the first press's
  // thread (polling every 10 ms) sees the button up between them.
  click_ball(30ms);
  click_ball();
  ASSERT_TRUE(wait_until([&] { return mapped(main_widget) && !mapped(ball_widget); }));
  EXPECT_TRUE(logged("click: double -> show main"));
  EXPECT_FALSE(mapped(quick_widget));
  windows::on_main_window_close_requested(windows);
  ASSERT_TRUE(wait_until([&] { return !mapped(main_widget) && mapped(ball_widget); }));
}

TEST_F(Satellites, TheBallCollapsesToATabAtItsEdgeAndExpandsBack) {
  const Rect ball_at = ball_rect();
  windows::collapse_ball(desktop);
  const int tab_w = platform::physical_length(14, monitor.scale), tab_h = platform::physical_length(52, monitor.scale);
  const Rect tab{monitor.x + monitor.width - tab_w, ball_at.y, tab_w, tab_h};
  ASSERT_TRUE(wait_until([&] { return at(ball_widget) == tab; }));
  EXPECT_EQ(ball_rect(), tab);
  windows::expand_ball(desktop);
  const int m = windows::ball_margin(monitor.scale);
  const Rect back{monitor.x + monitor.width - ball_w - m, ball_at.y, ball_w, ball_w};
  ASSERT_TRUE(wait_until([&] { return at(ball_widget) == back; }));
  EXPECT_TRUE(wait_until([&] {
    const uistate::UiState saved = uistate::load_ui_state_from(dir.path);
    return saved.ball_collapsed == false && saved.ball_x == back.x && saved.ball_y == back.y;
  }));
}

}  // namespace
}  // namespace tavrin::x11test

// The window wrapper on real windows: exact device-pixel positions at any scale, reads from the
// snapshot at once, the skip-taskbar state on every show, and windows that keep off the focus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <thread>

#include "platform/qt/qt_screens.h"
#include "platform/qt/qt_window.h"
#include "platform/window_geometry.h"
#include "platform/x11/x11_window_hints.h"
#include "x_session.h"
#include "x_support.h"

namespace tavrin::x11test {
namespace {

using platform::Activation;
using platform::Point;
using platform::Rect;
using ::testing::Contains;

// Gives a widget the look of a floating satellite. Without takes_focus it gets both the flag that
// tells the window manager not to focus it and the attribute that keeps Qt from activating it on
// show.
void satellite(QWidget& w, int width, int height, bool takes_focus) {
  w.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
  if (!takes_focus) {
    w.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    w.setAttribute(Qt::WA_ShowWithoutActivating);
  }
  w.setFixedSize(width, height);
}

// Each widget sits behind its own QtWindow. The wrappers are declared after the screens, hints and
// widgets they are built from, so they are destroyed first.
struct Windows : ::testing::Test {
  platform::qt::QtScreens screens;
  platform::x11::X11WindowHints hints;
  QWidget ball_widget, quick_widget, main_widget;
  std::shared_ptr<platform::qt::QtWindow> ball, quick, main;
  // The ball's side in device pixels: 64 logical pixels are 96 at 150 %.
  int ball_w = platform::physical_length(64, session().scale());

  Windows() {
    satellite(ball_widget, 64, 64, false);
    satellite(quick_widget, 176, 132, true);
    main_widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    main_widget.resize(400, 300);
    ball = std::make_shared<platform::qt::QtWindow>(ball_widget, screens, hints, platform::qt::WindowTraits{true, true, true});
    quick = std::make_shared<platform::qt::QtWindow>(quick_widget, screens, hints, platform::qt::WindowTraits{true, false, true});
    main = std::make_shared<platform::qt::QtWindow>(main_widget, screens, hints, platform::qt::WindowTraits{});
  }

  // Text for failure messages, such as "3,983 96x96 mapped".
  static std::string describe(QWidget& w) {
    const auto s = x_window_state(w.winId());
    if (!s) return "gone";
    return std::to_string(s->rect.x) + "," + std::to_string(s->rect.y) + " " + std::to_string(s->rect.width) + "x" +
           std::to_string(s->rect.height) + (s->mapped ? " mapped" : " unmapped");
  }

  // Compares with what x_window_state reports, not with the wrapper's own snapshot. A window
  // without a state never matches, not even with mapped set to false.
  bool is_at(QWidget& w, Rect r, bool mapped = true) {
    const auto s = x_window_state(w.winId());
    return s && s->rect == r && s->mapped == mapped;
  }
};

TEST_F(Windows, PositionsAreExactInDevicePixelsThroughShowsHidesAndResizes) {
  // Odd positions on every monitor: a logical round trip would move them by a pixel at 150 %.
  std::vector<Point> spots;
  for (const auto& m : screens.monitors()) {
    // The remainder keeps the spot on narrow monitors: 1807 stays as it is at a width of 1920 and
    // becomes 527 at 1280.
    spots.push_back({m.x + 1807 % m.width, m.y + 301});
    // Near the bottom left corner, one pixel short of the lower edge: at a height of 1080 and a
    // ball of 96 the offset is 983.
    spots.push_back({m.x + 3, m.y + m.height - ball_w - 1});
  }
  for (const Point p : spots) {
    // In each round the move is made while the ball is hidden, so the show has to bring it up at
    // the new place.
    ball->set_position(p);
    EXPECT_EQ(ball->outer_position(), p) << "read back at once";
    ball->show(Activation::NoActivate);
    ASSERT_TRUE(wait_until([&] { return is_at(ball_widget, {p.x, p.y, ball_w, ball_w}); })) << p.x << "," << p.y;
    ball->hide();
    // Waiting for the unmap keeps the next check from passing on the state left by the first show.
    ASSERT_TRUE(wait_until([&] { return !x_window_state(ball_widget.winId())->mapped; }));
    ball->show(Activation::NoActivate);
    ASSERT_TRUE(wait_until([&] { return is_at(ball_widget, {p.x, p.y, ball_w, ball_w}); })) << "shown again";
  }
  // A resize keeps the exact position; the size read back at once is what the window gets.
  const Point p = spots.back();
  // The ball shrinks from 64x64 to a narrow shape while shown; at 150 % the new width is 21 device
  // pixels.
  ball->set_logical_size(14, 52);
  const auto tab = ball->outer_size();
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->width, platform::physical_length(14, session().scale()));
  ASSERT_TRUE(wait_until([&] { return is_at(ball_widget, {p.x, p.y, tab->width, tab->height}); }))
      << describe(ball_widget) << " wanted " << tab->width << "x" << tab->height;
  // Read again after the real window has changed: what came back from the server must not have
  // altered the snapshot.
  EXPECT_EQ(ball->outer_size(), tab);
  EXPECT_EQ(ball->outer_position(), p);
  ball->hide();
}

TEST_F(Windows, WritesFromAnotherThreadAreReadBackAtOnceAndCarriedOutInOrder) {
  const auto m = screens.monitors().front();
  std::optional<platform::Size> size_read;
  std::optional<Point> position_read;
  // The main thread blocks in join() while these calls run, so a wrapper call that waited for the
  // main thread would hang here. The reads inside the worker must therefore come from the
  // snapshot.
  std::thread worker([&] {
    quick->set_logical_size(176, 301);
    size_read = quick->outer_size();
    for (int i = 0; i < 50; ++i) quick->set_position({m.x + 100 + i, m.y + 101});
    position_read = quick->outer_position();
    quick->show(Activation::NoActivate);
  });
  worker.join();
  // 301 logical pixels are 451.5 at 150 %, so the expected height takes its rounding from
  // physical_length.
  const int h = platform::physical_length(301, session().scale());
  EXPECT_EQ(size_read, (platform::Size{platform::physical_length(176, session().scale()), h}));
  // The last of the fifty moves has i = 49, hence 100 + 49.
  EXPECT_EQ(position_read, (Point{m.x + 149, m.y + 101}));
  EXPECT_EQ(quick->is_visible(), true);
  ASSERT_TRUE(wait_until([&] { return is_at(quick_widget, {m.x + 149, m.y + 101, size_read->width, h}); }))
      << describe(quick_widget);
  // The late echoes of the earlier moves did not overwrite the snapshot.
  EXPECT_EQ(quick->outer_position(), (Point{m.x + 149, m.y + 101}));
  quick->hide();
}

TEST_F(Windows, SatellitesStayOffTheTaskbarAndPagerOnEveryShow) {
  const auto kept_off = [&] {
    const auto state = net_wm_state(ball_widget.winId());
    // Exactly one entry of each: a missing state fails, and so does one added again by a later
    // show.
    return std::count(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR") == 1 &&
           std::count(state.begin(), state.end(), "_NET_WM_STATE_SKIP_PAGER") == 1;
  };
  // Repeated because a window manager removes _NET_WM_STATE when a window is withdrawn; a state
  // set only for the first show would be missing in the second round.
  for (int round = 0; round < 3; ++round) {
    ball->show(Activation::NoActivate);
    ASSERT_TRUE(wait_until([&] { return managed(ball_widget.winId()) && kept_off(); }))
        << "round " << round << ": " << ::testing::PrintToString(net_wm_state(ball_widget.winId()));
    EXPECT_THAT(net_wm_state(ball_widget.winId()), Contains("_NET_WM_STATE_ABOVE"));
    ball->hide();
    // As a user's next show comes: after the window manager has let the window go.
    ASSERT_TRUE(wait_until([&] { return !managed(ball_widget.winId()); }));
  }
}

TEST_F(Windows, TheBallAndTheQuickPanelLeaveTheFocusWhereItIs) {
  // The main window gets the focus first, so there is a known holder from whom a satellite could
  // take it.
  main->show(Activation::Activate);
  main->focus();
  ASSERT_TRUE(wait_until([&] { return focused_window() == main_widget.winId(); }));
  ball->show(Activation::Activate);  // a ball never takes the focus, whatever is asked
  quick->show(Activation::NoActivate);
  // An explicit request must leave the focus alone too, not just the show.
  ball->focus();
  // Once the window manager has taken both on, it has decided about their focus.
  ASSERT_TRUE(wait_until([&] { return managed(ball_widget.winId()) && managed(quick_widget.winId()); }));
  EXPECT_EQ(focused_window(), main_widget.winId());
  ball->hide();
  quick->hide();
  main->hide();
}

// Covers three cases in turn: the quick panel shown with a given input time, the panel shown for
// the latest input the hints recorded, and the ball, which stays without the focus even when shown
// this way.
TEST_F(Windows, ASatelliteShownForAKeyTakesTheFocusOnceMapped) {
  main->show(Activation::Activate);
  main->focus();
  ASSERT_TRUE(wait_until([&] { return focused_window() == main_widget.winId(); }));
  for (int round = 0; round < 2; ++round) {
    // A current server time stands in for the key press; window managers compare such times to
    // decide whether a new window may take the focus.
    quick->show_for_input(server_time());
    ASSERT_TRUE(wait_until([&] { return focused_window() == quick_widget.winId(); })) << "round " << round;
    quick->hide();
    ASSERT_TRUE(wait_until([&] { return !managed(quick_widget.winId()); }));
    // With the focus back on the main window, the next wait for the panel cannot succeed on a
    // leftover from this round.
    main->focus();
    ASSERT_TRUE(wait_until([&] { return focused_window() == main_widget.winId(); }));
  }
  // Shown for the latest press the toolkit saw: a click in the main window.
  const std::uint32_t before = hints.latest_input_time();
  const auto at = x_window_state(main_widget.winId());
  ASSERT_TRUE(at);
  // The test never places the main window, so the click is aimed from the corner read back from
  // the server.
  pointer_to(at->rect.x + 20, at->rect.y + 20);
  button(1, true);
  button(1, false);
  // The panel is shown only after the recorded time has changed; earlier it would be shown for an
  // older input.
  ASSERT_TRUE(wait_until([&] { return hints.latest_input_time() != before; })) << "the click was not seen";
  quick->show_for_latest_input();
  ASSERT_TRUE(wait_until([&] { return focused_window() == quick_widget.winId(); })) << "shown for the click";
  quick->hide();
  ASSERT_TRUE(wait_until([&] { return !managed(quick_widget.winId()); }));
  main->focus();
  ASSERT_TRUE(wait_until([&] { return focused_window() == main_widget.winId(); }));
  // A window that never takes the focus is only shown.
  ball->show_for_input(server_time());
  ASSERT_TRUE(wait_until([&] { return managed(ball_widget.winId()); }));
  // Checked only once the ball is managed, since before that the focus could not have moved yet.
  EXPECT_EQ(focused_window(), main_widget.winId());
  ball->hide();
  main->hide();
}

}  // namespace
}  // namespace tavrin::x11test

// The monitor snapshot against the X server's RandR monitors, at the session's scale.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "platform/qt/qt_screens.h"
#include "platform/qt/qt_window.h"
#include "platform/window_geometry.h"
#include "platform/x11/x11_window_hints.h"
#include "support/satellite_desktop.h"
#include "windows/ball.h"
#include "windows/ball_geometry.h"
#include "x_session.h"
#include "x_support.h"

namespace tavrin::x11test {
namespace {

// "A=1920x1080+0+0*" as the rectangle it names.
platform::Rect rect_of(const std::string& arg) {
  platform::Rect r;
  // Each %d takes its own sign, so the "+" before x and y needs no separator in the format, and a
  // trailing "*" is left unread.
  std::sscanf(arg.c_str() + arg.find('=') + 1, "%dx%d%d%d", &r.width, &r.height, &r.x, &r.y);
  return r;
}

TEST(Monitors, PhysicalRectanglesAndScaleComeFromTheServer) {
  platform::qt::QtScreens screens;
  const auto monitors = screens.monitors();
  const auto& specs = session().options().monitors;
  // Must end the test on a mismatch, because the loop below indexes monitors by the length of
  // specs.
  ASSERT_EQ(monitors.size(), specs.size());
  // Compared index by index, so the snapshot has to list the monitors in the order of the
  // session's options.
  for (std::size_t i = 0; i < specs.size(); ++i) {
    // Never the logical size times the scale: at 1.1875, 1080 would come back as 1079.
    EXPECT_EQ(monitors[i].rect(), rect_of(specs[i])) << specs[i];
    EXPECT_DOUBLE_EQ(monitors[i].scale, session().scale());
    EXPECT_EQ(monitors[i].primary, specs[i].back() == '*');
  }
}

TEST(Monitors, TheBallsFirstPlaceIsCentredOnTheFullHeight) {
  platform::qt::QtScreens screens;
  platform::x11::X11WindowHints hints;
  QWidget widget;
  widget.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  widget.setFixedSize(64, 64);
  auto ball = std::make_shared<platform::qt::QtWindow>(widget, screens, hints, platform::qt::WindowTraits{true, true, true});
  testing::SatelliteDesktop world;
  world.screens.list = screens.monitors();
  ball->set_logical_size(64, 64);
  // A start away from the expected place, so a ball that was never moved cannot pass.
  ball->set_position({100, 100});
  windows::place_ball_first(world.desktop, *ball);
  const platform::Monitor& m = world.screens.list.front();
  const int w = platform::physical_length(64, session().scale());
  // The right margin is scaled and rounded apart from the width: at 1.1875, 24 gives 28.5, rounded
  // to 29, so on a 1920 wide monitor at x = 0 the ball's x is 1920 - (76 + 29) = 1815.
  const platform::Rect expected{m.x + m.width - (w + windows::round_half_away(24 * m.scale)), m.y + (m.height - w) / 2, w, w};
  // At 1.1875 on 1920 x 1080: 76 px, y = (1080 - 76) / 2 = 502.
  ball->show(platform::Activation::NoActivate);
  ASSERT_TRUE(wait_until([&] {
    const auto state = x_window_state(widget.winId());
    return state && state->mapped && state->rect == expected;
  })) << "the ball is at " << ::testing::PrintToString(x_window_state(widget.winId())->rect) << ", expected " << ::testing::PrintToString(expected);
}

TEST(Monitors, TheSnapshotFollowsMonitorsComingAndGoing) {
  platform::qt::QtScreens screens;
  // Held by value for putting the session's monitors back at the end, since later tests share that
  // session.
  const auto before = session().options().monitors;
  ASSERT_EQ(session().set_monitors({"Only=1600x900+0+0*"}), std::nullopt);
  // EXPECT, not ASSERT: a timeout here must still reach the restore below, or later tests would
  // run on this single monitor.
  EXPECT_TRUE(wait_until([&] {
    const auto now = screens.monitors();
    return now.size() == 1 && now[0].rect() == platform::Rect{0, 0, 1600, 900};
  }));
  ASSERT_EQ(session().set_monitors(before), std::nullopt);
  EXPECT_TRUE(wait_until([&] { return screens.monitors().size() == before.size(); }));
}

}  // namespace
}  // namespace tavrin::x11test

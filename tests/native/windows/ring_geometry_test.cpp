/*
 * Checks where the ring window goes, which monitor it belongs to, how its panel size is limited
 * and which points lie on its circle. Widths and heights are logical and get scaled by the
 * monitor, while anchors and results are physical pixels. Tables hold the ordinary and rounding
 * cases; NaN sizes have checks of their own, because they pass through the size limit and are
 * turned into 0 at the scaling step.
 */
#include "windows/ring_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin::windows {
namespace {

using platform::Monitor;
using platform::Point;
using platform::Rect;

TEST(RingGeometry, CentredOnTheAnchorAndKeptTheMarginInsideTheMonitor) {
  const Monitor a{"A", 0, 0, 1920, 1080, 1.0, true};
  const Monitor b{"B", 1920, 0, 2880, 1620, 1.5, false};        // 150 % beside A
  const Monitor c{"C", 1920, 0, 2400, 1350, 1.25, false};       // odd physical width 575
  const Monitor d{"D", -1920, -200, 1920, 1080, 1.125, false};  // margin 13.5 -> 14, width 517.5 -> 518
  // Too small for 460 px plus margins, so the top-left margin wins over the bottom-right limit.
  const Monitor small{"S", 0, 0, 400, 300, 1.0, true};
  struct Case {
    const char* what;
    Monitor monitor;
    Point anchor;
    double width, height;
    Point expected;
  };
  // For B's corner, 460 * 1.5 = 690 and half is 345: x 1925 - 345 = 1580 is raised to 1938, y 1600
  // - 345 = 1255 is lowered to 912.
  const Case cases[] = {
      {"middle", a, {960, 540}, 460, 460, {730, 310}},
      {"top-left corner", a, {5, 5}, 460, 460, {12, 12}},
      {"bottom-right corner", a, {1915, 1075}, 460, 460, {1920 - 12 - 460, 1080 - 12 - 460}},
      {"monitor smaller than the window", small, {200, 150}, 460, 460, {12, 12}},
      {"second monitor at 150 %, bottom-left corner", b, {1925, 1600}, 460, 460, {1920 + 18, 1620 - 18 - 690}},
      {"second monitor at 150 %, middle", b, {3360, 810}, 460, 460, {3360 - 345, 810 - 345}},
      {"odd size: the half truncates", c, {3000, 500}, 460, 460, {3000 - 287, 500 - 287}},
      {"negative coordinates, margin rounded up", d, {-1000, 300}, 460, 460, {-1000 - 259, 300 - 259}},
      {"negative corner", d, {-1919, -199}, 460, 460, {-1920 + 14, -200 + 14}},
      {"panel size", a, {960, 540}, 900, 360, {510, 360}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ring_position(c.monitor, c.anchor, c.width, c.height), c.expected) << c.what;
  }
}

TEST(RingGeometry, ANaNSizeCountsAsNothingForThePlace) {
  const Monitor a{"A", 0, 0, 1920, 1080, 1.0, true};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ring_length(nan, 1.5), 0);
  // A width of 0 has no half to subtract, so x stays at the anchor; y is 540 - 230 = 310 as usual.
  EXPECT_EQ(ring_position(a, {960, 540}, nan, 460), (Point{960, 310}));
  EXPECT_EQ(ring_position(a, {960, 540}, 460, nan), (Point{730, 540}));
}

TEST(RingGeometry, TheMonitorHoldingTheAnchorElseThePrimary) {
  const Monitor left{"L", -1920, 0, 1920, 1080, 1.0, false};
  const Monitor main{"M", 0, 0, 1920, 1080, 1.0, true};
  const std::vector<Monitor> monitors{left, main};
  // Monitors are half-open: x -1 is the last column of L and 0 the first of M.
  EXPECT_EQ(ring_monitor(monitors, {-1, 0})->name, "L");
  EXPECT_EQ(ring_monitor(monitors, {0, 1079})->name, "M");
  EXPECT_EQ(ring_monitor(monitors, {1920, 0})->name, "M") << "right of every monitor: the primary";
  // L is nearer to this point, but distance does not count here, unlike when the ball is snapped.
  EXPECT_EQ(ring_monitor(monitors, {-5, -5})->name, "M") << "above every monitor: the primary";
  EXPECT_EQ(ring_monitor({}, {0, 0}), std::nullopt);
}

TEST(RingGeometry, ThePanelSizeIsClampedAndANaNPasses) {
  struct Case {
    double width, height, expected_width, expected_height;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Widths are kept within 420 to 900 and heights within 360 to 760, without rounding.
  const Case cases[] = {
      {1200, 100, 900, 360}, {100, 1200, 420, 760}, {600.5, 500.25, 600.5, 500.25},
      {420, 760, 420, 760},  {-inf, inf, 420, 760},
  };
  for (const auto& c : cases) {
    const LogicalSize size = clamp_panel_size(c.width, c.height);
    EXPECT_EQ(size.width, c.expected_width) << c.width;
    EXPECT_EQ(size.height, c.expected_height) << c.height;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(clamp_panel_size(nan, 500).width));
  // Each side is limited on its own, so a NaN width leaves the height limit working.
  EXPECT_EQ(clamp_panel_size(nan, 100).height, 360);
  EXPECT_TRUE(std::isnan(clamp_panel_size(700, nan).height));
}

TEST(RingGeometry, APointOnTheCircleCountsAsInside) {
  const Rect ring{100, 100, 460, 460};  // centre (330, 330), radius 230
  // Centre and radius both drop the half of 575 / 2, so x 574 is the last one inside.
  const Rect odd{0, 0, 575, 575};       // centre (287, 287), radius 287
  struct Case {
    Rect window;
    Point p;
    bool inside;
  };
  // (560, 330) is exactly 230 from the centre and counts, though the window's last column is 559.
  // At (493, 493), 163² + 163² = 53138 exceeds 52900.
  const Case cases[] = {
      {ring, {330, 330}, true},  {ring, {330, 100}, true},  {ring, {330, 99}, false}, {ring, {560, 330}, true},
      {ring, {561, 330}, false}, {ring, {100, 100}, false}, {ring, {492, 492}, true},  // 162² + 162² <= 230²
      {ring, {493, 493}, false}, {odd, {574, 287}, true},   {odd, {575, 287}, false}, {odd, {0, 287}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(on_ring_circle(c.p, c.window), c.inside) << c.p.x << "," << c.p.y;
  }
}

}  // namespace
}  // namespace tavrin::windows

#include "windows/ball_geometry.h"

#include <gtest/gtest.h>

namespace tavrin::windows {
namespace {

struct FirstPositionCase {
  const char* name;
  PhysRect monitor;
  double scale;
  std::optional<int> width;
  PhysPoint expected;
};

TEST(FirstBallPosition, Table) {
  const FirstPositionCase cases[] = {
      // 150 %, 2560 x 1440, ball 96 px: x = 2560 - (96 + 36), y = (1440 - 96) / 2.
      {"150 percent", {0, 0, 2560, 1440}, 1.5, 96, {2428, 672}},
      // A monitor above the primary: negative top, the centre is measured from it.
      {"monitor above", {0, -1080, 1920, 1080}, 1.0, 64, {1920 - 88, -1080 + 508}},
      // 125 %: margin 24 * 1.25 = 30; width asked failed, so round(64 * 1.25) = 80.
      {"no width", {0, 0, 1920, 1080}, 1.25, std::nullopt, {1920 - 110, 500}},
      // 112.5 %: 24 * 1.125 = 27.0; 64 * 1.125 = 72; 1.0625 -> 25.5 rounds away from zero to 26.
      {"half rounds away", {0, 0, 1000, 1001}, 1.0625, std::nullopt, {1000 - (68 + 26), (1001 - 68) / 2}},
      // Odd remainder truncates toward zero.
      {"truncating", {100, 0, 1000, 101}, 1.0, 64, {100 + 1000 - 88, 18}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(first_ball_position(c.monitor, c.scale, c.width), c.expected) << c.name;
  }
}

TEST(RoundHalfAway, Halves) {
  EXPECT_EQ(round_half_away(25.5), 26);
  EXPECT_EQ(round_half_away(-25.5), -26);
  EXPECT_EQ(round_half_away(36.0), 36);
  EXPECT_EQ(round_half_away(35.49), 35);
}

}  // namespace
}  // namespace tavrin::windows

namespace tavrin::windows {
namespace {

using platform::Monitor;
using platform::Point;
using platform::Size;

const Monitor k100{"A", 0, 0, 1920, 1080, 1.0, true};
const Monitor k150{"B", 1920, 0, 2560, 1440, 1.5, false};

TEST(SnappedPosition, Table) {
  struct Case {
    const char* name;
    Monitor monitor;
    Point proposed;
    Size ball;
    Point expected;
  };
  const Case cases[] = {
      {"left half goes left", k100, {300, 400}, {64, 64}, {12, 400}},
      {"right half goes right", k100, {1500, 400}, {64, 64}, {1920 - 12 - 64, 400}},
      // Centre 960 is the middle line exactly: right.
      {"exact middle goes right", k100, {960 - 32, 400}, {64, 64}, {1920 - 76, 400}},
      {"one pixel left of the middle", k100, {960 - 33, 400}, {64, 64}, {12, 400}},
      {"above the top margin", k100, {100, -50}, {64, 64}, {12, 12}},
      {"below the bottom margin", k100, {100, 5000}, {64, 64}, {12, 1080 - 12 - 64}},
      // 150 %: margin 18, ball 96; the monitor starts at x 1920.
      {"150 percent left", k150, {2000, 700}, {96, 96}, {1938, 700}},
      {"150 percent right", k150, {4000, 700}, {96, 96}, {1920 + 2560 - 18 - 96, 700}},
      // 112.5 %: 13.5 rounds away from zero to 14.
      {"half margin rounds up", {"C", 0, 0, 1000, 800, 1.125, false}, {10, 10}, {72, 72}, {14, 14}},
      // A monitor shorter than the ball and its margins: the upper bound is raised to the lower.
      {"too short", {"D", 0, 0, 800, 80, 1.0, false}, {10, 40}, {64, 64}, {12, 12}},
      // Far-away coordinates do not overflow.
      {"far away", k100, {2147483000, 2147483000}, {64, 64}, {1920 - 76, 1080 - 76}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(snapped_position(c.monitor, c.proposed, c.ball), c.expected) << c.name;
  }
}

TEST(SnapMonitor, TheMonitorHoldingTheProposedCentreElseTheNearest) {
  const std::vector<Monitor> two{k100, {"B", 1920, 0, 1920, 1080, 1.5, false}};
  struct Case {
    Point proposed;
    const char* expected;
  };
  const Case cases[] = {
      {{2500, 300}, "B"},
      {{1900, 300}, "B"},   // the ball's left part on A, its centre (1948, 348) on B
      {{1860, 300}, "A"},   // centre (1908, 348)
      {{4000, 300}, "B"},   // a monitor that has gone to the right of B: nearest is B
      {{-3000, 300}, "A"},
      {{500, 2000}, "A"},   // below A
  };
  for (const auto& c : cases) {
    const auto m = snap_monitor(two, c.proposed, {96, 96});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, c.expected) << c.proposed.x << "," << c.proposed.y;
  }
  EXPECT_EQ(snap_monitor({}, {0, 0}, {64, 64}), std::nullopt);
}

TEST(EdgeSide, NearerSideEdgeAndRightWithoutAMonitor) {
  EXPECT_EQ(edge_side(k100, {12, 0}, {64, 64}), Side::Left);
  EXPECT_EQ(edge_side(k100, {928, 0}, {64, 64}), Side::Right);  // centre exactly in the middle
  EXPECT_EQ(edge_side(k100, {927, 0}, {64, 64}), Side::Left);
  EXPECT_EQ(edge_side(std::nullopt, {12, 0}, {64, 64}), Side::Right);
  EXPECT_STREQ(side_name(Side::Left), "left");
}

TEST(CollapseAndExpand, Table) {
  // The tab touches the edge; its y stays on the monitor. The ball comes back at the margin.
  EXPECT_EQ(tab_position(k100, Side::Right, {14, 52}, 500), (Point{1920 - 14, 500}));
  EXPECT_EQ(tab_position(k100, Side::Left, {14, 52}, 500), (Point{0, 500}));
  EXPECT_EQ(tab_position(k100, Side::Right, {14, 52}, 1060), (Point{1906, 1080 - 52}));
  EXPECT_EQ(tab_position(k100, Side::Left, {14, 52}, -20), (Point{0, 0}));
  EXPECT_EQ(tab_position({"T", 0, 0, 500, 40, 1.0, false}, Side::Left, {14, 52}, 10), (Point{0, 0}));
  EXPECT_EQ(expanded_position(k100, Side::Right, {64, 64}, 500), (Point{1920 - 76, 500}));
  EXPECT_EQ(expanded_position(k100, Side::Left, {64, 64}, 1050), (Point{12, 1080 - 76}));
  EXPECT_EQ(expanded_position(k150, Side::Right, {96, 96}, 0), (Point{1920 + 2560 - 114, 18}));
  EXPECT_EQ(expanded_position({"T", 0, 0, 500, 70, 1.0, false}, Side::Left, {64, 64}, 30), (Point{12, 12}));
}

TEST(BallPlaceAfterMonitorChange, Table) {
  using platform::Rect;
  // At 150 %: margin 18, ball 96, tab 21 x 78. B stands right of the primary A, C below it.
  const Monitor a{"A", 0, 0, 1920, 1080, 1.5, true};
  const Monitor b{"B", 1920, 0, 1920, 1080, 1.5, false};
  const Monitor c{"C", 0, 1080, 1280, 1024, 1.0, false};
  struct Case {
    const char* name;
    std::vector<Monitor> monitors;
    Rect ball;
    bool collapsed;
    std::optional<BallPlace> expected;
  };
  const Case cases[] = {
      {"wholly on a monitor: stays", {a, b}, {1938, 300, 96, 96}, false, std::nullopt},
      {"the tab flush with an edge: stays", {a}, {1899, 300, 21, 78}, true, std::nullopt},
      // Its monitor gone: on no monitor, so onto the primary, at the edge nearer its place.
      {"its monitor gone", {a}, {1938, 300, 96, 96}, false, BallPlace{{1806, 300}, {1806, 300}}},
      {"its monitor gone, too low", {a}, {1938, 1060, 96, 96}, false, BallPlace{{1806, 966}, {1806, 966}}},
      // Six pixels of it left on the primary: its centre still decides.
      {"a sliver left on the primary", {a}, {1914, 1064, 96, 96}, false, BallPlace{{1806, 966}, {1806, 966}}},
      // Its centre on a monitor that is not the primary: that one takes it, at 100 % there.
      {"centre on another monitor", {a, c}, {1200, 1500, 96, 96}, false, BallPlace{{1172, 1500}, {1172, 1500}}},
      {"left half of a wider monitor", {a}, {-50, 500, 96, 96}, false, BallPlace{{18, 500}, {18, 500}}},
      // The collapsed tab goes flush with the edge; the ball would expand beside it at the margin.
      {"collapsed, its monitor gone", {a}, {3819, 300, 21, 78}, true, BallPlace{{1899, 300}, {1806, 300}}},
      {"collapsed at the bottom", {a}, {1920, 1060, 21, 78}, true, BallPlace{{1899, 1002}, {1806, 1080 - 18 - 96}}},
      {"no monitors", {}, {0, 0, 96, 96}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ball_place_after_monitor_change(c.monitors, c.ball, c.collapsed), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tavrin::windows

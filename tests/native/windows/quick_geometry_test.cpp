#include "windows/quick_geometry.h"

#include <gtest/gtest.h>

namespace tavrin::windows {
namespace {

using platform::Monitor;
using platform::Point;
using platform::Size;

TEST(QuickPanelPosition, Table) {
  const Monitor m100{"A", 0, 0, 1920, 1080, 1.0, true};
  struct Case {
    const char* name;
    Monitor monitor;
    Point ball;
    Size ball_size;
    Size panel;
    Point expected;
  };
  const Case cases[] = {
      // Gap 8, margin 12: centred on the ball, above it.
      {"above", m100, {500, 500}, {64, 64}, {176, 132}, {532 - 88, 500 - 132 - 8}},
      // At the top: the panel goes g below the ball's lower edge.
      {"top edge", m100, {500, 12}, {64, 64}, {176, 132}, {444, 12 + 64 + 8}},
      // Right edge: centred, then pushed left to keep the margin.
      {"right edge", m100, {1844, 500}, {64, 64}, {176, 132}, {1920 - 176 - 12, 360}},
      {"left edge", m100, {12, 500}, {64, 64}, {176, 132}, {12, 360}},
      // 125 %: gap trunc(10.0) 10, margin trunc(15.0) 15; odd widths halve toward zero.
      {"125 percent", {"B", 0, 0, 2400, 1350, 1.25, false}, {1000, 600}, {80, 80}, {220, 165}, {1040 - 110, 600 - 165 - 10}},
      // 1.3: gap trunc(10.4) = 10 and margin trunc(15.6) = 15, where rounding would give 16: the
      // panel stays above a ball whose panel top lands exactly on the margin...
      {"truncated margin above", {"C", 0, 0, 2496, 1404, 1.3, false}, {1000, 15 + 172 + 10}, {83, 83}, {229, 172},
       {1041 - 114, 15}},
      // ...and is pushed left only to 15 pixels from the right edge.
      {"truncated margin at the side", {"C", 0, 0, 2496, 1404, 1.3, false}, {2400, 500}, {83, 83}, {229, 172},
       {2496 - 229 - 15, 500 - 172 - 10}},
      // A panel taller than the monitor sits at the top-left margin.
      {"larger than the monitor", {"D", 100, 50, 300, 200, 1.0, false}, {150, 100}, {64, 64}, {400, 400}, {112, 62}},
      // Negative coordinates (a monitor left of the primary).
      {"negative monitor", {"E", -1920, 0, 1920, 1080, 1.0, false}, {-76, 500}, {64, 64}, {176, 132},
       {-176 - 12, 360}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quick_panel_position(c.monitor, c.ball, c.ball_size, c.panel), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tavrin::windows

/*
 * Pins the JSON text sent for each drag phase and the conversion of positions to physical pixels,
 * with no widget or event involved.
 */
#include "shell/file_drops.h"

#include <gtest/gtest.h>

namespace tavrin::shell {
namespace {

// The same two paths go in for each phase, so leaving them out of the over and leave payloads is
// decided by the phase alone. Comparing the dumped text also fixes the order of the keys.
TEST(FileDrops, PayloadCarriesPathsOnlyOnEnterAndDrop) {
  const std::vector<std::string> paths{"/home/u/a b.png", "/tmp/二.txt"};
  struct Case {
    DragPhase phase;
    std::optional<DragPoint> position;
    const char* expected;
  };
  const Case cases[] = {
      {DragPhase::Enter, DragPoint{3, 4},
       R"({"type":"drag-enter","paths":["/home/u/a b.png","/tmp/二.txt"],"position":{"x":3,"y":4}})"},
      {DragPhase::Over, DragPoint{-2, 9}, R"({"type":"drag-over","position":{"x":-2,"y":9}})"},
      {DragPhase::Leave, std::nullopt, R"({"type":"drag-leave"})"},
      {DragPhase::Drop, DragPoint{0, 0},
       R"({"type":"drag-drop","paths":["/home/u/a b.png","/tmp/二.txt"],"position":{"x":0,"y":0}})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drag_drop_payload(c.phase, paths, c.position).dump(), c.expected) << drag_phase_name(c.phase);
  }
}

// Each coordinate is multiplied by the ratio and the product rounded to the nearest integer: at
// ratio 1.0, 10.5 becomes 11 and 20.25 becomes 20.
TEST(FileDrops, PositionIsPhysicalAndRounded) {
  struct Case {
    double x, y, ratio;
    int px, py;
  };
  const Case cases[] = {
      {10, 20, 1.0, 10, 20},
      {10.5, 20.25, 1.0, 11, 20},
      {101, 33, 1.5, 152, 50},   // 151.5 rounds up, 49.5 rounds up
      {7, 7, 1.1875, 8, 8},      // 8.3125
      {-3, 0, 2.0, -6, 0},
  };
  for (const Case& c : cases) {
    const DragPoint p = physical_drag_point(c.x, c.y, c.ratio);
    EXPECT_EQ(p.x, c.px) << c.x << " x " << c.ratio;
    EXPECT_EQ(p.y, c.py) << c.y << " x " << c.ratio;
  }
}

}  // namespace
}  // namespace tavrin::shell

#include "windows/main_geometry.h"

#include <gtest/gtest.h>

namespace tavrin::windows {
namespace {

using platform::Rect;

TEST(FirstMainRect, ClampedToTheWorkAreaNeverBelowTheMinimumAndCentred) {
  struct Case {
    const char* name;
    Rect work_area;  // logical pixels of the primary monitor
    Rect expected;
  };
  const Case cases[] = {
      {"1920 x 1080 at 100 %", {0, 0, 1920, 1080}, {320, 140, 1280, 800}},
      // 150 % on 1920 x 1080: 1280 x 720 logical; the height is clamped, the title bar stays on screen.
      {"1920 x 1080 at 150 %", {0, 0, 1280, 720}, {0, 0, 1280, 720}},
      {"with a panel at the top", {0, 30, 1280, 690}, {0, 30, 1280, 690}},
      {"work area on a second monitor", {1920, 0, 1600, 900}, {1920 + 160, 50, 1280, 800}},
      // Smaller than the minimum: the minimum size, from the work area's top-left corner.
      {"tiny work area", {0, 24, 800, 576}, {0, 24, 960, 640}},
      {"between minimum and wanted", {0, 0, 1000, 700}, {0, 0, 1000, 700}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(first_main_rect(c.work_area, {1280, 800}, {960, 640}), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tavrin::windows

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

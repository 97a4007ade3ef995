#include "platform/window_geometry.h"

#include <gtest/gtest.h>

namespace tavrin::platform {
namespace {

TEST(PhysicalLength, TheToolkitsRoundingToThePixel) {
  struct Case {
    int logical;
    double scale;
    int expected;
  };
  const Case cases[] = {
      {64, 1.0, 64},   {14, 1.0, 14},     {64, 1.5, 96},    {52, 1.5, 78},
      {14, 1.5, 21},   // odd: no resize steps of 2 take a pixel off
      {81, 1.5, 122},  // 121.5 rounds to 122
      {83, 1.5, 125},  {102, 1.5, 153},
      {64, 1.25, 80},  {14, 1.25, 18},    // 17.5 -> 18
      {64, 1.1875, 76}, {176, 2.0, 352},  {64, 2.5, 160},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(physical_length(c.logical, c.scale), c.expected) << c.logical << " at " << c.scale;
  }
}

TEST(GeometryEchoes, LateEchoesOfOlderRequestsAreNotTakenButTheLatestAndOutsideChangesAre) {
  const Rect a{0, 0, 96, 96}, b{10, 0, 96, 96}, c{20, 0, 96, 96}, wm{5, 5, 96, 96};
  GeometryEchoes echoes;
  EXPECT_TRUE(echoes.observe(a)) << "before any request, whatever the window reports is real";
  echoes.expect(a);
  echoes.expect(b);
  echoes.expect(c);
  EXPECT_FALSE(echoes.observe(a));  // confirms a request that b and c replaced
  EXPECT_TRUE(echoes.observe(c));   // the latest: the window is where it was asked to be
  EXPECT_FALSE(echoes.observe(b)) << "an echo that comes after the latest one's";
  EXPECT_TRUE(echoes.observe(wm));  // nobody asked: the window manager moved it
  EXPECT_FALSE(echoes.observe(a));
  // Asked again, an older request is the latest one.
  echoes.expect(a);
  EXPECT_TRUE(echoes.observe(a));
  EXPECT_FALSE(echoes.observe(c));
}

}  // namespace
}  // namespace tavrin::platform

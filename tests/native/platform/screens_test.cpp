#include "platform/screens.h"

#include <gtest/gtest.h>

namespace tavrin::platform {
namespace {

// Two monitors side by side, the right one lower, with a gap below the left one.
const std::vector<Monitor> kDesk{
    {"A", 0, 0, 1920, 1080, 1.0, true},
    {"B", 1920, 200, 2560, 1440, 1.5, false},
};

std::string name_of(const std::optional<Monitor>& m) { return m ? m->name : "none"; }

TEST(MonitorForPoint, Table) {
  struct Case {
    Point p;
    const char* expected;
  };
  const Case cases[] = {
      {{0, 0}, "A"},
      {{1919, 1079}, "A"},
      {{1920, 200}, "B"},          // the first pixel of B
      {{1920, 100}, "A"},          // above B, right of A: 1 px from A, 100 px from B
      {{2100, 150}, "B"},          // 50 px above B, 180 px right of A
      {{100, 1300}, "A"},          // below A: 221 px from A, 1820 px from B
      {{-500, -500}, "A"},
      {{100000, 800}, "B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(name_of(monitor_for_point(kDesk, c.p)), c.expected) << c.p.x << "," << c.p.y;
  }
  EXPECT_EQ(monitor_for_point({}, {0, 0}), std::nullopt);
}

TEST(MonitorForRect, LargestOverlapElseNearestToTheCentre) {
  struct Case {
    Rect r;
    const char* expected;
  };
  const Case cases[] = {
      {{100, 100, 96, 96}, "A"},
      {{1900, 500, 96, 96}, "B"},       // 20 px on A, 76 px on B
      {{1872, 500, 96, 96}, "A"},       // 48 and 48: the first of equals
      {{100, 1200, 96, 96}, "A"},       // below A, on nothing: nearest to (148, 1248)
      {{5000, 100, 96, 96}, "B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(name_of(monitor_for_rect(kDesk, c.r)), c.expected) << c.r.x << "," << c.r.y;
  }
}

TEST(PrimaryMonitor, ThePrimaryElseTheFirst) {
  EXPECT_EQ(name_of(primary_monitor(kDesk)), "A");
  std::vector<Monitor> none_primary = kDesk;
  none_primary[0].primary = false;
  std::swap(none_primary[0], none_primary[1]);
  EXPECT_EQ(name_of(primary_monitor(none_primary)), "B");
  EXPECT_EQ(primary_monitor({}), std::nullopt);
}

}  // namespace
}  // namespace tavrin::platform

#pragma once
// Monitors in physical and logical pixels. The toolkit keeps each monitor's top-left corner
// the same in both systems and scales inside the monitor by its scale factor.
#include <cmath>
#include <optional>

namespace tavrin::platform {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Monitor {
  int x = 0, y = 0;            // top-left corner (the same in physical and logical pixels)
  int width = 0, height = 0;   // physical pixels
  double scale = 1.0;          // physical pixels per logical pixel

  bool contains_physical(Point p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  bool operator==(const Monitor&) const = default;
};

inline Point logical_to_physical(const Monitor& m, double lx, double ly) {
  return {static_cast<int>(std::lround(m.x + (lx - m.x) * m.scale)),
          static_cast<int>(std::lround(m.y + (ly - m.y) * m.scale))};
}

inline Point physical_to_logical(const Monitor& m, Point p) {
  return {static_cast<int>(std::lround(m.x + (p.x - m.x) / m.scale)),
          static_cast<int>(std::lround(m.y + (p.y - m.y) / m.scale))};
}

// The monitors of the desktop. GUI thread.
class Screens {
 public:
  virtual ~Screens() = default;

  // The monitor whose physical rectangle holds `p`; nullopt when the point is on none.
  virtual std::optional<Monitor> monitor_at(Point p) const = 0;
};

}  // namespace tavrin::platform

#pragma once
// Monitors in physical pixels, and the snapshot of them that any thread may read.
//
// A monitor's rectangle is its full area in physical (device) pixels as the X server reports
// it, never a logical size times the scale, which can lose a pixel (1080 / 1.1875 rounds to
// 909, and 909 x 1.1875 is 1079). The toolkit keeps each monitor's top-left corner the same in
// physical and logical pixels and scales inside the monitor by its scale factor.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/subscription.h"

namespace tavrin::platform {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Monitor {
  std::string name;
  int x = 0, y = 0;           // top-left corner
  int width = 0, height = 0;  // physical pixels
  double scale = 1.0;         // physical pixels per logical pixel
  bool primary = false;

  Rect rect() const { return {x, y, width, height}; }
  bool contains(Point p) const;
  bool operator==(const Monitor&) const = default;
};

// The monitor that holds `p`, else the one nearest to it (by the distance from the point to
// the monitor's rectangle; the first of equals). nullopt only without monitors.
std::optional<Monitor> monitor_for_point(const std::vector<Monitor>& monitors, Point p);

// A window's monitor: the one its rectangle overlaps most, else the one nearest to the
// rectangle's centre. nullopt only without monitors.
std::optional<Monitor> monitor_for_rect(const std::vector<Monitor>& monitors, Rect r);

// The primary monitor, else the first one.
std::optional<Monitor> primary_monitor(const std::vector<Monitor>& monitors);

// The desktop's monitors. The realisation keeps a snapshot that the GUI thread refreshes when
// monitors are added, removed or changed.
class Screens {
 public:
  virtual ~Screens() = default;

  // A copy of the snapshot, in the toolkit's order. Any thread; never blocks on the GUI thread.
  virtual std::vector<Monitor> monitors() const = 0;

  // Calls `on_change` on the GUI thread whenever monitors were added, removed or changed, once
  // the snapshot holds them, until the subscription ends. GUI thread.
  [[nodiscard]] virtual Subscription subscribe(std::function<void()> on_change) = 0;
};

}  // namespace tavrin::platform

/*
 * Turns the ring's logical sizes into physical ones, places its window around the anchor and tests
 * points against its circle. Positions are computed in 64 bits and narrowed only at the end, so
 * sums near the int limits cannot overflow.
 */
#include "windows/ring_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "windows/ball_geometry.h"

namespace tavrin::windows {

namespace {
using I64 = std::int64_t;
}  // namespace

LogicalSize clamp_panel_size(double width, double height) {
  // std::clamp compares, and every comparison with a NaN is false: the NaN comes back.
  return {std::clamp(width, kPanelMinWidth, kPanelMaxWidth), std::clamp(height, kPanelMinHeight, kPanelMaxHeight)};
}

int ring_margin(double scale) { return round_half_away(12.0 * scale); }

int ring_length(double logical, double scale) {
  const double v = std::round(logical * scale);
  // Tested before the cast, because std::clamp lets a NaN through and converting one to int is
  // undefined.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp<double>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<platform::Monitor> ring_monitor(const std::vector<platform::Monitor>& monitors, platform::Point anchor) {
  for (const auto& m : monitors) {
    if (m.contains(anchor)) return m;
  }
  return platform::primary_monitor(monitors);
}

platform::Point ring_position(const platform::Monitor& monitor, platform::Point anchor, double width, double height) {
  const I64 m = ring_margin(monitor.scale);
  const I64 w = ring_length(width, monitor.scale), h = ring_length(height, monitor.scale);
  const I64 left = monitor.x, top = monitor.y;
  // Integer division truncates toward zero.
  const I64 x = I64{anchor.x} - w / 2;
  // At scale 1 on a monitor 1920 wide at x 0, an anchor at x 1900 asks for 1670 with a 460 window;
  // the margin limits it to 1448.
  const I64 y = I64{anchor.y} - h / 2;
  return {to_int32(clamp_raised(x, left + m, left + monitor.width - m - w)),
          to_int32(clamp_raised(y, top + m, top + monitor.height - m - h))};
}

bool on_ring_circle(platform::Point p, const platform::Rect& window) {
  const I64 dx = I64{p.x} - window.x - window.width / 2;
  const I64 dy = I64{p.y} - window.y - window.height / 2;
  const I64 r = std::min(window.width, window.height) / 2;
  // Compares squares, so no root is needed. In a 460 x 460 window the radius is 230: the middle of
  // the left edge counts as on the circle, a corner does not.
  return dx * dx + dy * dy <= r * r;
}

}  // namespace tavrin::windows

/*
 * Picks one monitor out of a list for a point or a rectangle. A direct hit wins: containment for a
 * point, the largest shared area for a rectangle. When nothing hits, both lookups fall back to the
 * same nearest-rectangle search. Corners are widened to 64 bits before a size is added, since the
 * sum can exceed an int.
 */
#include "platform/screens.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavrin::platform {

namespace {

// Squared distance from `p` to the rectangle (0 inside), in 64 bits.
std::int64_t distance_squared(const Monitor& m, std::int64_t px, std::int64_t py) {
  const std::int64_t left = m.x, top = m.y;
  // The last pixels inside, not the edges: with x 0 and width 1920, right is 1919 and a point at
  // 1920 is 1 away.
  const std::int64_t right = left + m.width - 1, bottom = top + m.height - 1;
  const std::int64_t dx = px < left ? left - px : (px > right ? px - right : 0);
  const std::int64_t dy = py < top ? top - py : (py > bottom ? py - bottom : 0);
  return dx * dx + dy * dy;
}

std::optional<Monitor> nearest(const std::vector<Monitor>& monitors, std::int64_t px, std::int64_t py) {
  const Monitor* best = nullptr;
  std::int64_t best_d = std::numeric_limits<std::int64_t>::max();
  for (const auto& m : monitors) {
    const std::int64_t d = distance_squared(m, px, py);
    if (d < best_d) {
      best_d = d;
      best = &m;
    }
  }
  if (!best) return std::nullopt;
  return *best;
}

std::int64_t overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  // Without the clamp, a rectangle apart from the monitor on both axes would give two negative
  // lengths, whose product looks like a real area.
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

bool Monitor::contains(Point p) const {
  return p.x >= x && p.y >= y && static_cast<std::int64_t>(p.x) < static_cast<std::int64_t>(x) + width &&
         static_cast<std::int64_t>(p.y) < static_cast<std::int64_t>(y) + height;
}

std::optional<Monitor> monitor_for_point(const std::vector<Monitor>& monitors, Point p) {
  for (const auto& m : monitors) {
    if (m.contains(p)) return m;
  }
  return nearest(monitors, p.x, p.y);
}

std::optional<Monitor> monitor_for_rect(const std::vector<Monitor>& monitors, Rect r) {
  const Monitor* best = nullptr;
  std::int64_t best_area = 0;
  for (const auto& m : monitors) {
    const std::int64_t w = overlap(r.x, std::int64_t{r.x} + r.width, m.x, std::int64_t{m.x} + m.width);
    const std::int64_t h = overlap(r.y, std::int64_t{r.y} + r.height, m.y, std::int64_t{m.y} + m.height);
    // An overlap of zero never wins, so an empty rectangle goes to the centre search below; equal
    // areas keep the earlier monitor.
    if (w * h > best_area) {
      best_area = w * h;
      best = &m;
    }
  }
  if (best) return *best;
  return nearest(monitors, std::int64_t{r.x} + r.width / 2, std::int64_t{r.y} + r.height / 2);
}

std::optional<Monitor> primary_monitor(const std::vector<Monitor>& monitors) {
  for (const auto& m : monitors) {
    if (m.primary) return m;
  }
  if (monitors.empty()) return std::nullopt;
  return monitors.front();
}

}  // namespace tavrin::platform

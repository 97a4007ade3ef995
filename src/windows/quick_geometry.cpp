/*
 * Computes the quick panel's corner: centred over the ball, flipped below when there is no room
 * above, then clamped to the margins.
 */
#include "windows/quick_geometry.h"

#include <cmath>
#include <cstdint>

#include "windows/ball_geometry.h"

namespace tavrin::windows {

int quick_gap(double scale) { return static_cast<int>(std::trunc(8.0 * scale)); }
int quick_margin(double scale) { return static_cast<int>(std::trunc(12.0 * scale)); }

platform::Point quick_panel_position(const platform::Monitor& monitor, platform::Point ball_at, platform::Size ball,
                                     platform::Size panel) {
  using I64 = std::int64_t;
  const I64 g = quick_gap(monitor.scale), m = quick_margin(monitor.scale);
  const I64 left = monitor.x, top = monitor.y;
  I64 x = I64{ball_at.x} + ball.width / 2 - panel.width / 2;
  I64 y = I64{ball_at.y} - panel.height - g;
  // At scale 1 with the monitor's top at 0, a ball at y 100 and a panel 200 high give -108, less
  // than 12; a ball 60 high then puts the panel at 168.
  if (y < top + m) y = I64{ball_at.y} + ball.height + g;
  x = clamp_raised(x, left + m, left + monitor.width - panel.width - m);
  y = clamp_raised(y, top + m, top + monitor.height - panel.height - m);
  return {to_int32(x), to_int32(y)};
}

}  // namespace tavrin::windows

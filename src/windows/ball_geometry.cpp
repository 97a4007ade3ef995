#include "windows/ball_geometry.h"

#include <cmath>

namespace tavrin::windows {

int round_half_away(double v) { return static_cast<int>(std::round(v)); }

PhysPoint first_ball_position(const PhysRect& monitor, double scale, std::optional<int> outer_width) {
  const int w = outer_width ? *outer_width : round_half_away(64.0 * scale);
  const int margin = round_half_away(24.0 * scale);
  // Integer division truncates toward zero, as the layout rule asks.
  return {monitor.x + monitor.width - (w + margin), monitor.y + (monitor.height - w) / 2};
}

}  // namespace tavrin::windows

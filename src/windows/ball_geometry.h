#pragma once
// Where the ball first appears: the right edge of its monitor, vertically centred.
#include <optional>

namespace tavrin::windows {

struct PhysRect {
  int x = 0, y = 0, width = 0, height = 0;
};
struct PhysPoint {
  int x = 0, y = 0;
  bool operator==(const PhysPoint&) const = default;
};

// Rounds halves away from zero (2.5 -> 3, -2.5 -> -3).
int round_half_away(double v);

// Monitor in physical pixels, its scale factor, and the ball's outer width in physical pixels
// when it could be asked (else round(64 * scale)).
PhysPoint first_ball_position(const PhysRect& monitor, double scale, std::optional<int> outer_width);

}  // namespace tavrin::windows

#pragma once
// Where the ball goes: its first place, the nearer side edge it snaps to, the edge tab it
// collapses to and the place it expands back to. Physical pixels, 64-bit arithmetic; halves
// truncate toward zero. Plain logic.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screens.h"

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

// `v` clamped to [lo, hi]; when the range is empty (hi < lo, a monitor shorter than the window
// and its margins) the upper bound is raised to the lower one, so the result is `lo`.
std::int64_t clamp_raised(std::int64_t v, std::int64_t lo, std::int64_t hi);

// A coordinate narrowed to 32 bits (saturating): positions are stored as 32-bit integers.
int to_int32(std::int64_t v);

// Monitor in physical pixels, its scale factor, and the ball's outer width in physical pixels
// when it could be asked (else round(64 * scale)).
PhysPoint first_ball_position(const PhysRect& monitor, double scale, std::optional<int> outer_width);

// The gap between the ball and the monitor's edges: round(12 x scale).
int ball_margin(double scale);

// The monitor a proposed ball rectangle belongs to: the one holding its centre (x + w/2,
// y + h/2), else the one nearest to that centre.
std::optional<platform::Monitor> snap_monitor(const std::vector<platform::Monitor>& monitors, platform::Point p,
                                              platform::Size ball);

// The ball at `p` moved to the nearer side edge of `monitor` (exactly in the middle goes
// right), at the margin from it, and its y kept within the margins.
platform::Point snapped_position(const platform::Monitor& monitor, platform::Point p, platform::Size ball);

enum class Side { Left, Right };

// The side edge a window is nearer to ("right" without a monitor).
Side edge_side(const std::optional<platform::Monitor>& monitor, platform::Point position, platform::Size size);
const char* side_name(Side side);

// The collapsed tab flush with the side edge, its y kept on the monitor.
platform::Point tab_position(const platform::Monitor& monitor, Side side, platform::Size tab, int y);

// The expanded ball at the margin from the side edge, its y kept within the margins.
platform::Point expanded_position(const platform::Monitor& monitor, Side side, platform::Size ball, int y);

struct BallPlace {
  platform::Point window;  // where the ball's window goes
  platform::Point stored;  // where the expanded ball stands, as ui-state.json keeps it
  bool operator==(const BallPlace&) const = default;
};

// Where the ball goes once the monitors have changed: nowhere while its window `ball` lies
// wholly on one monitor; else onto the monitor that holds its centre, or the primary one. The
// expanded ball snaps to the nearer side edge; the collapsed tab goes flush with it, and the
// expanded ball's place beside it (where expanding there puts it) is the one to keep.
std::optional<BallPlace> ball_place_after_monitor_change(const std::vector<platform::Monitor>& monitors,
                                                         platform::Rect ball, bool collapsed);

}  // namespace tavrin::windows

/*
 * Computes window positions from monitor and window rectangles without touching a window.
 * Coordinates are added in 64 bits and narrowed through to_int32, so extreme sums saturate instead
 * of overflowing. The side is chosen by comparing the window's centre with the monitor's, and
 * vertical limits go through clamp_raised. ball_place_after_monitor_change combines these steps
 * and returns a place for the window and a place to store, which are the same for an expanded ball
 * but computed separately for a tab.
 */
#include "windows/ball_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/window_geometry.h"

namespace tavrin::windows {

namespace {
using I64 = std::int64_t;
}  // namespace

int round_half_away(double v) { return static_cast<int>(std::round(v)); }

std::int64_t clamp_raised(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  // std::clamp is undefined when the upper bound is below the lower one, hence the max: bounds of
  // 12 and -20 become 12 and 12.
  return std::clamp(v, lo, std::max(lo, hi));
}

int to_int32(std::int64_t v) {
  return static_cast<int>(std::clamp<I64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

PhysPoint first_ball_position(const PhysRect& monitor, double scale, std::optional<int> outer_width) {
  // At scale 1.25 with no known width, w is 80 and the margin 30, so a 1920x1080 monitor at the
  // origin gives (1810, 500).
  const I64 w = outer_width ? *outer_width : round_half_away(64.0 * scale);
  const I64 margin = round_half_away(24.0 * scale);
  // Integer division truncates toward zero, as the layout rule asks.
  return {to_int32(I64{monitor.x} + monitor.width - (w + margin)), to_int32(I64{monitor.y} + (monitor.height - w) / 2)};
}

int ball_margin(double scale) { return round_half_away(12.0 * scale); }

std::optional<platform::Monitor> snap_monitor(const std::vector<platform::Monitor>& monitors, platform::Point p,
                                              platform::Size ball) {
  const I64 cx = I64{p.x} + ball.width / 2;
  const I64 cy = I64{p.y} + ball.height / 2;
  return platform::monitor_for_point(monitors, {to_int32(cx), to_int32(cy)});
}

platform::Point snapped_position(const platform::Monitor& monitor, platform::Point p, platform::Size ball) {
  const I64 m = ball_margin(monitor.scale);
  const I64 left = monitor.x, top = monitor.y;
  // At scale 1.5 the margin is 18. A 96-pixel ball at (1000, 1050) on a 1920x1080 monitor at the
  // origin has its centre at x = 1048, past 960, so it goes right to 1920 - 18 - 96 = 1806, and
  // its y is cut to 966.
  const bool to_left = I64{p.x} + ball.width / 2 < left + monitor.width / 2;
  const I64 x = to_left ? left + m : left + monitor.width - m - ball.width;
  const I64 y = clamp_raised(p.y, top + m, top + monitor.height - m - ball.height);
  return {to_int32(x), to_int32(y)};
}

Side edge_side(const std::optional<platform::Monitor>& monitor, platform::Point position, platform::Size size) {
  if (!monitor) return Side::Right;
  const bool left = I64{position.x} + size.width / 2 < I64{monitor->x} + monitor->width / 2;
  return left ? Side::Left : Side::Right;
}

const char* side_name(Side side) { return side == Side::Left ? "left" : "right"; }

platform::Point tab_position(const platform::Monitor& monitor, Side side, platform::Size tab, int y) {
  const I64 x = side == Side::Right ? I64{monitor.x} + monitor.width - tab.width : I64{monitor.x};
  const I64 top = monitor.y;
  return {to_int32(x), to_int32(clamp_raised(y, top, top + monitor.height - tab.height))};
}

platform::Point expanded_position(const platform::Monitor& monitor, Side side, platform::Size ball, int y) {
  const I64 m = ball_margin(monitor.scale);
  // The side comes from the caller, taken before the resize, since the resized window's centre
  // could fall in the other half.
  const I64 x = side == Side::Right ? I64{monitor.x} + monitor.width - (ball.width + m) : I64{monitor.x} + m;
  const I64 top = monitor.y;
  return {to_int32(x), to_int32(clamp_raised(y, top + m, top + monitor.height - (ball.height + m)))};
}

std::optional<BallPlace> ball_place_after_monitor_change(const std::vector<platform::Monitor>& monitors,
                                                         platform::Rect ball, bool collapsed) {
  const auto holds = [&ball](const platform::Monitor& m) {
    // Edges may coincide: a window that ends exactly at the monitor's right or bottom edge still
    // lies on it.
    return ball.x >= m.x && ball.y >= m.y && I64{ball.x} + ball.width <= I64{m.x} + m.width &&
           I64{ball.y} + ball.height <= I64{m.y} + m.height;
  };
  if (std::any_of(monitors.begin(), monitors.end(), holds)) return std::nullopt;
  const platform::Point centre{to_int32(I64{ball.x} + ball.width / 2), to_int32(I64{ball.y} + ball.height / 2)};
  const auto found = std::find_if(monitors.begin(), monitors.end(), [&](const auto& m) { return m.contains(centre); });
  // Unlike in snap_monitor, a centre that lies on no monitor leads to the primary one, not the
  // nearest.
  const auto target = found != monitors.end() ? std::optional(*found) : platform::primary_monitor(monitors);
  if (!target) return std::nullopt;
  const platform::Point at{ball.x, ball.y};
  const platform::Size size{ball.width, ball.height};
  if (!collapsed) {
    const platform::Point snapped = snapped_position(*target, at, size);
    return BallPlace{snapped, snapped};
  }
  const Side side = edge_side(target, at, size);
  const platform::Point tab = tab_position(*target, side, size, ball.y);
  // `ball` is the tab's rectangle here, so the expanded size has to come from the target's scale.
  // If a 14x52 tab stood at (2546, 500) and only a 1920x1080 monitor at the origin with scale 1
  // remains, the tab goes to (1906, 500); with an expanded length of 64 the stored place is (1844,
  // 500).
  const int expanded = platform::physical_length(64, target->scale);
  return BallPlace{tab, expanded_position(*target, side, {expanded, expanded}, tab.y)};
}

}  // namespace tavrin::windows

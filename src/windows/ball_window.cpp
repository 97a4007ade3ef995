/*
 * Moves the ball window to its first place, computed from its monitor's rectangle and scale and
 * the window's physical width.
 */
#include "windows/ball_window.h"

#include "shell/shell_window.h"
#include "windows/ball_geometry.h"

namespace tavrin::windows {

void place_ball_at_first_position(shell::ShellWindow& ball) {
  const auto monitor = ball.current_monitor();
  if (!monitor) return;
  const platform::Point size = ball.physical_size();
  // A width of zero or less is passed as no width at all.
  const auto p = first_ball_position({monitor->x, monitor->y, monitor->width, monitor->height}, monitor->scale,
                                     size.x > 0 ? std::optional<int>(size.x) : std::nullopt);
  ball.set_physical_position({p.x, p.y});
}

}  // namespace tavrin::windows

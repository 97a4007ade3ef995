#pragma once
// The start-up steps that other parts of the program own, in the order setup calls them.
// Each never fails setup: it writes its own console line at most.
#include <optional>
#include <string>
#include <vector>

namespace tavrin::app {

struct AppContext;


}  // namespace tavrin::app

namespace tavrin::windows {
struct UiState;
// Places the ball at a stored point, snapped to the nearer edge, and saves the snapped point.
void snap_ball(app::AppContext& app, int x, int y);
// Registers the ring toolbar's shortcut, trying its candidates in order.
void register_ring_shortcut(app::AppContext& app);
// Starts the ring, quick-panel and ball watchers, in this order.
void start_watchers(app::AppContext& app);
}  // namespace tavrin::windows

namespace tavrin::vorl {
void register_emergency_stop(app::AppContext& app);
}

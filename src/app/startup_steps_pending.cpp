// Start-up steps whose features are not built yet: they do nothing.
#include "app/startup_steps.h"

namespace tavrin::windows {
void snap_ball(app::AppContext&, int, int) {}
void register_ring_shortcut(app::AppContext&) {}
void start_watchers(app::AppContext&) {}
}  // namespace tavrin::windows



namespace tavrin::vorl {
void register_emergency_stop(app::AppContext&) {}
}

#pragma once
// The window commands: the main window's show, the floating ball's and the quick panel's.
#include <vector>

#include "bridge/command.h"
#include "windows/satellites.h"

namespace tavrin::windows {

// What the window commands use of the program.
struct Host {
  Desktop& desktop;
};

// show_main; begin_drag, save_ball_pos, collapse_ball, expand_ball, ball_collapsed;
// show_quick_panel, show_ball_menu, hide_quick_panel, quick_mode, resize_quick_panel.
std::vector<bridge::CommandSpec> commands(Host& host);

// Start-up: the ball at its stored point (snapped) or at its first place.
void place_ball_at_start(Desktop& desktop, platform::Window& ball, std::optional<int> x, std::optional<int> y);

// Start-up: the quick-panel watcher, then the ball watcher.
void start_quick_watcher(Desktop& desktop);
void start_ball_watcher(Desktop& desktop);

}  // namespace tavrin::windows

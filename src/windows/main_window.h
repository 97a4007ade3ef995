#pragma once
// Bringing the main window forward and putting it away. GUI thread.
namespace tavrin::shell {
class Shell;
}

namespace tavrin::windows {

// Hides the ball and the quick panel, then shows, unminimizes and focuses the main window.
// Each step is skipped when its window is missing.
void show_main_window(shell::Shell& shell);

// The main window's close request: keeps the window, hides it and shows the ball (the ball
// is visible exactly while the main window is hidden). Answers true: the close is prevented.
bool on_main_window_close_requested(shell::Shell& shell);

}  // namespace tavrin::windows

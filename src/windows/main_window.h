#pragma once
// Bringing the main window forward and putting it away. Any thread.
#include "platform/windows.h"

namespace tavrin::windows {

// Hides the ball and the quick panel, then shows, unminimizes and focuses the main window.
// Each step is skipped when its window is missing.
void show_main_window(platform::Windows& windows);

// The main window's close request: keeps the window, hides it and shows the ball (the ball
// is visible exactly while the main window is hidden). Answers true: the close is prevented.
bool on_main_window_close_requested(platform::Windows& windows);

}  // namespace tavrin::windows

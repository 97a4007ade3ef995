#pragma once
// The quick panel's native side: its mode, opening it by the ball in a mode, its size, hiding
// it, and the watcher that hides it on a press outside it. Any thread.
#include <string>

#include "windows/satellites.h"

namespace tavrin::windows {

inline constexpr int kQuickPanelWidth = 176;  // logical pixels
inline constexpr double kQuickMinHeight = 80, kQuickMaxHeight = 560;

// Sets the mode, places the panel by the ball and shows it with the focus, as the answer to the
// latest click; 80 ms later "quick://mode" tells every page the mode.
void open_quick_panel(Desktop& desktop, const std::string& mode);

// Puts the panel above the ball, else below it, within the ball's monitor.
void place_quick_panel(Desktop& desktop);

// Hides the panel when it exists.
void hide_quick_window(Desktop& desktop);

// Resizes the panel to 176 x clamp(height, 80, 560) logical pixels and places it again.
void resize_quick_panel(Desktop& desktop, double height);

// The mode of the last opening; empty before the first.
std::string quick_mode(Desktop& desktop);

// The watcher's body: every 40 ms, a new left press outside the shown panel hides it, and
// the watcher ends then (or when the panel's window does not exist).
void quick_watcher(Desktop& desktop, platform::InputSource& input, base::Timing& timing);

}  // namespace tavrin::windows

#pragma once
// Where the quick panel opens by the ball: above it, else below, centred on it and kept
// within the monitor's margins. Physical pixels, 64-bit arithmetic. Plain logic.
#include "platform/screens.h"

namespace tavrin::windows {

// The gap trunc(8 x scale) and the margin trunc(12 x scale): both truncated toward zero.
int quick_gap(double scale);
int quick_margin(double scale);

// The panel's top-left corner for a ball at `ball_at` of size `ball` on `monitor`. A panel
// larger than the monitor sits at the top-left margin.
platform::Point quick_panel_position(const platform::Monitor& monitor, platform::Point ball_at, platform::Size ball,
                                     platform::Size panel);

}  // namespace tavrin::windows

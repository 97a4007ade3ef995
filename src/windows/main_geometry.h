#pragma once
// The main window's first place. Logical pixels of the primary monitor. Plain logic.
#include "platform/screens.h"

namespace tavrin::windows {

// The main window's size is `wanted` clamped to the work area (the monitor less its panels),
// but never below `minimum` (the window cannot be smaller), and it is centred in the work area.
// A window larger than the work area keeps its top-left corner in it, so that its own title bar
// (the page draws it) stays on the screen.
platform::Rect first_main_rect(platform::Rect work_area, platform::Size wanted, platform::Size minimum);

}  // namespace tavrin::windows

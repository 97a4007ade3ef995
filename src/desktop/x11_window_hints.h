#pragma once
// Window-manager hints the toolkit has no setting for.
#include <QWindow>

namespace tavrin::desktop {

// Asks the window manager (EWMH) to keep a shown window off the taskbar and the pager.
// Does nothing when the display is not X11.
void set_skip_taskbar(WId window);

}  // namespace tavrin::desktop

#pragma once
// The desktop services the program uses, each behind its interface, made once at start-up.
// (The windows are the shell's: it realises platform::Windows over its own.)
#include <memory>

#include "platform/clipboard.h"
#include "platform/global_shortcuts.h"
#include "platform/input.h"
#include "platform/pixels.h"
#include "platform/screens.h"
#include "platform/window_hints.h"

namespace tavrin::platform {

struct DesktopServices {
  std::unique_ptr<ClipboardService> clipboard;
  std::unique_ptr<GlobalShortcuts> shortcuts;
  std::unique_ptr<Screens> screens;
  std::unique_ptr<WindowHints> window_hints;
  std::unique_ptr<InputSources> input;
  std::unique_ptr<PixelSamplers> pixels;  // uses `screens`, so it is declared after it
};

// The realisations for this desktop (X11 and Qt). Call once, on the GUI thread, after the
// application object exists; destroy them before it goes.
DesktopServices make_desktop_services();

}  // namespace tavrin::platform

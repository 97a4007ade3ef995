/*
 * Builds the desktop services in one go, choosing the clipboard by the Qt platform in use and the
 * others unconditionally. The pixel samplers are built over the screens object, so that one has to
 * exist first.
 */
#include "platform/desktop_services.h"

#include <QGuiApplication>

#include "platform/qt/qt_clipboard_service.h"
#include "platform/qt/qt_screens.h"
#include "platform/x11/x11_clipboard_service.h"
#include "platform/x11/x11_global_shortcuts.h"
#include "platform/x11/x11_input.h"
#include "platform/x11/x11_pixels.h"
#include "platform/x11/x11_window_hints.h"

namespace tavrin::platform {

DesktopServices make_desktop_services() {
  DesktopServices services;
  const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
  if (x11) {
    services.clipboard = std::make_unique<x11::X11ClipboardService>();
  } else {
    services.clipboard = std::make_unique<qt::QtClipboardService>();
  }
  services.shortcuts = std::make_unique<x11::X11GlobalShortcuts>();
  services.screens = std::make_unique<qt::QtScreens>();
  services.window_hints = std::make_unique<x11::X11WindowHints>();
  services.input = std::make_unique<x11::X11InputSources>();
  // The screens object is on the heap, so its address holds when the struct moves to the caller.
  services.pixels = std::make_unique<x11::X11PixelSamplers>(*services.screens);
  return services;
}

}  // namespace tavrin::platform

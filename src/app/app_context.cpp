/*
 * Wires the subsystems together by giving each host access to sibling members, then builds the
 * commands from the result. Members initialise in declaration order, so `desktop` and `shell`
 * exist before the hosts, and the hosts before `commands`.
 */
#include "app/app_context.h"

#include "app/command_table.h"
#include "windows/main_window.h"
#include "shell/shell_window.h"

namespace tavrin::app {

// Two of the lambdas below capture `this`, so the context must stay at one address while they can
// run.
AppContext::AppContext(platform::DesktopServices desktop_services)
    : desktop(std::move(desktop_services)),
      shell(*desktop.screens, *desktop.window_hints),
      clipboard_host{*desktop.clipboard, clipboard},
      hotkeys_host{hotkeys, *desktop.shortcuts, *desktop.clipboard, clipboard, shell,
                   [this] { windows::show_main_window(shell); }},
      instant_host{*desktop.clipboard, clipboard},
      files_host{[this]() -> QWidget* { return static_cast<QWidget*>(shell.window("main")); }},
      windows_host{shell},
      commands(command_table(*this)) {}

}  // namespace tavrin::app

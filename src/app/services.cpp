/*
 * Wires the subsystems together: the constructor hands each host the platform services, shared
 * state and callbacks it needs, and the command table is then built over the whole object.
 */
#include "app/services.h"

#include "app/command_table.h"
#include "base/diag_log.h"
#include "base/paths.h"
#include "shell/shell_window.h"
#include "windows/main_window.h"

namespace tavrin::app {

// Members are initialized in the header's declaration order, not in the order of this list, so
// moving a declaration can hand out something not yet built. The argument is moved from first;
// everything after reads `desktop`, whose dereferenced services must be present. Callbacks capture
// `this` and look up `threads` or the main window when called, since neither exists yet.
Services::Services(platform::DesktopServices desktop_services)
    : desktop(std::move(desktop_services)),
      shell(*desktop.screens, *desktop.window_hints, children),
      windows_desktop{shell.windows(),
                      *desktop.screens,
                      *desktop.input,
                      shell,
                      satellites,
                      [this] { show_main_window(); },
                      [] { return base::data_dir(); },
                      [](std::string_view line) { base::diag_log(line); },
                      [this](std::function<void(std::stop_token)> body) { threads.start(std::move(body)); },
                      [](std::stop_token stop) { return std::make_unique<base::StoppableTiming>(std::move(stop)); }},
      windows_host{windows_desktop},
      clipboard_host{*desktop.clipboard, clipboard},
      textops_host{*desktop.clipboard, clipboard},
      hotkeys_host{hotkeys, *desktop.shortcuts, *desktop.clipboard, clipboard, shell, [this] { show_main_window(); }},
      files_host{[this]() -> QWidget* { return shell.window("main"); }},
      engine_host{engines, *desktop.shortcuts, shell},
      archive_host{},
      picker_host{picker,
                  *desktop.input,
                  *desktop.pixels,
                  shell,
                  [this](std::function<void(std::stop_token)> body) { threads.start(std::move(body)); },
                  [](std::stop_token stop) { return std::make_unique<base::StoppableTiming>(std::move(stop)); }},
      commands(command_table(*this)) {
  // The runtime is built last; its flag exists only now.
  files_host.stopping = &tasks.stopping();
  // The hosts keep the flag's address, so a later change to it shows through both.
  engine_host.stopping = &tasks.stopping();
}

// The qualifier is needed: the bare name would find this member, which takes no argument.
void Services::show_main_window() { windows::show_main_window(shell.windows()); }

}  // namespace tavrin::app

#pragma once
// Everything the program's commands and start-up steps reach: created once by `run`, alive
// until the event loop ends.
#include <functional>
#include <memory>
#include <vector>

#include "bridge/command.h"
#include "bridge/task_runtime.h"
#include "clipboard/clipboard_commands.h"
#include "clipboard/clipboard_state.h"
#include "files/files_commands.h"
#include "windows/windows_commands.h"
#include "hotkeys/hotkeys_commands.h"
#include "hotkeys/hotkey_state.h"
#include "textops/instant_tools.h"
#include "platform/desktop_services.h"
#include "shell/shell.h"
#include "app/tray.h"

namespace tavrin::app {

struct AppContext {
  explicit AppContext(platform::DesktopServices desktop_services);

  platform::DesktopServices desktop;
  shell::Shell shell;
  std::unique_ptr<TrayIcon> tray;
  clipboard::ClipboardState clipboard;
  hotkeys::HotkeyState hotkeys;
  // Posts an exit request with the code to the event loop.
  std::function<void(int)> request_exit;

  clipboard::Host clipboard_host;
  hotkeys::Host hotkeys_host;
  textops::Host instant_host;
  files::Host files_host;
  windows::Host windows_host;
  std::vector<bridge::CommandSpec> commands;
  // Last: destroyed first, waiting for running tasks while everything they use still exists.
  bridge::TaskRuntime tasks;
};

}  // namespace tavrin::app

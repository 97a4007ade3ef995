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
#include "fileops/fileops_commands.h"
#include "hotkey/hotkey_commands.h"
#include "hotkey/hotkey_state.h"
#include "ops/instant_tools.h"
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
  hotkey::HotkeyState hotkeys;
  // Posts an exit request with the code to the event loop.
  std::function<void(int)> request_exit;

  clipboard::Host clipboard_host;
  hotkey::Host hotkeys_host;
  ops::Host instant_host;
  fileops::Host files_host;
  std::vector<bridge::CommandSpec> commands;
  // Last: destroyed first, waiting for running tasks while everything they use still exists.
  bridge::TaskRuntime tasks;
};

}  // namespace tavrin::app

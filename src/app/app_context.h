#pragma once
// Everything the program's commands and start-up steps reach: created once by `run`, alive
// until the event loop ends.
#include <functional>
#include <memory>

#include "clipboard/clipboard_state.h"
#include "commands/task_runtime.h"
#include "platform/clipboard.h"
#include "platform/global_shortcuts.h"
#include "hotkey/hotkey_state.h"
#include "shell/shell.h"
#include "shell/tray.h"

namespace tavrin::app {

struct AppContext {
  shell::Shell shell;
  commands::TaskRuntime tasks;
  std::unique_ptr<shell::TrayIcon> tray;
  // Desktop services, created once on the GUI thread when the application object exists.
  std::unique_ptr<platform::ClipboardService> clipboard_service;
  std::unique_ptr<platform::GlobalShortcuts> shortcuts;
  clipboard::ClipboardState clipboard;
  hotkey::HotkeyState hotkeys;
  // Posts an exit request with the code to the event loop.
  std::function<void(int)> request_exit;
};

// The process-wide, once-set handle for threads that were given no context. Null until
// setup has set it; a second setting is ignored.
AppContext* global_app_handle();
void set_global_app_handle(AppContext* app);

}  // namespace tavrin::app

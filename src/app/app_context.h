#pragma once
// Everything the program's commands and start-up steps reach: created once by `run`, alive
// until the event loop ends.
#include <functional>
#include <memory>

#include "commands/task_runtime.h"
#include "shell/shell.h"
#include "shell/tray.h"

namespace tavrin::app {

struct AppContext {
  shell::Shell shell;
  commands::TaskRuntime tasks;
  std::unique_ptr<shell::TrayIcon> tray;
  // Posts an exit request with the code to the event loop.
  std::function<void(int)> request_exit;
};

// The process-wide, once-set handle for threads that were given no context. Null until
// setup has set it; a second setting is ignored.
AppContext* global_app_handle();
void set_global_app_handle(AppContext* app);

}  // namespace tavrin::app

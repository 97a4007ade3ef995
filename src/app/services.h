#pragma once
// The program's services: made once by `run`, alive until the event loop ends. Each subsystem
// gets a host holding only the services it uses.
#include <functional>
#include <memory>
#include <vector>

#include "app/tray.h"
#include "archive/archive_commands.h"
#include "base/child_reaper.h"
#include "base/thread_set.h"
#include "bridge/command.h"
#include "bridge/task_runtime.h"
#include "clipboard/clipboard_commands.h"
#include "clipboard/clipboard_state.h"
#include "engine/engine_commands.h"
#include "engine/running_engines.h"
#include "files/files_commands.h"
#include "hotkeys/hotkey_state.h"
#include "hotkeys/hotkeys_commands.h"
#include "picker/picker_commands.h"
#include "picker/picker_state.h"
#include "platform/desktop_services.h"
#include "shell/shell.h"
#include "textops/instant_tools.h"
#include "windows/satellites.h"
#include "windows/windows_commands.h"

namespace tavrin::app {

struct Services {
  explicit Services(platform::DesktopServices desktop_services);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The program's children that nobody else waits for are reaped here; first, so that it
  // outlives every user.
  base::ChildReaper children;
  platform::DesktopServices desktop;
  shell::Shell shell;
  std::unique_ptr<TrayIcon> tray;  // absent without a tray host
  clipboard::ClipboardState clipboard;
  hotkeys::HotkeyState hotkeys;  // empty until setup fills it
  engine::RunningEngines engines{children};  // every engine process running now
  // Posts an exit request with the code to the event loop.
  std::function<void(int)> request_exit;
  // The ball's and the quick panel's process-wide state, and what they use of the program.
  windows::SatelliteState satellites;
  windows::Desktop windows_desktop;
  // Keeps the ball and the quick panel on the monitors as they change; ends before the above.
  platform::Subscription monitors_watch;
  // `picker_active` and the one picker thread.
  picker::PickerState picker;

  windows::Host windows_host;
  clipboard::Host clipboard_host;
  textops::Host textops_host;
  hotkeys::Host hotkeys_host;
  files::Host files_host;
  engine::Host engine_host;
  archive::Host archive_host;  // the production limits
  picker::Host picker_host;
  // The 55 commands.
  std::vector<bridge::CommandSpec> commands;
  // Destroyed before everything above: waits for running tasks while what they use exists.
  bridge::TaskRuntime tasks;
  // Last: the watcher, press and notifier threads are stopped and joined first.
  base::ThreadSet threads;

  // Brings the main window forward (windows' show_main_window on this shell).
  void show_main_window();
};

}  // namespace tavrin::app

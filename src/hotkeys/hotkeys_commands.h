#pragma once
// The hotkey commands, the start-up step and what a press of a bound shortcut does.
#include <functional>
#include <string>
#include <vector>

#include "bridge/command.h"
#include "bridge/event_sink.h"
#include "clipboard/clipboard_state.h"
#include "hotkeys/hotkey_state.h"
#include "platform/clipboard.h"
#include "platform/global_shortcuts.h"

namespace tavrin::hotkeys {

// What the hotkeys use of the program.
struct Host {
  HotkeyState& state;
  platform::GlobalShortcuts& shortcuts;
  platform::ClipboardService& clipboard;
  clipboard::ClipboardState& clipboard_state;
  bridge::EventSink& events;
  std::function<void()> show_main_window;
};

// hotkey_clear, hotkey_list, hotkey_set.
std::vector<bridge::CommandSpec> commands(Host& host);

// Start-up: sets the path of hotkeys.json in the data folder, loads, registers and saves the
// bindings, then writes the console line with the counts.
void start_hotkeys(Host& host);

// A press of a shortcut bound to `tool_id`: an instant tool rewrites the clipboard and
// reports through hotkey://done; any other tool brings the main window forward.
void run_tool_on_clipboard(Host& host, const std::string& tool_id);

}  // namespace tavrin::hotkeys

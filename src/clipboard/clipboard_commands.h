#pragma once
// The clipboard history's commands and its start-up step.
#include <vector>

#include "bridge/command.h"
#include "bridge/event_sink.h"
#include "clipboard/clipboard_state.h"
#include "platform/clipboard.h"

namespace tavrin::clipboard {

// What the clipboard history uses of the program.
struct Host {
  platform::ClipboardService& service;
  ClipboardState& state;
  // Tells the pages of clipboard://changed, also from the listener's thread.
  bridge::EventSink& events;
};

// clipboard_clear, clipboard_copy, clipboard_enabled, clipboard_list, clipboard_set_enabled.
std::vector<bridge::CommandSpec> commands(Host& host);

// Start-up: the recording switch from a fresh load of the UI state, the history file, the
// diagnostic line, a first clipboard://changed, then the listener.
void start_clipboard_history(Host& host);

}  // namespace tavrin::clipboard

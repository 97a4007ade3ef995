#pragma once
// The ring toolbar's instant tools on the clipboard, and their commands.
#include <string>
#include <string_view>
#include <vector>

#include "bridge/command.h"
#include "clipboard/clipboard_state.h"
#include "platform/clipboard.h"

namespace tavrin::textops {

struct InstantResult {
  bool ok = false;
  std::string message;
  std::string input;   // first 4000 characters of the processed clipboard text
  std::string output;  // first 4000 characters of the result
  bool wrote = false;
};

bridge::Json to_json(const InstantResult& result);

// Runs an instant tool on the clipboard text and writes the result back as the program's own
// write (not recorded by the history).
InstantResult run_instant_tool(clipboard::ClipboardState& state, platform::ClipboardService& clipboard,
                               std::string_view tool_id);

// What the instant tools use of the program.
struct Host {
  platform::ClipboardService& clipboard;
  clipboard::ClipboardState& clipboard_state;
};

// ring_clipboard, ring_instant, ring_instant_tools.
std::vector<bridge::CommandSpec> commands(Host& host);

}  // namespace tavrin::textops

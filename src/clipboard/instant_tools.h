#pragma once
// The ring toolbar's instant tools on the clipboard, and their commands.
#include <string>
#include <string_view>
#include <vector>

#include "bridge/command.h"
#include "clipboard/clipboard_commands.h"
#include "clipboard/clipboard_state.h"
#include "platform/clipboard.h"

namespace tavrin::clipboard {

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
InstantResult run_instant_tool(ClipboardState& state, platform::ClipboardService& clipboard,
                               std::string_view tool_id);

// ring_clipboard, ring_instant, ring_instant_tools: on the clipboard history's host.
std::vector<bridge::CommandSpec> instant_tool_commands(Host& host);

}  // namespace tavrin::clipboard

#pragma once
// The ring toolbar's instant tools on the clipboard: read, transform, write back.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "clipboard/clipboard_state.h"
#include "platform/clipboard.h"
#include "shell/command_request.h"

namespace tavrin::app {
struct AppContext;
}

namespace tavrin::ops {

struct InstantResult {
  bool ok = false;
  std::string message;
  std::string input;   // first 4000 characters of the processed clipboard text
  std::string output;  // first 4000 characters of the result
  bool wrote = false;
};

nlohmann::ordered_json to_json(const InstantResult& result);

// Runs an instant tool on the clipboard text and writes the result back as the program's own
// write (not recorded by the history).
InstantResult run_instant_tool(clipboard::ClipboardState& state, platform::ClipboardService& clipboard,
                               std::string_view tool_id);

void ring_clipboard(app::AppContext& app, shell::CommandRequest&& request);
void ring_instant(app::AppContext& app, shell::CommandRequest&& request);
void ring_instant_tools(app::AppContext& app, shell::CommandRequest&& request);

}  // namespace tavrin::ops

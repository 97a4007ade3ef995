#pragma once
// The hotkey commands, the start-up step and what a press of a bound shortcut does.
#include <string>

#include "shell/command_request.h"

namespace tavrin::app {
struct AppContext;
}

namespace tavrin::hotkey {

void hotkey_list(app::AppContext& app, shell::CommandRequest&& request);
void hotkey_set(app::AppContext& app, shell::CommandRequest&& request);
void hotkey_clear(app::AppContext& app, shell::CommandRequest&& request);

// A press of a shortcut bound to `tool_id`: an instant tool rewrites the clipboard and
// reports through hotkey://done; any other tool brings the main window forward.
void run_tool_on_clipboard(app::AppContext& app, const std::string& tool_id);

}  // namespace tavrin::hotkey

#pragma once
#include "shell/command_request.h"

namespace tavrin::app {
struct AppContext;
}

namespace tavrin::commands {

// Handles one request of the program's commands on the event-loop thread. Answers false, and
// leaves the request untouched, when the name is none of them; otherwise takes the request
// over (checks its arguments, runs or starts it) and answers true.
bool dispatch_command(app::AppContext& app, shell::CommandRequest& request);

}  // namespace tavrin::commands

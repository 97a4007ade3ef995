#pragma once
// The clipboard history's commands and its start-up step.
#include "shell/command_request.h"

namespace tavrin::app {
struct AppContext;
}

namespace tavrin::clipboard {

void clipboard_list(app::AppContext& app, shell::CommandRequest&& request);
void clipboard_enabled(app::AppContext& app, shell::CommandRequest&& request);
void clipboard_copy(app::AppContext& app, shell::CommandRequest&& request);
void clipboard_clear(app::AppContext& app, shell::CommandRequest&& request);
void clipboard_set_enabled(app::AppContext& app, shell::CommandRequest&& request);

}  // namespace tavrin::clipboard

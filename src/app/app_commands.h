#pragma once
// Commands of the application shell itself.
#include "shell/command_request.h"

namespace tavrin::app {

struct AppContext;

void greet(AppContext& app, shell::CommandRequest&& request);
void pending_deep_link(AppContext& app, shell::CommandRequest&& request);
void set_lang(AppContext& app, shell::CommandRequest&& request);
void quit_app(AppContext& app, shell::CommandRequest&& request);
void show_main(AppContext& app, shell::CommandRequest&& request);

}  // namespace tavrin::app

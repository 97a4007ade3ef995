#pragma once
// Commands of the application shell itself.
#include <vector>

#include "bridge/command.h"

namespace tavrin::app {

struct AppContext;

// greet, pending_deep_link, quit_app, set_lang.
std::vector<bridge::CommandSpec> app_commands(AppContext& app);

}  // namespace tavrin::app

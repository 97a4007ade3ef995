#pragma once
// Commands of the application itself.
#include <functional>
#include <vector>

#include "bridge/command.h"

namespace tavrin::app {

// greet, pending_deep_link, quit_app, set_lang. `request_exit` posts an exit request with the
// code to the event loop; it is looked up when quit_app runs.
std::vector<bridge::CommandSpec> app_commands(const std::function<void(int)>& request_exit);

}  // namespace tavrin::app

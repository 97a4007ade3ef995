#pragma once
// The program's 55 commands: the subsystems' lists joined into one table.
#include <vector>

#include "bridge/command.h"

namespace tavrin::app {

struct Services;

std::vector<bridge::CommandSpec> command_table(Services& services);

}  // namespace tavrin::app

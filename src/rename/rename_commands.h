#pragma once
// The batch rename's command.
#include <vector>

#include "bridge/command.h"

namespace tavrin::rename {

// rename_files: runs on the event-loop thread, one pair after another.
std::vector<bridge::CommandSpec> commands();

}  // namespace tavrin::rename

#pragma once
// The ring toolbar's commands.
#include <vector>

#include "bridge/command.h"
#include "windows/satellites.h"

namespace tavrin::windows {

// ring_back, ring_file_mode, ring_hide, ring_open_convert, ring_open_panel,
// ring_show_for_drop, ring_status.
std::vector<bridge::CommandSpec> ring_commands(Desktop& desktop);

}  // namespace tavrin::windows

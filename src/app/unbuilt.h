#pragma once
// Features not built yet, in one place: their commands answer a notice, their start-up steps
// do nothing. Each entry goes when its feature comes, replaced by its subsystem's own.
#include <vector>

#include "bridge/command.h"

namespace tavrin::app {

struct Services;

// The commands of the ring toolbar: each fails with
// "这个功能还没有做好：{name}" /
// "This feature is not available yet: {name}".
std::vector<bridge::CommandSpec> unbuilt_commands();

// The ring toolbar's shortcut, trying its candidates in order.
void register_ring_shortcut(Services& services);
// The ring toolbar's watcher.
void start_ring_watcher(Services& services);

}  // namespace tavrin::app

#pragma once
// Features not built yet, in one place: their commands answer a notice. Each entry goes when
// its feature comes, replaced by its subsystem's own.
#include <vector>

#include "bridge/command.h"

namespace tavrin::app {

// The commands of the colour picker: each fails with
// "这个功能还没有做好：{name}" /
// "This feature is not available yet: {name}".
std::vector<bridge::CommandSpec> unbuilt_commands();

}  // namespace tavrin::app

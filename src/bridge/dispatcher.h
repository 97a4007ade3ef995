#pragma once
// Runs the program's commands the way each command's RunKind says.
#include <span>

#include "bridge/command.h"
#include "bridge/request.h"
#include "bridge/task_runtime.h"

namespace tavrin::bridge {

// Handles one request on the event-loop thread. Answers false, and leaves the request
// untouched, when `table` holds no command of that name; otherwise takes the request over and
// answers true. A window the command is not granted to is refused, and the arguments are
// checked, in the table's order: a bad one answers the request with its rejection and nothing
// runs. A Call command then runs its body here and answers; a Later one runs its body here,
// which answers when its work ends; a Task moves the request onto `tasks` (the pool its
// command names), runs the body there and answers from that thread.
bool dispatch_command(std::span<const CommandSpec> table, TaskRuntime& tasks, CommandRequest& request);

// The same for a table without tasks (its commands run in place).
bool dispatch_command(std::span<const CommandSpec> table, CommandRequest& request);

}  // namespace tavrin::bridge

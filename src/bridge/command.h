#pragma once
// A command as the dispatcher runs it: its name, how it runs, its arguments in order, its body.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/args.h"
#include "bridge/reply.h"

namespace tavrin::bridge {

enum class RunKind {
  Call,  // the owner's body, run in place on the event-loop thread
  Task,  // the owner's body, run on the task runtime; the answer comes from there
};

// Where a task's body runs: on a worker, or on the blocking pool for work that waits long
// (a dialog, an external process) so that it never holds a worker.
enum class TaskPool { Workers, Blocking };

// Reads the checked arguments, does the work and answers. A task's body runs on a runtime
// thread: it must touch nothing of the GUI thread directly.
using Body = std::function<Reply(const Args&)>;

struct CommandSpec {
  std::string name;
  RunKind kind = RunKind::Call;
  std::vector<ArgSpec> args;  // checked in this order; the first bad one is reported
  Body body;
  TaskPool pool = TaskPool::Workers;  // tasks only
};

// The command of this name in `table` (byte-wise exact), or nullptr.
const CommandSpec* find_command(std::span<const CommandSpec> table, std::string_view name);

}  // namespace tavrin::bridge

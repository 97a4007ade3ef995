#pragma once
// A command as the dispatcher runs it: its name, how it runs, its arguments in order, its body
// and the windows that may call it.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/args.h"
#include "bridge/reply.h"
#include "bridge/responder.h"

namespace tavrin::bridge {

enum class RunKind {
  Call,  // the owner's body, run in place on the event-loop thread
  Task,  // the owner's body, run on the task runtime; the answer comes from there
  Later,  // the owner's later body, run in place; it answers through the responder when its work ends
};

// Where a task's body runs: on a worker, or on the blocking pool for work that waits long
// (a dialog, an external process) so that it never holds a worker.
enum class TaskPool { Workers, Blocking };

// Reads the checked arguments, does the work and answers. A task's body runs on a runtime
// thread: it must touch nothing of the GUI thread directly.
using Body = std::function<Reply(const Args&)>;
// Starts the work and keeps the responder to answer once it has ended. The arguments are only
// valid during the call.
using LaterBody = std::function<void(const Args&, Responder)>;

struct CommandSpec {
  std::string name;
  RunKind kind = RunKind::Call;
  std::vector<ArgSpec> args;  // checked in this order; the first bad one is reported
  Body body;
  TaskPool pool = TaskPool::Workers;  // tasks only
  LaterBody later{};  // in place of `body` for RunKind::Later
  // The labels of the windows that may call it; empty: every window.
  std::vector<std::string> windows{};
};

// The command of this name in `table` (byte-wise exact), or nullptr.
const CommandSpec* find_command(std::span<const CommandSpec> table, std::string_view name);

// The refusal of a command that the calling window is not granted.
std::string not_granted(std::string_view name, std::string_view window);

}  // namespace tavrin::bridge

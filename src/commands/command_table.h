#pragma once
// The program's 55 commands: name, how they run, their arguments in order, their body.
#include <span>
#include <string_view>

#include "commands/arg_readers.h"
#include "shell/command_request.h"

namespace tavrin::app {
struct AppContext;
}

namespace tavrin::commands {

enum class RunKind {
  Inline,  // the dispatcher runs the body in place
  Call,    // the owner's function runs on the event-loop thread
  Task,    // the owner's function starts a task on the runtime and returns
};

using Handler = void (*)(app::AppContext&, shell::CommandRequest&&);

struct CommandSpec {
  std::string_view name;
  RunKind kind;
  std::span<const ArgSpec> args;
  Handler handler;
};

std::span<const CommandSpec> command_table();

// The entry of a command name (byte-wise exact), or nullptr.
const CommandSpec* find_command(std::string_view name);

// The failure of a command whose feature is not built yet.
void not_available(app::AppContext& app, shell::CommandRequest&& request);

}  // namespace tavrin::commands

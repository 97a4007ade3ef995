/*
 * Carries a request from name lookup through the argument check to its handler.
 */
#include "commands/dispatcher.h"

#include "commands/command_table.h"

namespace tavrin::commands {

bool dispatch_command(app::AppContext& app, shell::CommandRequest& request) {
  const CommandSpec* command = find_command(request.name);
  if (!command) return false;
  shell::CommandRequest taken = std::move(request);
  if (auto rejection = check_args(command->name, command->args, taken.args)) {
    taken.responder.reject(std::move(*rejection));
    return true;
  }
  // Called the same way for each RunKind; a Task handler itself starts its task and returns.
  command->handler(app, std::move(taken));
  return true;
}

}  // namespace tavrin::commands

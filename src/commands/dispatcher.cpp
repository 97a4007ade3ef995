#include "commands/dispatcher.h"

#include "commands/command_table.h"

namespace tavrin::commands {

bool dispatch_command(app::AppContext& app, shell::CommandRequest& request) {
  const CommandSpec* spec = find_command(request.name);
  if (!spec) return false;
  shell::CommandRequest taken = std::move(request);
  if (auto rejection = check_args(spec->name, spec->args, taken.args)) {
    taken.responder.reject(std::move(*rejection));
    return true;
  }
  spec->handler(app, std::move(taken));
  return true;
}

}  // namespace tavrin::commands

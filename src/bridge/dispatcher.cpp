#include "bridge/dispatcher.h"

namespace tavrin::bridge {

const CommandSpec* find_command(std::span<const CommandSpec> table, std::string_view name) {
  for (const auto& command : table) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

bool dispatch_command(std::span<const CommandSpec> table, TaskRuntime& tasks, CommandRequest& request) {
  const CommandSpec* command = find_command(table, request.name);
  if (!command) return false;
  CommandRequest taken = std::move(request);
  if (auto rejection = check_args(command->name, command->args, taken.args)) {
    taken.responder.answer(base::Failure{std::move(*rejection)});
    return true;
  }
  if (command->kind != RunKind::Task) {
    taken.responder.answer(command->body(Args(taken.name, taken.args)));
    return true;
  }
  auto run = [body = command->body, request = std::move(taken)]() mutable {
    request.responder.answer(body(Args(request.name, request.args)));
  };
  if (command->pool == TaskPool::Blocking) {
    tasks.spawn_blocking(std::move(run));
  } else {
    tasks.spawn(std::move(run));
  }
  return true;
}

}  // namespace tavrin::bridge

/*
 * Looks up a request's command, refuses it for a window without the grant or for bad arguments,
 * and otherwise runs its body in place or on the task runtime. Both public overloads share one
 * dispatch function; the one without a runtime passes null, so its table must hold no Task
 * command.
 */
#include "bridge/dispatcher.h"

#include <algorithm>
#include <cassert>

namespace tavrin::bridge {

const CommandSpec* find_command(std::span<const CommandSpec> table, std::string_view name) {
  for (const auto& command : table) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string not_granted(std::string_view name, std::string_view window) {
  return std::string(name) + " not allowed: the operation is not granted to window " + std::string(window);
}

namespace {

bool dispatch(std::span<const CommandSpec> table, TaskRuntime* tasks, CommandRequest& request) {
  const CommandSpec* command = find_command(table, request.name);
  if (!command) return false;
  // Moved after the lookup, so that an unknown name leaves the caller's request intact for another
  // table.
  CommandRequest taken = std::move(request);
  if (!command->windows.empty() &&
      std::find(command->windows.begin(), command->windows.end(), taken.window) == command->windows.end()) {
    taken.responder.answer(base::Failure{not_granted(taken.name, taken.window)});
    return true;
  }
  if (auto checked = check_args(command->name, command->args, taken.args); base::failed(checked)) {
    taken.responder.answer(std::get<base::Failure>(std::move(checked)));
    return true;
  }
  if (command->kind == RunKind::Task) {
    assert(tasks && "a task in a table dispatched without a task runtime");
    // The closure owns the request and a copy of the body, as it outlives this call. Args is built
    // inside it because it merely refers to the request's name, values and window.
    auto run = [body = command->body, request = std::move(taken)]() mutable {
      request.responder.answer(body(Args(request.name, request.args, request.window)));
    };
    if (command->pool == TaskPool::Blocking) {
      tasks->spawn_blocking(std::move(run));
    } else {
      tasks->spawn(std::move(run));
    }
    return true;
  }
  const Args args(taken.name, taken.args, taken.window);
  if (command->kind == RunKind::Later) {
    // Just the responder is moved out; args still refers to the other fields of taken, which live
    // until this function returns.
    command->later(args, std::move(taken.responder));
  } else {
    taken.responder.answer(command->body(args));
  }
  return true;
}

}  // namespace

bool dispatch_command(std::span<const CommandSpec> table, TaskRuntime& tasks, CommandRequest& request) {
  return dispatch(table, &tasks, request);
}

bool dispatch_command(std::span<const CommandSpec> table, CommandRequest& request) {
  return dispatch(table, nullptr, request);
}

}  // namespace tavrin::bridge

#pragma once
// Running commands in tests: a request whose one answer is caught, dispatched through a table.
#include <chrono>
#include <future>
#include <memory>
#include <span>
#include <string>

#include "bridge/dispatcher.h"

namespace tavrin::testing {

struct Answer {
  bool answered = false;
  bool ok = false;
  std::string payload;  // the result's JSON text, or the error text
};

// A request from the window `window` whose answer lands in `answer` (on whichever thread
// answers).
inline bridge::CommandRequest request_to(std::string name, nlohmann::json args, Answer& answer,
                                         std::string window = "main") {
  return {std::move(window), std::move(name), std::move(args),
          bridge::Responder([&answer](bool ok, std::string payload) { answer = {true, ok, std::move(payload)}; })};
}

// Dispatches the command and waits for its one answer (tasks included); "(no answer)" after 30 s,
// "(not a command)" when the table has no such name.
inline Answer run_command(std::span<const bridge::CommandSpec> table, bridge::TaskRuntime& tasks, std::string name,
                          nlohmann::json args) {
  auto promise = std::make_shared<std::promise<Answer>>();
  auto answered = promise->get_future();
  bridge::CommandRequest request{"main", std::move(name), std::move(args),
                                 bridge::Responder([promise](bool ok, std::string payload) {
                                   promise->set_value({true, ok, std::move(payload)});
                                 })};
  if (!bridge::dispatch_command(table, tasks, request)) return {false, false, "(not a command)"};
  if (answered.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return {false, false, "(no answer)"};
  return answered.get();
}

}  // namespace tavrin::testing

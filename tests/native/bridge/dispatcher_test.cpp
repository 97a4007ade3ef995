#include "bridge/dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/commands.h"

namespace tavrin::bridge {
namespace {

using nlohmann::json;
using tavrin::testing::Answer;
using tavrin::testing::request_to;
using tavrin::testing::run_command;

// A table whose bodies note the thread they ran on and answer the `n` they were given.
struct Probe {
  std::atomic<int> runs{0};
  std::thread::id ran_on;
  std::vector<CommandSpec> table;

  Probe() {
    for (const auto& [name, kind, pool] : {std::tuple{"call", RunKind::Call, TaskPool::Workers},
                                           std::tuple{"task", RunKind::Task, TaskPool::Workers},
                                           std::tuple{"blocking", RunKind::Task, TaskPool::Blocking}}) {
      table.push_back({name, kind, {{"n", ArgType::I32}, {"s", ArgType::Text}},
                       [this](const Args& args) -> Reply {
                         ran_on = std::this_thread::get_id();
                         ++runs;
                         if (args.i32("n") < 0) return base::Failure{"negative " + std::string(args.command())};
                         return Json{{"n", args.i32("n")}, {"s", args.text("s")}};
                       },
                       pool});
    }
  }
};

TEST(Dispatcher, CallsRunInPlaceAndAnswerBeforeReturning) {
  Probe probe;
  TaskRuntime tasks;
  Answer answer;
  auto request = request_to("call", {{"s", "x"}, {"n", 2}}, answer);
  ASSERT_TRUE(dispatch_command(probe.table, tasks, request));
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.payload, R"({"n":2,"s":"x"})");
  EXPECT_EQ(probe.ran_on, std::this_thread::get_id());
}

TEST(Dispatcher, TasksRunOnTheRuntimeAndAnswerFromThere) {
  Probe probe;
  TaskRuntime tasks;
  for (const char* name : {"task", "blocking"}) {
    const Answer answer = run_command(probe.table, tasks, name, {{"n", 3}, {"s", "y"}});
    EXPECT_TRUE(answer.ok) << name;
    EXPECT_EQ(answer.payload, R"({"n":3,"s":"y"})") << name;
    EXPECT_NE(probe.ran_on, std::this_thread::get_id()) << name;
  }
  const Answer failed = run_command(probe.table, tasks, "task", {{"n", -1}, {"s", ""}});
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.payload, "negative task");
}

TEST(Dispatcher, ArgumentsAreCheckedInTableOrderBeforeAnythingRuns) {
  Probe probe;
  TaskRuntime tasks;
  for (const char* name : {"call", "task"}) {
    Answer answer;
    // Both keys are bad: the first in the table's order is reported, at once, on this thread.
    auto request = request_to(name, {{"s", 1}, {"n", "one"}}, answer);
    ASSERT_TRUE(dispatch_command(probe.table, tasks, request));
    EXPECT_TRUE(answer.answered) << name;
    EXPECT_EQ(answer.payload, "invalid args `n` for command `" + std::string(name) +
                                  "`: invalid type: string \"one\", expected i32");
  }
  EXPECT_EQ(probe.runs, 0);
}

TEST(Dispatcher, AnUnknownNameLeavesTheRequestToTheCaller) {
  Probe probe;
  TaskRuntime tasks;
  Answer answer;
  auto request = request_to("Call", {{"n", 1}, {"s", ""}}, answer);
  EXPECT_FALSE(dispatch_command(probe.table, tasks, request));
  EXPECT_FALSE(answer.answered);
  EXPECT_FALSE(request.responder.answered());
  request.responder.answer(base::Failure{"Command Call not found"});
  EXPECT_EQ(answer.payload, "Command Call not found");
}

}  // namespace
}  // namespace tavrin::bridge

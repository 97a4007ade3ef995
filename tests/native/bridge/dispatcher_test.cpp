/*
 * Sends requests through `dispatch_command` against small command tables and checks who answers,
 * on which thread and in what order the checks happen. A request carries a responder tied to an
 * `Answer`, which records whether a reply came, whether it was a success and its payload. Dispatch
 * returns true once it has found the command, even if the reply is still to come, and false leaves
 * the request for the caller to answer. The window grant is checked before the arguments, and the
 * arguments before the body runs.
 */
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
  // Atomic because the bodies may run on runtime threads while the test thread reads the count.
  std::atomic<int> runs{0};
  // A plain field: the body writes it before it returns its reply, and the tests read it only once
  // they hold the answer.
  std::thread::id ran_on;
  std::vector<CommandSpec> table;

  // The bodies capture `this`, so a Probe has to stay at its address while its table is in use.
  // Tests declare it before the TaskRuntime, which is therefore destroyed first, while the table
  // and counters still exist.
  Probe() {
    for (const auto& [name, kind, pool] : {std::tuple{"call", RunKind::Call, TaskPool::Workers},
                                           std::tuple{"task", RunKind::Task, TaskPool::Workers},
                                           std::tuple{"blocking", RunKind::Task, TaskPool::Blocking}}) {
      table.push_back({name, kind, {{"n", ArgType::I32}, {"s", ArgType::Text}},
                       [this](const Args& args) -> Reply {
                         ran_on = std::this_thread::get_id();
                         ++runs;
                         // A negative number passes the i32 check, so this refusal comes from the
                         // body itself. With n = -1, the command "task" answers "negative task".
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
  // Nothing waits between the dispatch and this check, so a Call handed to another thread could
  // fail here.
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.payload, R"({"n":2,"s":"x"})");
  EXPECT_EQ(probe.ran_on, std::this_thread::get_id());
}

TEST(Dispatcher, TasksRunOnTheRuntimeAndAnswerFromThere) {
  Probe probe;
  TaskRuntime tasks;
  // One name for each pool; both must leave the calling thread.
  for (const char* name : {"task", "blocking"}) {
    const Answer answer = run_command(probe.table, tasks, name, {{"n", 3}, {"s", "y"}});
    EXPECT_TRUE(answer.ok) << name;
    EXPECT_EQ(answer.payload, R"({"n":3,"s":"y"})") << name;
    EXPECT_NE(probe.ran_on, std::this_thread::get_id()) << name;
  }
  // A failure returned by a body on the runtime reaches the caller as a refused answer with the
  // body's own text.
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
    // True even though the arguments are refused: the command was found and the request has been
    // answered. For "task" too, the refusal is there when dispatch returns, with no wait for the
    // runtime.
    ASSERT_TRUE(dispatch_command(probe.table, tasks, request));
    EXPECT_TRUE(answer.answered) << name;
    EXPECT_EQ(answer.payload, "invalid args `n` for command `" + std::string(name) +
                                  "`: invalid type: string \"one\", expected i32");
  }
  // Neither refused request reached its body.
  EXPECT_EQ(probe.runs, 0);
}

TEST(Dispatcher, RefusesAWindowTheCommandIsNotGrantedToBeforeCheckingItsArguments) {
  int runs = 0;
  // The last list names the windows a command is granted to. "anyone" leaves it out and so runs
  // for a window with an arbitrary name, while "some" runs only for "main" and "ring".
  std::vector<CommandSpec> table{
      {"anyone", RunKind::Call, {}, [&runs](const Args& args) -> Reply { ++runs; return std::string(args.window()); }},
      {"some", RunKind::Call, {{"n", ArgType::I32}}, [&runs](const Args& args) -> Reply { ++runs; return std::string(args.window()); },
       TaskPool::Workers, {}, {"main", "ring"}},
  };
  // The last two rows show the order of the checks. The same bad `n` gives a grant refusal from
  // "quick" but an argument error from "main", so a window without the grant learns nothing about
  // its arguments.
  const struct {
    const char* name;
    const char* window;
    json args;
    bool ok;
    std::string payload;
  } cases[] = {
      {"anyone", "ball", json::object(), true, R"("ball")"},
      {"anyone", "elsewhere", json::object(), true, R"("elsewhere")"},
      {"some", "ring", {{"n", 1}}, true, R"("ring")"},
      {"some", "ball", {{"n", 1}}, false, "some not allowed: the operation is not granted to window ball"},
      {"some", "quick", {{"n", "bad"}}, false, "some not allowed: the operation is not granted to window quick"},
      {"some", "main", {{"n", "bad"}}, false, "invalid args `n` for command `some`: invalid type: string \"bad\", expected i32"},
  };
  for (const auto& c : cases) {
    Answer answer;
    auto request = request_to(c.name, c.args, answer, c.window);
    // This table holds only Call commands, and the overload without a runtime is enough for them.
    ASSERT_TRUE(dispatch_command(table, request)) << c.name;
    EXPECT_TRUE(answer.answered) << c.name << " " << c.window;
    EXPECT_EQ(answer.ok, c.ok) << c.name << " " << c.window;
    EXPECT_EQ(answer.payload, c.payload) << c.name << " " << c.window;
  }
  // Three of the six rows are accepted: both for "anyone", and "some" from "ring".
  EXPECT_EQ(runs, 3);
}

TEST(Dispatcher, ALaterCommandAnswersWhenItsBodyUsesTheResponder) {
  Responder kept;
  std::string seen;
  // A Later command leaves the usual reply body empty and supplies one that also takes the
  // responder.
  std::vector<CommandSpec> table{{"later", RunKind::Later, {{"s", ArgType::Text}}, {}, TaskPool::Workers,
                                  [&](const Args& args, Responder responder) {
                                    seen = args.text("s");
                                    // The responder has to be moved out to outlive the body,
                                    // because the reply is sent after the dispatch has returned.
                                    kept = std::move(responder);
                                  }}};
  Answer answer;
  auto request = request_to("later", {{"s", "x"}}, answer);
  ASSERT_TRUE(dispatch_command(table, request));
  EXPECT_EQ(seen, "x");
  // Dispatch has already returned true here, so true doesn't mean that the request is answered.
  EXPECT_FALSE(answer.answered);
  kept.answer(Json("done"));
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.payload, R"("done")");

  // Its arguments are checked like any other's.
  Answer refused;
  auto bad = request_to("later", json::object(), refused);
  ASSERT_TRUE(dispatch_command(table, bad));
  EXPECT_EQ(refused.payload, "command later missing required key s");
}

TEST(Dispatcher, AnUnknownNameLeavesTheRequestToTheCaller) {
  Probe probe;
  TaskRuntime tasks;
  Answer answer;
  // Names are matched with case, so "Call" doesn't find "call".
  auto request = request_to("Call", {{"n", 1}, {"s", ""}}, answer);
  EXPECT_FALSE(dispatch_command(probe.table, tasks, request));
  EXPECT_FALSE(answer.answered);
  // The responder must still be unused, since the caller sends its own refusal through it next.
  EXPECT_FALSE(request.responder.answered());
  request.responder.answer(base::Failure{"Command Call not found"});
  EXPECT_EQ(answer.payload, "Command Call not found");
}

}  // namespace
}  // namespace tavrin::bridge

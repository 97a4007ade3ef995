#include "engine/engine_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <future>
#include <limits>

#include "base/base64.h"
#include "base/language.h"
#include "bridge/dispatcher.h"
#include "bridge/task_runtime.h"
#include "hotkeys/hotkey_config.h"
#include "support/commands.h"
#include "support/fake_global_shortcuts.h"
#include "support/recording_sink.h"
#include "support/standin_engine.h"

namespace tavrin::engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;
using testing::Answer;

// Gives text the form of a successful answer, a JSON string; failures arrive as bare text.
std::string quoted(const std::string& text) { return json(text).dump(); }

// The members are declared in order of dependence: the list of runs refers to the reaper, the host
// to the list, the shortcuts and the sink, and the table to the host. Destruction goes the other
// way, so the task runtime goes first while everything its tasks use still exists.
class EngineCommandsTest : public ::testing::Test {
 protected:
  void TearDown() override { base::set_ui_english(false); }

  Answer run(const char* name, json args = json::object()) {
    return testing::run_command(table, tasks, name, std::move(args));
  }
  // Dispatches without waiting; the future holds the one answer.
  std::future<Answer> start(const char* name, json args) {
    // Shared with the responder, since the answer may come after this function has returned. A
    // second answer would throw, because a promise can be fulfilled just once.
    auto promise = std::make_shared<std::promise<Answer>>();
    auto answer = promise->get_future();
    bridge::CommandRequest request{"main", name, std::move(args),
                                   bridge::Responder([promise](bool ok, std::string payload) {
                                     promise->set_value({true, ok, std::move(payload)});
                                   })};
    // True means the command was found; its result comes through the future.
    EXPECT_TRUE(bridge::dispatch_command(table, tasks, request));
    return answer;
  }
  Answer engine(std::vector<std::string> args, std::uint64_t timeout_ms = 10000) {
    return run("vorl_run", {{"args", args}, {"timeoutMs", timeout_ms}});
  }

  testing::StandinEngine standin;
  base::ChildReaper children;
  RunningEngines running{children};
  testing::FakeGlobalShortcuts shortcuts;
  testing::RecordingSink sink;
  Host host{running, shortcuts, sink};
  std::vector<bridge::CommandSpec> table = commands(host);
  bridge::TaskRuntime tasks;
};

// The arguments go to the process as separate strings, with no shell between. The blank, the empty
// argument and the star survive, and $(touch x) is printed instead of creating the file x.
TEST_F(EngineCommandsTest, ArgumentsReachTheEngineOneByOneUnchanged) {
  const Answer a = engine({"echo", "a b", "", "中文", "$(touch x); echo *", "--text"});
  EXPECT_TRUE(a.ok) << a.payload;
  EXPECT_EQ(a.payload, quoted("[echo]\n[a b]\n[]\n[中文]\n[$(touch x); echo *]\n[--text]"));
  EXPECT_FALSE(fs::exists(standin.dir.path / "x"));
  EXPECT_EQ(running.size(), 0u);
}

// Printed text makes the run a success even with exit code 7. Without usable output the run fails,
// with the text of the error stream as its message, or a fixed sentence if that is empty too.
TEST_F(EngineCommandsTest, EachOutputRule) {
  const std::string invalid_err = "\xc0\xaf";
  const struct {
    std::vector<std::string> args;
    bool ok;
    std::string payload;
  } cases[] = {
      {{"stderr", "only on the error stream"}, false, "only on the error stream"},
      {{"fail", "printed before exit code 7"}, true, quoted("printed before exit code 7")},
      {{"invalid"}, false, "引擎没有输出"},
      {{"invalid", "why it failed"}, false, "why it failed"},
      {{"blank"}, false, "引擎没有输出"},
  };
  for (const auto& c : cases) {
    const Answer a = engine(c.args);
    EXPECT_EQ(a.ok, c.ok) << c.args[0];
    EXPECT_EQ(a.payload, c.payload) << c.args[0];
  }
  base::set_ui_english(true);
  EXPECT_EQ(engine({"blank"}).payload, "The engine returned nothing");
}

// 1 << 20 is 1048576 bytes, far more than a pipe holds by default on Linux. The output must be
// read while the engine runs, or the engine would block on writing.
TEST_F(EngineCommandsTest, AMebibyteOfOutputArrivesWhole) {
  const Answer a = engine({"big"});
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.payload, quoted(std::string(1 << 20, 'x')));
}

// A null text counts as absent, but an empty one is still passed on, as --text followed by an
// empty argument.
TEST_F(EngineCommandsTest, HudPassesTheTextOnlyWhenGiven) {
  const struct {
    json args;
    std::string payload;
  } cases[] = {
      {{{"action", "show"}}, "[hud]\n[--action]\n[show]"},
      {{{"action", "show"}, {"text", nullptr}}, "[hud]\n[--action]\n[show]"},
      {{{"action", "show"}, {"text", ""}}, "[hud]\n[--action]\n[show]\n[--text]\n[]"},
      {{{"action", "status"}, {"text", "正在点击 OK"}}, "[hud]\n[--action]\n[status]\n[--text]\n[正在点击 OK]"},
  };
  for (const auto& c : cases) {
    const Answer a = run("vorl_hud", c.args);
    EXPECT_TRUE(a.ok) << a.payload;
    EXPECT_EQ(a.payload, quoted(c.payload)) << c.args.dump();
  }
}

// A time-out of 0 is raised to one second for the waiting, while the message repeats the 0 that
// was asked for.
TEST_F(EngineCommandsTest, ADeadlineUnderASecondStillGivesASecondAndKillsTheGroup) {
  const std::string pids = standin.pidfile("sleep.pid");
  const Clock::time_point begun = Clock::now();
  auto answer = start("vorl_run", {{"args", {"sleep", "20", pids}}, {"timeoutMs", 0}});
  const std::vector<pid_t> started = testing::wait_for_pids(pids);
  // The first id is the engine's, the second that of the sleep it started.
  ASSERT_EQ(started.size(), 2u);
  const Answer a = answer.get();
  EXPECT_GE(Clock::now() - begun, std::chrono::milliseconds(1000));
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.payload, "引擎超时（0ms）");
  // The engine's own child went with it: nothing holds the pipes or lives on.
  EXPECT_TRUE(testing::ends(started[1], "sleep"));
  EXPECT_TRUE(testing::ends(started[0], "vorl.exe"));

  base::set_ui_english(true);
  // 999 lies just under the one-second minimum and is likewise reported as given.
  EXPECT_EQ(engine({"sleep", "20"}, 999).payload, "Engine timed out (999ms)");
}

// Adding 2^64 - 1 milliseconds to the current time would overflow and could put the deadline in
// the past. The message for no output shows that the sleep ended by itself and no time-out struck.
TEST_F(EngineCommandsTest, TheLargestTimeOutDoesNotWrapIntoThePast) {
  const Answer a = engine({"sleep", "1"}, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(a.payload, "引擎没有输出");
}

// The abort answers whether there was a run to stop. A run counts once: the second abort says
// false straight away, even if the first run has not answered yet.
TEST_F(EngineCommandsTest, AbortStopsTheRunOnceThenAnswersFalse) {
  EXPECT_EQ(run("vorl_abort").payload, "false");
  const std::string pids = standin.pidfile("run.pid");
  auto answer = start("vorl_run", {{"args", {"sleep", "20", pids}}, {"timeoutMs", 60000}});
  const std::vector<pid_t> started = testing::wait_for_pids(pids);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(run("vorl_abort").payload, "true");
  EXPECT_EQ(run("vorl_abort").payload, "false");
  // The engine would sleep for 20 seconds, so an answer within 10 proves that it was cut short.
  // The bound also keeps a failed abort from blocking the test.
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(answer.get().payload, "引擎没有输出");
  EXPECT_TRUE(testing::ends(started[1], "sleep"));
  EXPECT_EQ(running.size(), 0u);
  EXPECT_EQ(run("vorl_abort").payload, "false");
}

// Runs are independent, and one abort has to end all that are still going, not just the latest.
TEST_F(EngineCommandsTest, AbortReachesEveryOverlappingRun) {
  auto tool = start("vorl_run", {{"args", {"sleep", "20", standin.pidfile("tool.pid")}}, {"timeoutMs", 60000}});
  auto hud = start("vorl_hud", {{"action", "sleep"}, {"text", "x"}});  // an echo: ends by itself
  auto second = start("vorl_run", {{"args", {"sleep", "20", standin.pidfile("second.pid")}}, {"timeoutMs", 60000}});
  const std::vector<pid_t> a = testing::wait_for_pids(standin.pidfile("tool.pid"));
  const std::vector<pid_t> b = testing::wait_for_pids(standin.pidfile("second.pid"));
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  // Waits for the short run to finish before the abort, so its success cannot be disturbed by it.
  EXPECT_TRUE(hud.get().ok);
  EXPECT_EQ(run("vorl_abort").payload, "true");
  for (auto* run : {&tool, &second}) {
    ASSERT_EQ(run->wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(run->get().payload, "引擎没有输出");
  }
  EXPECT_TRUE(testing::ends(a[1], "sleep"));
  EXPECT_TRUE(testing::ends(b[1], "sleep"));
  EXPECT_EQ(run("vorl_abort").payload, "false");
}

// Whether `pid` is gone altogether: ended and reaped, no zombie left.
bool reaped(pid_t pid) { return !fs::exists("/proc/" + std::to_string(pid)); }

// Processes that left the engine's process group are ended with it: one that still hangs below
// the engine (setsid) and one whose parent ended at once, which the program adopted (setsid -f).
// Each way a run is ended reaches them: an abort, the deadline and too much output.
TEST_F(EngineCommandsTest, EndingARunEndsWhatItStartedOutsideItsGroup) {
  // Makes this process inherit orphaned descendants. Without it, a process whose parent has ended
  // would go to another ancestor and could not be reaped here.
  ASSERT_EQ(base::error_of(base::ChildReaper::become_subreaper()), std::nullopt);
  const struct {
    const char* verb;
    std::uint64_t timeout_ms;
    bool abort;
    std::string answer;
  } cases[] = {
      {"setsid", 60000, true, "引擎没有输出"},
      {"daemon", 60000, true, "引擎没有输出"},
      {"daemon", 0, false, "引擎超时（0ms）"},
      {"flood", 60000, false, "引擎输出超过 64 MiB，已经停止"},
  };
  for (const auto& c : cases) {
    // The name joins the verb and the time-out, as in daemon60000.pid and daemon0.pid, so the
    // second daemon case cannot pick up ids from the first.
    const std::string pids = standin.pidfile(std::string(c.verb) + std::to_string(c.timeout_ms) + ".pid");
    auto answer = start("vorl_run", {{"args", {c.verb, pids}}, {"timeoutMs", c.timeout_ms}});
    const std::vector<pid_t> started = testing::wait_for_pids(pids);
    ASSERT_EQ(started.size(), 2u) << c.verb;
    // The cases without an abort end by themselves: a time-out of 0 after its one-second minimum,
    // the flood at the output limit.
    if (c.abort) {
      EXPECT_EQ(run("vorl_abort").payload, "true") << c.verb;
    }
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready) << c.verb;
    const Answer a = answer.get();
    EXPECT_FALSE(a.ok) << c.verb;
    EXPECT_EQ(a.payload, c.answer) << c.verb;
    // Ended, and reaped by the time the run answers: no zombie is left to the program.
    const bool left_running = testing::running_as(started[1], "sleep");
    EXPECT_FALSE(left_running) << c.verb;
    // Cleans up after a failed check, so the sleep does not outlive the test.
    if (left_running) testing::end_leftover(started[1], "sleep");
    EXPECT_TRUE(reaped(started[1])) << c.verb;
    EXPECT_TRUE(reaped(started[0])) << c.verb;
  }
  base::set_ui_english(true);
  EXPECT_EQ(engine({"flood"}).payload, "The engine printed more than 64 MiB — stopped");
  EXPECT_EQ(running.size(), 0u);
}

// The engine exits at once, but its child inherits the pipes, so end of file does not come. The
// run waits a little for the readers and then answers with what was printed before.
TEST_F(EngineCommandsTest, AChildHoldingTheOutputDelaysTheAnswerOnlyBriefly) {
  const std::string pid_file = standin.pidfile("grandchild.pid");
  const Clock::time_point begun = Clock::now();
  const Answer a = engine({"grandchild", pid_file}, 60000);
  // Measured before the pid file is read, so that wait does not count.
  const auto took = Clock::now() - begun;
  const std::vector<pid_t> left = testing::wait_for_pids(pid_file);
  ASSERT_EQ(left.size(), 1u);
  // The child sleeps 30 s with the pipes open; the answer came after the readers' grace.
  EXPECT_TRUE(testing::running_as(left[0], "sleep"));
  testing::end_leftover(left[0], "sleep");
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.payload, quoted("left a child"));
  // At least the two seconds of grace, yet well below the 30 seconds that waiting for the child
  // would take.
  EXPECT_GE(took, std::chrono::milliseconds(2000));
  EXPECT_LT(took, std::chrono::seconds(20));
}

// Shutting down differs from an abort: the run gives up waiting and leaves the list, but neither
// the engine nor its child is killed.
TEST_F(EngineCommandsTest, AtExitARunStopsWaitingAndLeavesItsEngineRunning) {
  std::atomic<bool> stopping{false};
  // The host now points to a local variable, so the run must have answered before this test
  // returns.
  host.stopping = &stopping;
  const std::string pids = standin.pidfile("left.pid");
  auto answer = start("vorl_run", {{"args", {"sleep", "20", pids}}, {"timeoutMs", 60000}});
  const std::vector<pid_t> started = testing::wait_for_pids(pids);
  ASSERT_EQ(started.size(), 2u);
  stopping = true;
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_FALSE(answer.get().ok);
  // The run is off the list, so a later abort finds nothing and cannot reach the engine that was
  // left behind.
  EXPECT_EQ(running.size(), 0u);
  EXPECT_EQ(run("vorl_abort").payload, "false");
  EXPECT_TRUE(testing::running_as(started[0], "vorl.exe"));
  EXPECT_TRUE(testing::running_as(started[1], "sleep"));
  // Both processes are meant to survive the run, so the test has to end them. The engine is then
  // waited for as well, or it would stay behind as a zombie.
  testing::end_leftover(started[1], "sleep");
  testing::end_leftover(started[0], "vorl.exe");
  ::waitpid(started[0], nullptr, 0);
}

// Availability depends on the file being there, not on its permission to run. The missing execute
// bit shows up at the start, as the system's error text behind the translated prefix.
TEST_F(EngineCommandsTest, ANonExecutableEngineIsFoundButCannotStart) {
  fs::permissions(standin.exe, fs::perms(0644));
  EXPECT_EQ(run("vorl_available").payload, "true");
  const Answer a = engine({"echo"});
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.payload, "无法启动引擎：Permission denied");
  EXPECT_EQ(running.size(), 0u);
}

// A process receives its arguments as NUL-terminated strings, so this one would arrive as just
// "a". The start is refused instead of passing on a shortened argument.
TEST_F(EngineCommandsTest, AnArgumentHoldingNulStartsNothing) {
  // Joined from parts, because a string built from the literal "a\0b" would end at the NUL.
  const std::string cut = std::string("a") + '\0' + "b";
  EXPECT_EQ(engine({"echo", cut}).payload, "无法启动引擎：Invalid argument");
  EXPECT_EQ(run("vorl_hud", {{"action", "show"}, {"text", cut}}).payload, "无法启动引擎：Invalid argument");
  EXPECT_EQ(running.size(), 0u);
}

// A missing engine gets its own message, distinct from one that is there but cannot start, and
// both commands that start it give the same one.
TEST_F(EngineCommandsTest, WithoutAnEngineNothingStarts) {
  fs::remove(standin.exe);
  fs::create_directory(standin.exe);  // a folder of that name is passed over
  EXPECT_EQ(run("vorl_available").payload, "false");
  base::set_ui_english(true);
  EXPECT_EQ(engine({"echo"}).payload, "Computer control engine (vorl.exe) not found");
  EXPECT_EQ(run("vorl_hud", {{"action", "show"}}).payload, "Computer control engine (vorl.exe) not found");
}

// An rfind from position 0 that returns 0 means the payload begins with this text; the remainder
// of the message is not compared here.
TEST_F(EngineCommandsTest, ArgumentsOfTheWrongTypeAreRejectedBeforeAnythingRuns) {
  EXPECT_EQ(run("vorl_run", {{"args", {"echo"}}, {"timeoutMs", -1}}).payload.rfind("invalid args `timeoutMs`", 0), 0u);
  EXPECT_EQ(run("vorl_run", {{"args", {"echo"}}}).payload, "command vorl_run missing required key timeoutMs");
  EXPECT_EQ(run("vorl_hud", {{"action", 1}}).payload.rfind("invalid args `action`", 0), 0u);
}

// The shortcut is written down in two places, one for registering it and one for keeping the
// user's hotkeys off it. If they drifted apart, a user could assign the emergency key to something
// else.
TEST(EmergencyStop, RegistersTheShortcutTheHotkeysKeepFree) {
  EXPECT_EQ(std::string_view(kEmergencyStop), hotkeys::kEmergencyStopShortcut);
  EXPECT_TRUE(hotkeys::is_emergency_stop_shortcut(kEmergencyStop));
}

// Gives these tests a suite name of their own on the same fixture.
class EmergencyStopTest : public EngineCommandsTest {};

TEST_F(EmergencyStopTest, RegisteredAtStartWithItsConsoleLine) {
  ::testing::internal::CaptureStderr();
  register_emergency_stop(host);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[岚舟] AI 急停热键已注册: Ctrl+Shift+X\n");
  EXPECT_EQ(shortcuts.registered(), std::vector<std::string>{"Ctrl+Shift+X"});
}

// A shortcut held by another program must not stop the start. The reason after the prefix is left
// open, but the line has to be complete with its newline.
TEST_F(EmergencyStopTest, ATakenShortcutOnlyWritesTheFailureLine) {
  shortcuts.take_by_other_program("Ctrl+Shift+X");
  ::testing::internal::CaptureStderr();
  register_emergency_stop(host);
  const std::string line = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(line.rfind("[岚舟] AI 急停热键注册失败: ", 0), 0u) << line;
  EXPECT_EQ(line.back(), '\n');
  EXPECT_TRUE(shortcuts.registered().empty());
}

// The event goes out on each press, whether or not a run was stopped, so pages can halt their own
// work too.
TEST_F(EmergencyStopTest, APressStopsEveryRunAndTellsThePagesAReleaseDoesNothing) {
  ::testing::internal::CaptureStderr();
  register_emergency_stop(host);
  ::testing::internal::GetCapturedStderr();
  // With nothing running the pages are told all the same.
  ASSERT_TRUE(shortcuts.press("Ctrl+Shift+X"));
  ASSERT_TRUE(shortcuts.release("Ctrl+Shift+X"));
  // One event after a press and a release shows that the release adds none.
  EXPECT_EQ(sink.events(), (std::vector<testing::RecordingSink::Event>{{"", "ai://stop", "null"}}));

  auto answer = start("vorl_run", {{"args", {"sleep", "20", standin.pidfile("run.pid")}}, {"timeoutMs", 60000}});
  const std::vector<pid_t> started = testing::wait_for_pids(standin.pidfile("run.pid"));
  ASSERT_EQ(started.size(), 2u);
  ASSERT_TRUE(shortcuts.press("Ctrl+Shift+X"));
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(answer.get().payload, "引擎没有输出");
  EXPECT_TRUE(testing::ends(started[1], "sleep"));
  // The second press adds one more event, the same as the press with nothing running.
  EXPECT_EQ(sink.events().size(), 2u);
  // The press has already taken the run off the list, so the abort command finds nothing left to
  // stop.
  EXPECT_EQ(run("vorl_abort").payload, "false");
}

}  // namespace
}  // namespace tavrin::engine

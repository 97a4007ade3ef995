// The engine bridge: the round trip of vorl_run with a stand-in engine that answers at once,
// and the time from vorl_abort to the aborted run's answer. Each beside a reference measured in
// the same run, runs alternated: starting /bin/true (and the stand-in itself) with posix_spawn
// and waiting for it, and killing a started process and reaping it. Prints medians and ratios.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bridge/dispatcher.h"
#include "bridge/task_runtime.h"
#include "engine/engine_commands.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tavrin::bridge::CommandRequest;
using tavrin::bridge::Responder;

constexpr int kRounds = 40;

struct NoEvents final : tavrin::bridge::EventSink {
  void emit(std::string_view, const tavrin::bridge::Json&) override {}
  void emit_to(std::string_view, std::string_view, const tavrin::bridge::Json&) override {}
};

struct NoShortcuts final : tavrin::platform::GlobalShortcuts {
  tavrin::base::Result<tavrin::base::Done> register_shortcut(std::string_view,
                                                             tavrin::platform::ShortcutHandler) override {
    return tavrin::base::Done{};
  }
  tavrin::base::Result<tavrin::base::Done> unregister_shortcut(std::string_view) override {
    return tavrin::base::Done{};
  }
  std::uint32_t event_time() const override { return 0; }
};

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Starts a program with its standard output thrown away.
pid_t spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  return error == 0 ? pid : -1;
}

class Bench {
 public:
  Bench() : host_{running_, shortcuts_, events_}, table_(tavrin::engine::commands(host_)) {}

  // Dispatches a command; the future holds (ok, payload).
  std::future<std::pair<bool, std::string>> start(const std::string& name, nlohmann::json args) {
    auto promise = std::make_shared<std::promise<std::pair<bool, std::string>>>();
    auto answer = promise->get_future();
    CommandRequest request{"main", name, std::move(args), Responder([promise](bool ok, std::string payload) {
                             promise->set_value({ok, std::move(payload)});
                           })};
    tavrin::bridge::dispatch_command(table_, tasks_, request);
    return answer;
  }

 private:
  tavrin::base::ChildReaper children_;
  tavrin::engine::RunningEngines running_{children_};
  NoShortcuts shortcuts_;
  NoEvents events_;
  tavrin::engine::Host host_;
  std::vector<tavrin::bridge::CommandSpec> table_;
  tavrin::bridge::TaskRuntime tasks_;
};

}  // namespace

int main() {
  std::string tmpl = (fs::temp_directory_path() / "tavrin-bench-engine-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return 1;
  const fs::path dir = tmpl;
  const fs::path standin = dir / "vorl.exe";
  fs::copy_file(TAVRIN_STANDIN_ENGINE, standin);
  fs::permissions(standin, fs::perms(0755));
  ::setenv("TAVRIN_VORL_DIR", dir.c_str(), 1);

  Bench bench;
  std::vector<double> run_ms, true_ms, standin_ms, abort_ms, kill_ms;
  int failures = 0;
  for (int round = 0; round < kRounds; ++round) {
    // Reference: /bin/true and the stand-in itself, started and waited for.
    Clock::time_point t = Clock::now();
    pid_t pid = spawn({"/bin/true"});
    ::waitpid(pid, nullptr, 0);
    true_ms.push_back(ms_since(t));
    t = Clock::now();
    pid = spawn({standin.string(), "echo"});
    ::waitpid(pid, nullptr, 0);
    standin_ms.push_back(ms_since(t));

    // vorl_run round trip, answered by the stand-in at once.
    t = Clock::now();
    auto answer = bench.start("vorl_run", {{"args", {"echo", "ok"}}, {"timeoutMs", 10000}}).get();
    run_ms.push_back(ms_since(t));
    if (!answer.first) ++failures;

    // Reference: a started process killed and reaped.
    pid = spawn({"/bin/sleep", "30"});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    t = Clock::now();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    kill_ms.push_back(ms_since(t));

    // vorl_abort during a run, to that run's answer.
    const fs::path pid_file = dir / ("run" + std::to_string(round) + ".pid");
    auto run = bench.start("vorl_run", {{"args", {"sleep", "30", pid_file.string()}}, {"timeoutMs", 60000}});
    while (!fs::exists(pid_file)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    t = Clock::now();
    if (bench.start("vorl_abort", nlohmann::json::object()).get().second != "true") ++failures;
    run.get();
    abort_ms.push_back(ms_since(t));
  }
  fs::remove_all(dir);

  const double run = median(run_ms), true_ref = median(true_ms), standin_ref = median(standin_ms);
  const double abort = median(abort_ms), kill_ref = median(kill_ms);
  std::printf("runs: %d alternated rounds, %d failed answers\n", kRounds, failures);
  std::printf("vorl_run round trip: median %.1f ms (target <= 60 ms)\n", run);
  std::printf("  reference posix_spawn /bin/true + wait: %.2f ms, ratio %.1fx\n", true_ref, run / true_ref);
  std::printf("  reference posix_spawn of the stand-in + wait: %.2f ms, ratio %.1fx\n", standin_ref, run / standin_ref);
  std::printf("  (the run asks every 40 ms whether the engine has ended)\n");
  std::printf("vorl_abort to the run's answer: median %.1f ms (target <= 100 ms)\n", abort);
  std::printf("  reference kill + waitpid of a started process: %.3f ms, ratio %.0fx\n", kill_ref, abort / kill_ref);
  return failures == 0 ? 0 : 1;
}

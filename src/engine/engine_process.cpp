#include "engine/engine_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "base/atomic_file.h"
#include "base/spawn.h"
#include "engine/engine_output.h"
#include "engine/messages.h"
#include "engine/output_readers.h"
#include "engine/process_tree.h"

extern char** environ;

namespace tavrin::engine {

namespace fs = std::filesystem;

namespace {

// Whether the process has ended, without reaping it: its id stays ours until we reap it.
enum class Probe { Running, Ended, Failed };
Probe probe(pid_t pid, bool block, int* error) {
  for (;;) {
    siginfo_t info{};
    const int options = WEXITED | WNOWAIT | (block ? 0 : WNOHANG);
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, options) == 0) {
      return info.si_pid == 0 ? Probe::Running : Probe::Ended;
    }
    if (errno == EINTR) continue;
    *error = errno;
    return Probe::Failed;
  }
}

void reap(pid_t pid) {
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Whatever way a run leaves (an exception included), its engine is out of the sets and reaped;
// one still running is ended first, with what it started.
class RunGuard {
 public:
  RunGuard(pid_t pid, std::string mark, RunningEngines& running) : pid_(pid), mark_(mark), running_(running) {
    running_.add(pid_, std::move(mark));
  }
  ~RunGuard() {
    if (done_) return;
    end_run(pid_, mark_);
    int error = 0;
    if (probe(pid_, true, &error) == Probe::Ended) release();
    else forget();
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

  // The engine has ended: out of the set first, then reaped; then what it left that ended too.
  void release() {
    running_.remove(pid_);
    reap(pid_);
    running_.children().release(pid_);
    running_.children().sweep();
    done_ = true;
  }
  // Waiting failed or the program is ending: out of the sets, left to the sweeps.
  void forget() {
    running_.remove(pid_);
    running_.children().release(pid_);
    done_ = true;
  }

 private:
  pid_t pid_;
  std::string mark_;
  RunningEngines& running_;
  bool done_ = false;
};

// The program's environment with `mark` in place of any mark it carries itself (an engine may
// start the program too).
std::vector<std::string> engine_environment(std::string_view mark) {
  std::vector<std::string> entries;
  const std::string prefix = std::string(kRunMarkName) + "=";
  for (char** e = environ; e && *e; ++e) {
    if (!std::string_view(*e).starts_with(prefix)) entries.emplace_back(*e);
  }
  entries.emplace_back(mark);
  return entries;
}

}  // namespace

std::variant<StartedEngine, int> start_engine(const fs::path& path, const std::vector<std::string>& args,
                                             std::string_view mark) {
  // An argument is handed over as a C string: one holding U+0000 would reach the engine cut short.
  for (const std::string& arg : args) {
    if (arg.find('\0') != std::string::npos) return EINVAL;
  }
  int out_pipe[2];
  int err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) return errno;
  UniqueFd out_read(out_pipe[0]), out_write(out_pipe[1]);
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) return errno;
  UniqueFd err_read(err_pipe[0]), err_write(err_pipe[1]);

  const std::vector<std::string> environment = engine_environment(mark);
  base::SpawnOptions options;
  options.out_fd = out_write.get();
  options.err_fd = err_write.get();
  options.environment = &environment;
  const base::Spawned spawned = base::spawn_process(path.string(), args, options);
  if (!spawned.started()) return spawned.error;
  return StartedEngine{spawned.pid, std::move(out_read), std::move(err_read)};
}

base::Result<std::string> run_engine_blocking(const fs::path& path, const std::vector<std::string>& args,
                                              std::uint64_t timeout_ms, RunningEngines& running,
                                              const std::atomic<bool>* stopping, std::size_t output_limit) {
  using Clock = std::chrono::steady_clock;
  const std::string mark = running.next_mark();
  std::variant<StartedEngine, int> started = 0;
  running.children().start_waited([&] {
    started = start_engine(path, args, mark);
    const StartedEngine* engine = std::get_if<StartedEngine>(&started);
    return engine ? engine->pid : pid_t{-1};
  });
  if (const int* error = std::get_if<int>(&started)) {
    return base::Failure{messages::start_failed(base::system_error_text(*error))};
  }
  StartedEngine& engine = std::get<StartedEngine>(started);
  RunGuard guard(engine.pid, mark, running);
  OutputReaders readers(std::move(engine.out), std::move(engine.err), output_limit);
  const Clock::time_point deadline = run_deadline(Clock::now(), timeout_ms);

  RunEnd end = RunEnd::Exited;
  for (;;) {
    int error = 0;
    const Probe state = probe(engine.pid, false, &error);
    if (state == Probe::Ended) break;
    if (state == Probe::Failed) {
      end_run(engine.pid, mark);
      guard.forget();
      readers.finish_within(std::chrono::milliseconds(0));
      return base::Failure{messages::wait_failed(base::system_error_text(error))};
    }
    if (stopping && stopping->load()) {
      guard.forget();
      readers.finish_within(std::chrono::milliseconds(0));
      return base::Failure{messages::thread_failed("the program is ending")};
    }
    const Clock::time_point now = Clock::now();
    // Past the deadline, or printing more than is kept: the run ends with everything it started,
    // so that nothing lives on holding its pipes.
    if (readers.overflowed() || now >= deadline) {
      end_run(engine.pid, mark);
      probe(engine.pid, true, &error);
      end = readers.overflowed() ? RunEnd::TooMuchOutput : RunEnd::TimedOut;
      break;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(kPollInterval, deadline - now));
  }
  // An engine that ended while its output was cut off still leaves nothing running.
  if (end == RunEnd::Exited && readers.overflowed()) {
    end_run(engine.pid, mark);
    end = RunEnd::TooMuchOutput;
  }
  guard.release();
  readers.finish_within(kReaderGrace);
  return run_answer(end, readers.out(), readers.err(), timeout_ms);
}

}  // namespace tavrin::engine

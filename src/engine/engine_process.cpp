#include "engine/engine_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "base/atomic_file.h"
#include "engine/engine_output.h"
#include "engine/messages.h"
#include "engine/output_readers.h"

extern char** environ;

namespace tavrin::engine {

namespace fs = std::filesystem;

namespace {

// Owns the spawn attributes and file actions, destroyed in every outcome.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  SpawnSetup() {
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Every signal a process may set back to its default. The web engine ignores SIGPIPE in our
// process, and an ignored signal would stay ignored in the engine.
sigset_t resettable_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) sigaddset(&set, sig);
  }
  return set;
}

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

// Whatever way a run leaves (an exception included), its engine is out of the set and reaped;
// one still running is killed first.
class RunGuard {
 public:
  RunGuard(pid_t pid, RunningEngines& running) : pid_(pid), running_(running) { running_.add(pid_); }
  ~RunGuard() {
    if (done_) return;
    ::kill(-pid_, SIGKILL);
    int error = 0;
    if (probe(pid_, true, &error) == Probe::Ended) release();
    else running_.remove(pid_);
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

  // The engine has ended: out of the set first, then reaped.
  void release() {
    running_.remove(pid_);
    reap(pid_);
    done_ = true;
  }
  // Waiting failed: the process may be gone already; out of the set, nothing to reap.
  void forget() {
    running_.remove(pid_);
    done_ = true;
  }

 private:
  pid_t pid_;
  RunningEngines& running_;
  bool done_ = false;
};

}  // namespace

std::variant<StartedEngine, int> start_engine(const fs::path& path, const std::vector<std::string>& args) {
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

  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.actions, out_write.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&setup.actions, err_write.get(), STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
  posix_spawnattr_setpgroup(&setup.attr, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  const sigset_t defaults = resettable_signals();
  posix_spawnattr_setsigdefault(&setup.attr, &defaults);
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> argv_text;
  argv_text.reserve(args.size() + 1);
  argv_text.push_back(path.string());
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(argv_text.size() + 1);
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (const int error = ::posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attr, argv.data(), environ)) {
    return error;
  }
  return StartedEngine{pid, std::move(out_read), std::move(err_read)};
}

base::Result<std::string> run_engine_blocking(const fs::path& path, const std::vector<std::string>& args,
                                              std::uint64_t timeout_ms, RunningEngines& running,
                                              const std::atomic<bool>* stopping) {
  using Clock = std::chrono::steady_clock;
  auto started = start_engine(path, args);
  if (const int* error = std::get_if<int>(&started)) {
    return base::Failure{messages::start_failed(base::system_error_text(*error))};
  }
  StartedEngine& engine = std::get<StartedEngine>(started);
  RunGuard guard(engine.pid, running);
  OutputReaders readers(std::move(engine.out), std::move(engine.err));
  const Clock::time_point deadline = run_deadline(Clock::now(), timeout_ms);

  RunEnd end = RunEnd::Exited;
  for (;;) {
    int error = 0;
    const Probe state = probe(engine.pid, false, &error);
    if (state == Probe::Ended) break;
    if (state == Probe::Failed) {
      ::kill(-engine.pid, SIGKILL);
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
    if (now >= deadline) {
      // The whole group: a child the engine started must not live on holding its pipes.
      ::kill(-engine.pid, SIGKILL);
      probe(engine.pid, true, &error);
      end = RunEnd::TimedOut;
      break;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(kPollInterval, deadline - now));
  }
  guard.release();
  readers.finish_within(kReaderGrace);
  return run_answer(end, readers.out(), readers.err(), timeout_ms);
}

}  // namespace tavrin::engine

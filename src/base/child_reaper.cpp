/*
 * Collects ended children that nobody else waits for. The SIGCHLD handler only writes a byte to a
 * pipe; a thread polls the other end and sweeps the process table, since one signal may stand for
 * several ends. The set of waited pids, guarded by the reaper's lock, keeps the sweep away from
 * children whose starter wants their status.
 */
#include "base/child_reaper.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <memory>

#include "base/atomic_file.h"

namespace tavrin::base {

namespace {

// from_chars does not skip blanks itself, hence the loop. On success the text is advanced past the
// number, so calls can follow one another.
template <typename T>
bool read_number(std::string_view& rest, T& out) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out);
  if (ec != std::errc()) return false;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  return true;
}

struct DirClose {
  void operator()(DIR* d) const { ::closedir(d); }
};

// A signal handler reaches no object: the pipe's writing end (-1 while no watch lives) and the
// handler found before, set before the pipe end is published.
std::atomic<int> child_end_fd{-1};
struct sigaction previous_child_action {};
// A lock inside the atomic could deadlock when the handler interrupts its holder.
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void note_child_end(int signal, siginfo_t* info, void* context) {
  // The signal may land between a failed call and the reading of its errno, so the handler must
  // leave the value as it was.
  const int saved = errno;
  const unsigned char byte = 1;
  const int fd = child_end_fd.load();
  // A full pipe makes this non-blocking write fail, which loses nothing: the bytes already there
  // will wake the thread.
  if (fd >= 0) (void)!::write(fd, &byte, 1);
  errno = saved;
  const struct sigaction& before = previous_child_action;
  if ((before.sa_flags & SA_SIGINFO) != 0) {
    if (before.sa_sigaction) before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  }
}

}  // namespace

std::optional<ProcessEntry> parse_proc_stat(std::string_view text) {
  // "pid (comm) state ppid pgrp ...": the name ends at the last ')'.
  ProcessEntry entry;
  std::string_view rest = text;
  // The name may itself hold blanks and brackets: "42 (a) b) S 1 42" gives pid 42, state S, parent
  // 1 and group 42.
  const auto close = text.rfind(')');
  if (!read_number(rest, entry.pid) || close == std::string_view::npos || close + 2 >= text.size()) {
    return std::nullopt;
  }
  rest = text.substr(close + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;
  entry.state = rest.front();
  rest.remove_prefix(1);
  if (!read_number(rest, entry.ppid) || !read_number(rest, entry.pgid)) return std::nullopt;
  return entry;
}

std::vector<ProcessEntry> read_process_table() {
  std::vector<ProcessEntry> table;
  std::unique_ptr<DIR, DirClose> proc(::opendir("/proc"));
  if (!proc) return table;
  while (const dirent* d = ::readdir(proc.get())) {
    if (d->d_name[0] < '1' || d->d_name[0] > '9') continue;
    // A process that ends meanwhile answers the read with an error: it is no longer there.
    const auto text = read_whole_file(std::string("/proc/") + d->d_name + "/stat");
    if (const auto* stat = std::get_if<std::string>(&text)) {
      if (auto entry = parse_proc_stat(*stat)) table.push_back(*entry);
    }
  }
  return table;
}

// Orphaned descendants then become children of this process, which lets the sweep see them by
// their parent pid.
Result<Done> ChildReaper::become_subreaper() {
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0) return Done{};
  return Failure{system_error_text(errno)};
}

pid_t ChildReaper::start_waited(const std::function<pid_t()>& spawn) {
  // Held across the spawn, so that a sweep cannot collect a child that ends at once before its pid
  // is noted.
  std::lock_guard guard(lock_);
  const pid_t pid = spawn();
  if (pid > 0) waited_.insert(pid);
  return pid;
}

void ChildReaper::release(pid_t pid) {
  std::lock_guard guard(lock_);
  if (const auto it = waited_.find(pid); it != waited_.end()) waited_.erase(it);
}

std::size_t ChildReaper::sweep() {
  const pid_t self = ::getpid();
  const pid_t group = ::getpgrp();
  const std::vector<ProcessEntry> table = read_process_table();
  std::size_t reaped = 0;
  std::lock_guard guard(lock_);
  for (const ProcessEntry& p : table) {
    // Children in this process's own group are left alone, as are those somebody waits for.
    if (p.ppid != self || p.pgid == group || waited_.contains(p.pid)) continue;
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(p.pid), &info, WEXITED | WNOHANG) != 0 && errno == EINTR) {
    }
    // With WNOHANG a child that still runs also answers 0, but leaves si_pid at 0, so only one
    // really collected is counted.
    if (info.si_pid == p.pid) ++reaped;
  }
  return reaped;
}

Result<std::unique_ptr<ChildEndWatch>> ChildEndWatch::install(ChildReaper& reaper) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return Failure{"no pipe for the ends of children"};
  int expected = -1;
  // The exchange succeeds only from -1, which allows one watch at a time in the process.
  if (!child_end_fd.compare_exchange_strong(expected, fds[1])) {
    ::close(fds[0]);
    ::close(fds[1]);
    return Failure{"the ends of children are watched already"};
  }
  // Read before the handler goes in, which is the only reader of it.
  ::sigaction(SIGCHLD, nullptr, &previous_child_action);
  // From here the object owns both pipe ends, and a failure below cleans up through its
  // destructor.
  std::unique_ptr<ChildEndWatch> self(new ChildEndWatch(fds[0], fds[1]));
  self->previous_ = previous_child_action;
  struct sigaction action {};
  action.sa_sigaction = note_child_end;
  sigemptyset(&action.sa_mask);
  // Stops of children (an engine stopped before it is ended) are no ends.
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
  if (::sigaction(SIGCHLD, &action, nullptr) != 0) return Failure{"cannot watch SIGCHLD"};
  const int read_fd = self->read_fd_;
  // The thread keeps a reference to the reaper, which must therefore outlive the watch.
  self->sweeper_ = std::jthread([&reaper, read_fd](std::stop_token stop) {
    // Wakes the poll when a stop is requested. Without an eventfd the poll looks every 100 ms
    // instead.
    const int stopped = ::eventfd(0, EFD_CLOEXEC);
    const std::stop_callback wake(stop, [stopped] {
      const std::uint64_t one = 1;
      if (stopped >= 0) (void)!::write(stopped, &one, sizeof one);
    });
    for (;;) {
      pollfd fds[2] = {{read_fd, POLLIN, 0}, {stopped, POLLIN, 0}};
      if (::poll(fds, stopped >= 0 ? 2 : 1, stopped >= 0 ? -1 : 100) < 0 && errno != EINTR) break;
      if (stop.stop_requested()) break;
      if ((fds[0].revents & POLLIN) == 0) continue;
      unsigned char drain[64];
      // Emptied before the sweep: a child that ends during it writes a new byte and causes another
      // round.
      while (::read(read_fd, drain, sizeof drain) > 0) {
      }
      reaper.sweep();
    }
    if (stopped >= 0) ::close(stopped);
  });
  return self;
}

ChildEndWatch::~ChildEndWatch() {
  // The old handler goes back before the pipe end is withdrawn, and the thread is joined before
  // the descriptors it uses are closed.
  if (child_end_fd.load() == write_fd_) {
    ::sigaction(SIGCHLD, &previous_, nullptr);
    child_end_fd.store(-1);
  }
  sweeper_ = std::jthread();  // asks the thread to stop and joins it
  ::close(read_fd_);
  ::close(write_fd_);
}

}  // namespace tavrin::base

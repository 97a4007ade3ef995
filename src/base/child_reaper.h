#pragma once
// The program is a child subreaper: the orphans of the processes it started (an engine's
// helpers that left its process group, a browser that xdg-open left running) become its
// children instead of init's. A stop can then still find them, and once they end they are
// reaped here, so that no zombies pile up.
//
// Reaping must never take an exit status that someone waits for. So a sweep reaps only
// children outside the program's own process group (the web engine's helpers stay in it and
// are waited for by the web engine), and never a child registered as waited for: the
// program's own spawns (the engine, the link opener) register in the same locked step as
// they start, and leave the register once they have reaped their child.
#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace tavrin::base {

// One line of the process table.
struct ProcessEntry {
  pid_t pid = 0;
  pid_t ppid = 0;
  pid_t pgid = 0;
  char state = '?';  // 'Z' for a process that has ended and waits to be reaped
};

// The fields of a /proc/<pid>/stat text (the command name may hold blanks and parentheses).
std::optional<ProcessEntry> parse_proc_stat(std::string_view text);

// Every process of the system as /proc shows it now (processes that end meanwhile are missed).
std::vector<ProcessEntry> read_process_table();

class ChildReaper {
 public:
  // Makes this process a child subreaper. Answers the system's error text when it refuses.
  static std::optional<std::string> become_subreaper();

  // Runs `spawn`, which answers the new child's id (a value <= 0 when nothing started), and
  // registers the child before any sweep can see it.
  pid_t start_waited(const std::function<pid_t()>& spawn);
  // The starter has reaped its child, or leaves it to the sweeps from now on.
  void release(pid_t pid);

  // Reaps every ended child that nobody waits for; answers how many.
  std::size_t sweep();

 private:
  std::mutex lock_;
  std::multiset<pid_t> waited_;  // a reused id may be registered again before the old one leaves
};

// Sweeps whenever a child of the program ends (SIGCHLD), on a thread of its own, so that an
// adopted orphan that ends while nothing else happens is reaped at once. The signal's handler
// only writes to a pipe and then calls the handler that was there before, if any.
class ChildEndWatch {
 public:
  // One at a time: a second while the first lives fails, as does a failing pipe or handler.
  static std::variant<std::unique_ptr<ChildEndWatch>, std::string> install(ChildReaper& reaper);
  // Puts the earlier handler back and stops the thread.
  ~ChildEndWatch();
  ChildEndWatch(const ChildEndWatch&) = delete;
  ChildEndWatch& operator=(const ChildEndWatch&) = delete;

 private:
  ChildEndWatch(int read_fd, int write_fd) : read_fd_(read_fd), write_fd_(write_fd) {}

  int read_fd_;
  int write_fd_;
  struct sigaction previous_ {};
  std::jthread sweeper_;
};

}  // namespace tavrin::base

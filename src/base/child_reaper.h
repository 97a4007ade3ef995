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

#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <optional>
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

}  // namespace tavrin::base

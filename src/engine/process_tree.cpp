#include "engine/process_tree.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "base/atomic_file.h"

namespace tavrin::engine {

namespace {

// Bounds the looks of one stop: each look stops what it found, so only processes forked in
// the moment between a look and its stop need another one.
constexpr int kMaxLooks = 16;
// How long a stop waits for what it killed to end (a process stuck in the kernel may take long).
constexpr std::chrono::milliseconds kEndWait{2000};

// A process held by a pidfd; signals go through the descriptor. Without one (the process has
// gone already, or the system has no pidfds) signals go by id and nothing is waited for.
class ProcessFd {
 public:
  explicit ProcessFd(pid_t pid) : pid_(pid), fd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
  ProcessFd(ProcessFd&& other) noexcept : pid_(other.pid_), fd_(std::exchange(other.fd_, -1)) {}
  ProcessFd& operator=(ProcessFd&&) = delete;
  ProcessFd(const ProcessFd&) = delete;
  ProcessFd& operator=(const ProcessFd&) = delete;
  ~ProcessFd() {
    if (fd_ >= 0) ::close(fd_);
  }

  void signal(int sig) const {
    if (fd_ < 0) {
      ::kill(pid_, sig);
    } else {
      ::syscall(SYS_pidfd_send_signal, fd_, sig, nullptr, 0);
    }
  }
  void wait_until_ended(std::chrono::steady_clock::time_point until) const {
    if (fd_ < 0) return;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
      if (ready < 0 && errno == EINTR) continue;
      return;
    }
  }

 private:
  pid_t pid_;
  int fd_;
};

}  // namespace

std::vector<pid_t> process_tree(std::span<const base::ProcessEntry> table, std::span<const pid_t> roots) {
  std::unordered_multimap<pid_t, pid_t> children;
  for (const base::ProcessEntry& p : table) children.emplace(p.ppid, p.pid);
  std::vector<pid_t> tree;
  std::set<pid_t> seen;
  for (const pid_t root : roots) {
    if (seen.insert(root).second) tree.push_back(root);
  }
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const auto [first, last] = children.equal_range(tree[i]);
    for (auto it = first; it != last; ++it) {
      if (seen.insert(it->second).second) tree.push_back(it->second);
    }
  }
  return tree;
}

bool has_environment_entry(pid_t pid, std::string_view entry) {
  // A process that ends meanwhile answers the read with an error: it holds nothing then.
  const auto read = base::read_whole_file("/proc/" + std::to_string(pid) + "/environ");
  const auto* environment = std::get_if<std::string>(&read);
  if (!environment) return false;
  std::string_view rest = *environment;
  while (!rest.empty()) {
    const auto end = rest.find('\0');
    if (rest.substr(0, end) == entry) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

void end_run(pid_t engine, std::string_view mark) {
  const pid_t self = ::getpid();
  const pid_t own_group = ::getpgrp();
  // Each process is held by a descriptor from the look that found it on, so that no signal
  // reaches another process that took over its id.
  std::map<pid_t, ProcessFd> stopped;
  ::kill(-engine, SIGSTOP);
  for (int look = 0; look < kMaxLooks; ++look) {
    const std::vector<base::ProcessEntry> table = base::read_process_table();
    std::vector<pid_t> roots{engine};
    for (const base::ProcessEntry& p : table) {
      if (p.ppid == self && p.pgid != own_group && p.pid != engine && p.state != 'Z' &&
          has_environment_entry(p.pid, mark)) {
        roots.push_back(p.pid);
      }
    }
    bool found = false;
    for (const pid_t pid : process_tree(table, roots)) {
      if (stopped.contains(pid)) continue;
      ProcessFd process(pid);
      process.signal(SIGSTOP);
      stopped.emplace(pid, std::move(process));
      found = true;
    }
    if (!found) break;
  }
  ::kill(-engine, SIGKILL);
  for (auto& [pid, process] : stopped) process.signal(SIGKILL);
  // Until they have ended, so that what is reaped next finds them all ended.
  const auto until = std::chrono::steady_clock::now() + kEndWait;
  for (auto& [pid, process] : stopped) process.wait_until_ended(until);
}

}  // namespace tavrin::engine

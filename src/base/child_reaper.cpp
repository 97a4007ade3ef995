#include "base/child_reaper.h"

#include <dirent.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/atomic_file.h"

namespace tavrin::base {

namespace {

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

}  // namespace

std::optional<ProcessEntry> parse_proc_stat(std::string_view text) {
  // "pid (comm) state ppid pgrp ...": the name ends at the last ')'.
  ProcessEntry entry;
  std::string_view rest = text;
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
  std::string text;
  while (const dirent* d = ::readdir(proc.get())) {
    if (d->d_name[0] < '1' || d->d_name[0] > '9') continue;
    std::ifstream in(std::string("/proc/") + d->d_name + "/stat");
    if (!in) continue;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (auto entry = parse_proc_stat(text)) table.push_back(*entry);
  }
  return table;
}

std::optional<std::string> ChildReaper::become_subreaper() {
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0) return std::nullopt;
  return system_error_text(errno);
}

pid_t ChildReaper::start_waited(const std::function<pid_t()>& spawn) {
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
    if (p.ppid != self || p.pgid == group || waited_.contains(p.pid)) continue;
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(p.pid), &info, WEXITED | WNOHANG) != 0 && errno == EINTR) {
    }
    if (info.si_pid == p.pid) ++reaped;
  }
  return reaped;
}

}  // namespace tavrin::base

#pragma once
// The stand-in engine (tests/tools/vorl.exe) in a fresh folder that TAVRIN_VORL_DIR names, and
// helpers to watch the processes it starts.
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace tavrin::testing {

// The folder holds vorl.exe, executable, and is TAVRIN_VORL_DIR while the object lives.
struct StandinEngine {
  TempDir dir;
  std::filesystem::path exe = dir.path / "vorl.exe";

  StandinEngine() {
    std::filesystem::copy_file(TAVRIN_STANDIN_ENGINE, exe);
    std::filesystem::permissions(exe, std::filesystem::perms(0755));
    ::setenv("TAVRIN_VORL_DIR", dir.path.c_str(), 1);
  }
  ~StandinEngine() { ::unsetenv("TAVRIN_VORL_DIR"); }
  StandinEngine(const StandinEngine&) = delete;
  StandinEngine& operator=(const StandinEngine&) = delete;

  // A path in the folder for a pid file.
  std::string pidfile(const std::string& name) const { return dir.in(name); }
};

// The process ids written to `file` once it exists (within 10 s), else none.
inline std::vector<pid_t> wait_for_pids(const std::string& file) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::vector<pid_t> pids;
  std::ifstream in(file);
  pid_t pid;
  while (in >> pid) pids.push_back(pid);
  return pids;
}

// True while `pid` is a live (not zombie) process running `command`.
inline bool running_as(pid_t pid, const std::string& command) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  if (!std::getline(comm, name) || name != command) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Waits (up to 10 s) until `pid` no longer runs `command`; answers whether it ended.
inline bool ends(pid_t pid, const std::string& command) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (running_as(pid, command)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Ends a process a test left behind on purpose, by its id, when it still is what we started.
inline void end_leftover(pid_t pid, const std::string& command) {
  if (running_as(pid, command)) ::kill(pid, SIGKILL);
}

}  // namespace tavrin::testing

#include "base/child_reaper.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/spawn.h"

namespace tavrin::base {
namespace {

TEST(ProcStat, ReadsTheFieldsAfterAnyCommandName) {
  const struct {
    const char* text;
    std::optional<ProcessEntry> entry;
  } cases[] = {
      {"1234 (sleep) S 99 1234 1234 0 -1 4194304", ProcessEntry{1234, 99, 1234, 'S'}},
      {"77 (a) b (c)) Z 1 5 5 0", ProcessEntry{77, 1, 5, 'Z'}},  // blanks and parentheses in the name
      {"8 () R 2 3", ProcessEntry{8, 2, 3, 'R'}},
      {"8 (x) R 2", std::nullopt},  // cut before the group
      {"(x) R 2 3", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto entry = parse_proc_stat(c.text);
    ASSERT_EQ(entry.has_value(), c.entry.has_value()) << c.text;
    if (!entry) continue;
    EXPECT_EQ(std::tie(entry->pid, entry->ppid, entry->pgid, entry->state),
              std::tie(c.entry->pid, c.entry->ppid, c.entry->pgid, c.entry->state))
        << c.text;
  }
}

TEST(ProcessTable, HoldsThisProcess) {
  const auto table = read_process_table();
  const auto self = std::find_if(table.begin(), table.end(), [](const ProcessEntry& p) { return p.pid == ::getpid(); });
  ASSERT_NE(self, table.end());
  EXPECT_EQ(self->ppid, ::getppid());
  EXPECT_EQ(self->pgid, ::getpgrp());
}

// A process that ends and is reaped between the opening of its /proc file and the reading
// answers the read with an error: it is left out, and nothing throws.
TEST(ProcessTable, ProcessesEndingWhileItIsReadAreLeftOut) {
  std::atomic<bool> done{false};
  std::thread churn([&done] {
    while (!done) {
      const pid_t pid = ::fork();
      if (pid == 0) ::_exit(0);
      if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
  });
  for (int round = 0; round < 500; ++round) {
    EXPECT_NO_THROW({
      const auto table = read_process_table();
      EXPECT_FALSE(table.empty());
    });
  }
  done = true;
  churn.join();
}

// Waits until `pid` has ended, leaving it to be reaped.
void wait_ended(pid_t pid) {
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
}

bool still_waitable(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) == 0 && info.si_pid == pid;
}

TEST(ChildReaper, SweepsOnlyEndedChildrenThatNobodyWaitsFor) {
  ChildReaper reaper;
  // Each in a process group of its own, as the engine and the link opener start theirs.
  const pid_t loose = spawn_process("/bin/true", {}).pid;
  const pid_t waited = reaper.start_waited([] { return spawn_process("/bin/true", {}).pid; });
  // In this process's own group, as the web engine starts its helpers.
  const pid_t same_group = ::fork();
  if (same_group == 0) ::_exit(0);
  ASSERT_GT(loose, 0);
  ASSERT_GT(waited, 0);
  ASSERT_GT(same_group, 0);
  for (const pid_t pid : {loose, waited, same_group}) wait_ended(pid);

  EXPECT_GE(reaper.sweep(), 1u);
  EXPECT_FALSE(still_waitable(loose));
  EXPECT_TRUE(still_waitable(waited));
  EXPECT_TRUE(still_waitable(same_group));

  // Once its starter lets it go, the next sweep takes it.
  reaper.release(waited);
  reaper.sweep();
  EXPECT_FALSE(still_waitable(waited));
  EXPECT_EQ(::waitpid(same_group, nullptr, 0), same_group);
}

TEST(ChildReaper, AnIdRegisteredTwiceStaysWaitedForUntilBothLeave) {
  ChildReaper reaper;
  const pid_t pid = spawn_process("/bin/true", {}).pid;
  ASSERT_GT(pid, 0);
  // The id as a new child took it over before the old one left the register.
  reaper.start_waited([pid] { return pid; });
  reaper.start_waited([pid] { return pid; });
  wait_ended(pid);
  reaper.release(pid);
  reaper.sweep();
  EXPECT_TRUE(still_waitable(pid));
  reaper.release(pid);
  reaper.sweep();
  EXPECT_FALSE(still_waitable(pid));
}

// Reaped by someone: no longer this process's child to wait for.
bool gone(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) != 0 && errno == ECHILD;
}

TEST(ChildEndWatch, ReapsAChildNobodyWaitsForOnceItEnds) {
  ChildReaper reaper;
  auto installed = ChildEndWatch::install(reaper);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ChildEndWatch>>(installed));
  EXPECT_EQ(error_of(ChildEndWatch::install(reaper)), "the ends of children are watched already");

  const pid_t waited = reaper.start_waited([] { return spawn_process("/bin/true", {}).pid; });
  const pid_t loose = spawn_process("/bin/true", {}).pid;
  ASSERT_GT(waited, 0);
  ASSERT_GT(loose, 0);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!gone(loose) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(gone(loose));
  wait_ended(waited);
  EXPECT_TRUE(still_waitable(waited));
  reaper.release(waited);
  EXPECT_EQ(::waitpid(waited, nullptr, 0), waited);

  // Once it is gone, the signal is handled as before and a new watch can start.
  installed = Failure{};
  auto again = ChildEndWatch::install(reaper);
  EXPECT_TRUE(std::holds_alternative<std::unique_ptr<ChildEndWatch>>(again));
}

TEST(Spawn, AMissingProgramIsAFailedStart) {
  const Spawned spawned = spawn_process("/nonexistent/program", {});
  EXPECT_FALSE(spawned.started());
  EXPECT_EQ(spawned.error, ENOENT);
}

}  // namespace
}  // namespace tavrin::base

/*
 * Checks the two lookups that tell which processes belong together: descendants found through
 * parent links, and a process recognised by an entry in its environment. The first works on a
 * made-up table, the second on a real child that is started, inspected, killed and reaped.
 */
#include "engine/process_tree.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/spawn.h"

namespace tavrin::engine {
namespace {

TEST(ProcessTree, FollowsTheParentChainFromEveryRoot) {
  // 10 -> 11 -> 12, 10 -> 13; 20 (another root) -> 21; 30 -> 31 is no one's.
  const std::vector<base::ProcessEntry> table = {
      {12, 11, 10, 'S'}, {11, 10, 10, 'S'}, {13, 10, 13, 'S'}, {10, 1, 10, 'S'},
      {21, 20, 21, 'Z'}, {20, 1, 20, 'S'},  {31, 30, 30, 'S'}, {30, 1, 30, 'S'},
  };
  // The table lists 12 before its parent 11, so one pass in table order would not be enough. The
  // entry in state Z is kept like the others.
  const struct {
    std::vector<pid_t> roots;
    std::vector<pid_t> tree;
  } cases[] = {
      {{10}, {10, 11, 13, 12}},
      {{10, 20}, {10, 20, 11, 13, 21, 12}},
      {{11, 10}, {11, 10, 12, 13}},  // a root below another is listed once
      {{99}, {99}},                  // gone: only itself
  };
  for (const auto& c : cases) {
    std::vector<pid_t> tree = process_tree(table, c.roots);
    std::vector<pid_t> expected = c.tree;
    // Order is not part of the contract, but sorting keeps duplicates, so a root listed twice
    // would still fail.
    std::sort(tree.begin(), tree.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tree, expected);
  }
}

TEST(ProcessTree, ReadsTheEnvironmentAProcessStartedWith) {
  const std::vector<std::string> environment = {"A=1", "TAVRIN_ENGINE_RUN=7-2", "B="};
  base::SpawnOptions options;
  // The options hold a pointer, so the vector must outlive the spawn call.
  options.environment = &environment;
  const base::Spawned child = base::spawn_process("/bin/sleep", {"30"}, options);
  ASSERT_TRUE(child.started());
  // The spawn returns while the child may still be setting up its new program.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!has_environment_entry(child.pid, "A=1") && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (const char* entry : {"A=1", "TAVRIN_ENGINE_RUN=7-2", "B="}) EXPECT_TRUE(has_environment_entry(child.pid, entry)) << entry;
  // Only a whole entry matches: "7-" is a prefix of the real value and "7-20" extends it.
  for (const char* entry : {"A", "TAVRIN_ENGINE_RUN=7-20", "TAVRIN_ENGINE_RUN=7-", "=1", ""}) {
    EXPECT_FALSE(has_environment_entry(child.pid, entry)) << entry;
  }
  ::kill(child.pid, SIGKILL);
  ::waitpid(child.pid, nullptr, 0);
  // The child has been reaped, so there is no process left to read from.
  EXPECT_FALSE(has_environment_entry(child.pid, "A=1"));
}

}  // namespace
}  // namespace tavrin::engine

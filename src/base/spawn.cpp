/*
 * Starts a child program with a controlled beginning: empty standard input, chosen output
 * descriptors, no other open descriptors, its own process group and default signal handling.
 * SpawnSetup holds the settings; spawn_process fills them in and hands them to posix_spawn
 * together with the argument and environment lists. The child is not waited for here; the caller
 * gets its id and must see to its reaping.
 */
#include "base/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace tavrin::base {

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
// process, and an ignored signal would stay ignored in the child.
sigset_t resettable_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) sigaddset(&set, sig);
  }
  return set;
}

// The result points into `texts`, which must stay alive and unchanged until the spawn; the final
// null ends the list as exec requires.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  out.reserve(texts.size() + 1);
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

Spawned spawn_process(const std::string& program, const std::vector<std::string>& args,
                                       const SpawnOptions& options) {
  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (options.out_fd >= 0) posix_spawn_file_actions_adddup2(&setup.actions, options.out_fd, STDOUT_FILENO);
  if (options.err_fd >= 0) posix_spawn_file_actions_adddup2(&setup.actions, options.err_fd, STDERR_FILENO);
  // File actions run in the order added, so this must follow the dup2 calls, which still need the
  // descriptors it closes.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
  // Group 0 makes the child leader of a new group whose id is its own pid.
  posix_spawnattr_setpgroup(&setup.attr, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  const sigset_t defaults = resettable_signals();
  posix_spawnattr_setsigdefault(&setup.attr, &defaults);
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> argv_text;
  argv_text.reserve(args.size() + 1);
  argv_text.push_back(program);
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv = pointers(argv_text);
  std::vector<std::string> env_text;
  std::vector<char*> envp;
  if (options.environment) {
    env_text = *options.environment;
    envp = pointers(env_text);
  }
  char* const* env = options.environment ? envp.data() : environ;

  pid_t pid = 0;
  const int error = options.search_path
                        ? ::posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), env)
                        : ::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), env);
  // posix_spawn returns the error number itself, not through errno.
  if (error != 0) return Spawned{-1, error};
  return Spawned{pid, 0};
}

}  // namespace tavrin::base

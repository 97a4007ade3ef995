#pragma once
// Starting another program as the program's own child, the same way for every caller.
#include <sys/types.h>

#include <string>
#include <vector>

namespace tavrin::base {

struct SpawnOptions {
  bool search_path = false;  // look `program` up on PATH when it holds no '/'
  int out_fd = -1;           // becomes standard output; -1 keeps ours
  int err_fd = -1;           // becomes standard error; -1 keeps ours
  const std::vector<std::string>* environment = nullptr;  // "NAME=value" entries; null: ours
};

// A started child's id, or why none started.
struct Spawned {
  pid_t pid = -1;
  int error = 0;  // the errno of a failed start
  bool started() const { return pid > 0; }
};

// Starts `program` with `args` as separate arguments after it (no shell ever sees them), in a
// process group of its own, standard input from /dev/null, with the default handling of every
// signal, no blocked signals and none of our other descriptors. The working folder is ours.
// A missing or non-executable file is a failed start.
Spawned spawn_process(const std::string& program, const std::vector<std::string>& args,
                                       const SpawnOptions& options = {});

}  // namespace tavrin::base

#pragma once
// The window commands that are built so far.
#include <vector>

#include "bridge/command.h"

namespace tavrin::shell {
class Shell;
}

namespace tavrin::windows {

// What the window commands use of the program.
struct Host {
  shell::Shell& shell;
};

// show_main.
std::vector<bridge::CommandSpec> commands(Host& host);

}  // namespace tavrin::windows

#pragma once
// The shell's own operations that pages call, as entries of the command table: windows, events,
// application facts, the link opener, and the granted operations this build does not offer.
// Each is granted to our windows only.
#include <vector>

#include "bridge/command.h"

namespace tavrin::shell {

class Shell;
class ShellWindow;
class LinkOpener;

// The operations, run on the calling window (or the window named by the argument `label`).
std::vector<bridge::CommandSpec> shell_operations(Shell& shell, LinkOpener& opener);

// Tells a window's page that the window was resized or changed state ("window://resized").
void notify_geometry(Shell& shell, ShellWindow& window);

}  // namespace tavrin::shell

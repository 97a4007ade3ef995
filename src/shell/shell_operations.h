#pragma once
// The shell's own operations that pages call: windows, events, application facts, the link
// opener. Each is checked against the granted list first.
#include "bridge/reply.h"
#include "bridge/request.h"

namespace tavrin::shell {

class Shell;
class ShellWindow;

// Runs a "<family>|<operation>" request for the calling window (or the window named by the
// argument `label`) and answers what it gives.
bridge::Reply run_shell_operation(Shell& shell, const bridge::CommandRequest& request);

// Tells a window's page that the window was resized or changed state ("window://resized").
void notify_geometry(Shell& shell, ShellWindow& window);

}  // namespace tavrin::shell

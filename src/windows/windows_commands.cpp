#include "windows/windows_commands.h"

#include "windows/main_window.h"

namespace tavrin::windows {

std::vector<bridge::CommandSpec> commands(Host& host) {
  return {
      {"show_main", bridge::RunKind::Inline, {},
       [&host](const bridge::Args&) -> bridge::Reply {
         show_main_window(host.shell);
         return nullptr;
       }},
  };
}

}  // namespace tavrin::windows

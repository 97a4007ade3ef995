#include "app/unbuilt.h"

#include "base/language.h"

namespace tavrin::app {

using bridge::ArgSpec;
using bridge::ArgType;
using bridge::CommandSpec;
using bridge::RunKind;

std::vector<CommandSpec> unbuilt_commands() {
  struct Unbuilt {
    const char* name;
    RunKind kind;
    std::vector<ArgSpec> args;
  };
  const Unbuilt unbuilt[] = {
      // the ring toolbar (ring)
      {"ring_back", RunKind::Call, {}},
      {"ring_file_mode", RunKind::Call, {{"on", ArgType::Bool}}},
      {"ring_hide", RunKind::Call, {}},
      {"ring_open_convert", RunKind::Call, {{"path", ArgType::Text}}},
      {"ring_open_panel", RunKind::Call, {{"width", ArgType::Number}, {"height", ArgType::Number}}},
      {"ring_show_for_drop", RunKind::Call, {}},
      {"ring_status", RunKind::Call, {}},
  };
  std::vector<CommandSpec> out;
  for (const Unbuilt& u : unbuilt) {
    out.push_back({u.name, u.kind, u.args, [](const bridge::Args& args) -> bridge::Reply {
                     // The handler captures nothing and takes the name from the call, so it does
                     // not depend on the table, which is gone once this function returns. Calling
                     // ring_hide gives a notice ending in "ring_hide".
                     const std::string name(args.command());
                     return base::Failure{base::localized("这个功能还没有做好：" + name,
                                                          "This feature is not available yet: " + name)};
                   }});
  }
  return out;
}

void register_ring_shortcut(Services&) {}
void start_ring_watcher(Services&) {}

}  // namespace tavrin::app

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
  const std::vector<ArgSpec> xy{{"x", ArgType::I32}, {"y", ArgType::I32}};
  const Unbuilt unbuilt[] = {
      // the colour picker (picker)
      {"picker_read_pixel", RunKind::Call, xy},
      {"picker_start", RunKind::Inline, {}},
      {"picker_stop", RunKind::Call, {}},
  };
  std::vector<CommandSpec> out;
  for (const Unbuilt& u : unbuilt) {
    out.push_back({u.name, u.kind, u.args, [](const bridge::Args& args) -> bridge::Reply {
                     const std::string name(args.command());
                     return base::Failure{base::localized("这个功能还没有做好：" + name,
                                                          "This feature is not available yet: " + name)};
                   }});
  }
  return out;
}

}  // namespace tavrin::app

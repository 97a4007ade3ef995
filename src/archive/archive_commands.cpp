#include "archive/archive_commands.h"

#include <filesystem>
#include <string>
#include <variant>

#include "archive/archive_extract.h"
#include "bridge/command_manifest.h"

namespace tavrin::archive {

std::vector<bridge::CommandSpec> commands(Host& host) {
  return {
      // Off the event loop: a large archive takes as long as its bytes, and the windows go on.
      bridge::manifest::command(bridge::manifest::archive_extract,
       [&host](const bridge::Args& args) -> bridge::Reply {
         std::lock_guard one(host.one_at_a_time);
         auto outcome = extract_archive(std::filesystem::path(args.text("path")), host.limits);
         if (auto* failure = std::get_if<base::Failure>(&outcome)) return std::move(*failure);
         return to_json(std::get<ExtractResult>(outcome));
       }),
  };
}

}  // namespace tavrin::archive

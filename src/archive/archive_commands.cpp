#include "archive/archive_commands.h"

#include <filesystem>
#include <string>
#include <variant>

#include "archive/archive_extract.h"
#include "bridge/command_manifest.h"

namespace tavrin::archive {

std::vector<bridge::CommandSpec> commands(Host& host) {
  return {
      // Runs to its end on the event-loop thread, so two extractions never overlap.
      bridge::manifest::command(bridge::manifest::archive_extract,
       [&host](const bridge::Args& args) -> bridge::Reply {
         auto outcome = extract_archive(std::filesystem::path(args.text("path")), host.limits);
         if (auto* failure = std::get_if<std::string>(&outcome)) return base::Failure{std::move(*failure)};
         return to_json(std::get<ExtractResult>(outcome));
       }),
  };
}

}  // namespace tavrin::archive

/*
 * Joins the batch rename to its bridge command: the handler takes the path pairs from the call's
 * arguments, runs them as one batch and answers a JSON array with one object per result.
 */
#include "rename/rename_commands.h"

#include "bridge/command_manifest.h"
#include "rename/batch_rename.h"

namespace tavrin::rename {

namespace {

bridge::Json to_json(const RenameResult& result) {
  // "error" is present on success too, as null.
  bridge::Json error = result.error ? bridge::Json(*result.error) : bridge::Json(nullptr);
  return bridge::Json{{"from", result.from}, {"to", result.to}, {"ok", result.ok()}, {"error", std::move(error)}};
}

}  // namespace

std::vector<bridge::CommandSpec> commands() {
  return {
      bridge::manifest::command(bridge::manifest::rename_files,
       [](const bridge::Args& args) -> bridge::Reply {
         bridge::Json out = bridge::Json::array();
         for (const RenameResult& result : rename_files(args.rename_pairs("pairs"))) out.push_back(to_json(result));
         return out;
       }),
  };
}

}  // namespace tavrin::rename

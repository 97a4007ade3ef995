/*
 * Builds the application's own command list, pairing each manifest entry with a handler that turns
 * Args into a Reply. Handlers reach the pending link and the UI language through free functions;
 * only quitting relies on an object the caller supplies.
 */
#include "app/app_commands.h"

#include "app/pending_link.h"
#include "base/language.h"
#include "bridge/command_manifest.h"

namespace tavrin::app {

std::vector<bridge::CommandSpec> app_commands(const std::function<void(int)>& request_exit) {
  using bridge::Args;
  using bridge::Reply;
  return {
      bridge::manifest::command(bridge::manifest::greet,
       [](const Args& args) -> Reply { return "Hello, " + args.text("name") + "!"; }),
      bridge::manifest::command(bridge::manifest::pending_deep_link,
       [](const Args&) -> Reply {
         auto link = take_pending_link();
         return link ? bridge::Json(*link) : bridge::Json(nullptr);
       }),
      bridge::manifest::command(bridge::manifest::quit_app,
       [&request_exit](const Args&) -> Reply {
         // Captured by reference: the caller's function object must outlive the list, and a target
         // assigned after the list was built is the one called.
         request_exit(0);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::set_lang,
       [](const Args& args) -> Reply {
         base::set_ui_english(base::lang_is_english(args.text("lang")));
         return nullptr;
       }),
  };
}

}  // namespace tavrin::app

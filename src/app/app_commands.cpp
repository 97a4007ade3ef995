#include "app/app_commands.h"

#include "app/pending_link.h"
#include "base/language.h"

namespace tavrin::app {

std::vector<bridge::CommandSpec> app_commands(const std::function<void(int)>& request_exit) {
  using bridge::ArgType;
  using bridge::Args;
  using bridge::Reply;
  using bridge::RunKind;
  return {
      {"greet", RunKind::Inline, {{"name", ArgType::Text}},
       [](const Args& args) -> Reply { return "Hello, " + args.text("name") + "!"; }},
      {"pending_deep_link", RunKind::Inline, {},
       [](const Args&) -> Reply {
         auto link = take_pending_link();
         return link ? bridge::Json(*link) : bridge::Json(nullptr);
       }},
      {"quit_app", RunKind::Call, {},
       [&request_exit](const Args&) -> Reply {
         request_exit(0);
         return nullptr;
       }},
      {"set_lang", RunKind::Inline, {{"lang", ArgType::Text}},
       [](const Args& args) -> Reply {
         base::set_ui_english(base::lang_is_english(args.text("lang")));
         return nullptr;
       }},
  };
}

}  // namespace tavrin::app

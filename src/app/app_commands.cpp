#include "app/app_commands.h"

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/pending_link.h"
#include "commands/arg_readers.h"
#include "base/language.h"

namespace tavrin::app {

void greet(AppContext&, shell::CommandRequest&& request) {
  request.responder.resolve("Hello, " + commands::arg_text(request.args, "name") + "!");
}

void pending_deep_link(AppContext&, shell::CommandRequest&& request) {
  auto link = take_pending_link();
  request.responder.resolve(link ? nlohmann::json(*link) : nlohmann::json(nullptr));
}

void set_lang(AppContext&, shell::CommandRequest&& request) {
  base::set_ui_english(base::lang_is_english(commands::arg_text(request.args, "lang")));
  request.responder.resolve(nullptr);
}

void quit_app(AppContext& app, shell::CommandRequest&& request) {
  app.request_exit(0);
  request.responder.resolve(nullptr);
}

void show_main(AppContext& app, shell::CommandRequest&& request) {
  show_main_window(app);
  request.responder.resolve(nullptr);
}

}  // namespace tavrin::app

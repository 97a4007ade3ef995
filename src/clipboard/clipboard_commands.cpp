#include "clipboard/clipboard_commands.h"

#include "app/app_context.h"
#include "base/paths.h"
#include "base/diag_log.h"
#include "app/startup_steps.h"
#include "clipboard/clipboard_listener.h"
#include "commands/arg_readers.h"
#include "windows/ui_state.h"

namespace tavrin::clipboard {

namespace {

void emit_changed() {
  // Threads other than the GUI thread reach the pages through the global handle; before
  // setup has set it there is nobody to tell.
  if (auto* app = app::global_app_handle()) app->shell.emit_event("clipboard://changed", nullptr);
}

}  // namespace

void clipboard_list(app::AppContext& app, shell::CommandRequest&& request) {
  request.responder.resolve(clip_items_to_json(app.clipboard.history.list()));
}

void clipboard_enabled(app::AppContext& app, shell::CommandRequest&& request) {
  request.responder.resolve(app.clipboard.enabled.load());
}

void clipboard_copy(app::AppContext& app, shell::CommandRequest&& request) {
  const std::string text = commands::arg_text(request.args, "text");
  request.responder.resolve(write_own_clipboard_text(app.clipboard, *app.clipboard_service, text));
}

void clipboard_clear(app::AppContext& app, shell::CommandRequest&& request) {
  app.clipboard.history.clear();
  emit_changed();
  request.responder.resolve(nullptr);
}

void clipboard_set_enabled(app::AppContext& app, shell::CommandRequest&& request) {
  const bool enabled = commands::arg_bool(request.args, "enabled");
  app.clipboard.enabled.store(enabled, std::memory_order_release);
  windows::update_ui_state([enabled](windows::UiState& s) { s.clipboard_enabled = enabled; });
  emit_changed();
  request.responder.resolve(nullptr);
}

void start_clipboard_history(app::AppContext& app) {
  app.clipboard.enabled.store(windows::load_ui_state().clipboard_enabled.value_or(true));
  app.clipboard.history.load();
  base::diag_log(std::string("clipboard: start enabled=") + (app.clipboard.enabled.load() ? "true" : "false"));
  emit_changed();
  app.clipboard.listening = app.clipboard_service->subscribe([&app] {
    handle_clipboard_update(app.clipboard, *app.clipboard_service,
                            {[](std::string_view line) { base::diag_log(line); }, emit_changed}, now_unix_ms());
  });
}

}  // namespace tavrin::clipboard

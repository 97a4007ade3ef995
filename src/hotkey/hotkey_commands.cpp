#include "hotkey/hotkey_commands.h"

#include "app/app_context.h"
#include "base/console.h"
#include "base/paths.h"
#include "base/diag_log.h"
#include "app/main_window.h"
#include "app/startup_steps.h"
#include "clipboard/clipboard_listener.h"
#include "commands/arg_readers.h"
#include "base/language.h"
#include "hotkey/hotkey_state.h"
#include "ops/text_ops.h"
#include "base/unicode.h"
#include "base/utf8.h"

namespace tavrin::hotkey {

using base::localized;

namespace {

// The handler captures `app` by reference, so `app` must outlive every copy of it.
ToolPressHandler press_handler(app::AppContext& app) {
  return [&app](const std::string& tool_id) { run_tool_on_clipboard(app, tool_id); };
}

void emit_done(app::AppContext& app, const std::string& tool_id, bool ok, const std::string& message) {
  // The ordered type keeps the keys in insertion order, so the event carries message, ok, toolId
  // in that sequence.
  nlohmann::ordered_json done;
  done["message"] = message;
  done["ok"] = ok;
  done["toolId"] = tool_id;
  app.shell.emit_event_ordered("hotkey://done", done);
}

}  // namespace

void start_hotkeys(app::AppContext& app) {
  const StartCounts counts =
      start_bindings(app.hotkeys, *app.shortcuts, base::data_dir() / "hotkeys.json", press_handler(app));
  base::console::write(base::console::hotkeys_registered(counts.registered, counts.kept));
}

void hotkey_list(app::AppContext& app, shell::CommandRequest&& request) {
  request.responder.resolve_ordered(bindings_to_json(list_bindings(app.hotkeys)));
}

void hotkey_set(app::AppContext& app, shell::CommandRequest&& request) {
  const std::string tool_id = commands::arg_text(request.args, "toolId");
  const std::string accelerator = commands::arg_text(request.args, "accelerator");
  auto result = set_binding(app.hotkeys, *app.shortcuts, tool_id, accelerator, press_handler(app));
  // The result holds either an error text or the new binding, so each request gets exactly one
  // reply.
  if (auto* error = std::get_if<std::string>(&result)) {
    request.responder.reject(*error);
  } else {
    request.responder.resolve_ordered(binding_to_json(std::get<HotkeyBinding>(result)));
  }
}

void hotkey_clear(app::AppContext& app, shell::CommandRequest&& request) {
  const std::string tool_id = commands::arg_text(request.args, "toolId");
  if (auto error = clear_binding(app.hotkeys, *app.shortcuts, tool_id)) {
    request.responder.reject(*error);
  } else {
    request.responder.resolve(nullptr);
  }
}

void run_tool_on_clipboard(app::AppContext& app, const std::string& tool_id) {
  app.shell.emit_event("hotkey://pressed", tool_id);
  // The pressed event has already gone out by now, but this path sends no done event.
  if (!ops::is_instant_tool(tool_id)) {
    app::show_main_window(app);
    return;
  }
  // A failed read becomes an empty string and is reported like a clipboard without text.
  const std::string text = app.clipboard_service->read_text().value_or(std::string());
  if (base::is_blank(text)) {
    emit_done(app, tool_id, false, localized("剪贴板里没有文字", "No text in the clipboard"));
    return;
  }
  const ops::TextOpOutcome outcome = ops::apply_text_op(tool_id, text);
  // A tool that passed the instant check can still be refused here; the clipboard is left as it
  // was.
  if (std::holds_alternative<ops::Unsupported>(outcome)) {
    app::show_main_window(app);
    return;
  }
  if (const auto* failed = std::get_if<ops::Failed>(&outcome)) {
    emit_done(app, tool_id, false, failed->message);
    return;
  }
  const std::string& result = std::get<ops::Done>(outcome).text;
  if (!clipboard::write_own_clipboard_text(app.clipboard, *app.clipboard_service, result)) {
    emit_done(app, tool_id, false, localized("写回剪贴板失败", "Failed to write back to the clipboard"));
    return;
  }
  // Only the wording depends on this: 4 characters growing to 8 give the first message, while an
  // equal or shorter result gives the second.
  const bool longer = base::count_scalars(result) > base::count_scalars(text);
  emit_done(app, tool_id, true,
            longer ? localized("结果已写回剪贴板", "Result written back to the clipboard")
                   : localized("处理完成，已写回剪贴板", "Done, written back to the clipboard"));
}

}  // namespace tavrin::hotkey

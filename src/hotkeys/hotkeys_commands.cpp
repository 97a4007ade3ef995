/*
 * Joins the hotkey bindings to the commands, the console, the clipboard and the event channel.
 * start_hotkeys and the hotkey_set command both register shortcuts with the callback from
 * press_handler, so a press ends in run_tool_on_clipboard whichever way the shortcut was bound.
 * The command handlers and press callbacks hold a reference to the Host, which must therefore
 * outlive them all.
 */
#include "hotkeys/hotkeys_commands.h"

#include "base/console.h"
#include "base/language.h"
#include "base/paths.h"
#include "base/utf8.h"
#include "bridge/command_manifest.h"
#include "clipboard/clipboard_rewrite.h"
#include "textops/text_ops.h"

namespace tavrin::hotkeys {

using base::localized;

namespace {

using bridge::Args;
using bridge::Reply;

ToolPressHandler press_handler(Host& host) {
  return [&host](const std::string& tool_id) { run_tool_on_clipboard(host, tool_id); };
}

// The id goes out as "toolId", like the command arguments, whereas a binding's JSON calls it
// "tool_id".
void emit_done(Host& host, const std::string& tool_id, bool ok, const std::string& message) {
  bridge::Json done;
  done["message"] = message;
  done["ok"] = ok;
  done["toolId"] = tool_id;
  host.events.emit("hotkey://done", done);
}

}  // namespace

void start_hotkeys(Host& host) {
  const StartCounts counts =
      start_bindings(host.state, host.shortcuts, base::data_dir() / "hotkeys.json", press_handler(host));
  base::console::write(base::console::hotkeys_registered(counts.registered, counts.kept));
}

std::vector<bridge::CommandSpec> commands(Host& host) {
  return {
      bridge::manifest::command(bridge::manifest::hotkey_clear,
       [&host](const Args& args) -> Reply {
         // error_of gives a text only on failure, so the success path has nothing to report and
         // replies null.
         if (auto error = base::error_of(clear_binding(host.state, host.shortcuts, args.text("toolId")))) {
           return base::Failure{*error};
         }
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::hotkey_list,
       [&host](const Args&) -> Reply { return bindings_to_json(list_bindings(host.state)); }),
      bridge::manifest::command(bridge::manifest::hotkey_set,
       [&host](const Args& args) -> Reply {
         auto result = set_binding(host.state, host.shortcuts, args.text("toolId"), args.text("accelerator"),
                                   press_handler(host));
         // Refusals and failed saves leave here; a shortcut the system would not register goes on
         // as a binding with ok false.
         if (auto* failure = std::get_if<base::Failure>(&result)) return std::move(*failure);
         return binding_to_json(std::get<HotkeyBinding>(result));
       }),
  };
}

void run_tool_on_clipboard(Host& host, const std::string& tool_id) {
  using Step = clipboard::ClipboardRewrite::Step;
  // Sent before the kind of tool is known, so listeners hear of each press, including those that
  // only open the window.
  host.events.emit("hotkey://pressed", tool_id);
  if (!textops::is_instant_tool(tool_id)) {
    host.show_main_window();
    return;
  }
  const clipboard::ClipboardRewrite rewrite =
      clipboard::rewrite_clipboard(host.clipboard_state, host.clipboard, tool_id, /*needs_text=*/true);
  // Every case but Written returns, so the code after the switch can count on a result that
  // reached the clipboard.
  switch (rewrite.step) {
    case Step::NoText:
      emit_done(host, tool_id, false, clipboard::no_text_message());
      return;
    case Step::Unsupported:
      host.show_main_window();
      return;
    case Step::Failed:
      // On this step `output` carries the error text and not a result.
      emit_done(host, tool_id, false, rewrite.output);
      return;
    case Step::NotWritten:
      emit_done(host, tool_id, false, localized("写回剪贴板失败", "Failed to write back to the clipboard"));
      return;
    case Step::Written:
      break;
  }
  // Counts characters, not bytes: "abc" turned into "a b c" is 5 against 3 and takes the first
  // message, while an equal or shorter result takes the other.
  const bool longer = base::count_scalars(rewrite.output) > base::count_scalars(rewrite.input);
  emit_done(host, tool_id, true,
            longer ? localized("结果已写回剪贴板", "Result written back to the clipboard") : clipboard::written_back_message());
}

}  // namespace tavrin::hotkeys

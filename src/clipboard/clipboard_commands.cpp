#include "clipboard/clipboard_commands.h"

#include <memory>
#include <string>

#include "base/diag_log.h"
#include "bridge/command_manifest.h"
#include "clipboard/clipboard_listener.h"
#include "uistate/ui_state.h"

namespace tavrin::clipboard {

namespace {

using bridge::Args;
using bridge::Reply;

void emit_changed(Host& host) { host.events.emit("clipboard://changed", nullptr); }

}  // namespace

std::vector<bridge::CommandSpec> commands(Host& host) {
  return {
      bridge::manifest::command(bridge::manifest::clipboard_clear,
       [&host](const Args&) -> Reply {
         host.state.history.clear();
         emit_changed(host);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::clipboard_copy,
       [&host](const Args& args) -> Reply {
         return write_own_clipboard_text(host.state, host.service, args.text("text"));
       }),
      bridge::manifest::command(bridge::manifest::clipboard_enabled,
       [&host](const Args&) -> Reply { return host.state.enabled.load(); }),
      // With `known`, the serials of entries the page already holds, the answer names those
      // by position instead of sending their texts again: a page that reloads the list on
      // every change then receives only what changed.
      bridge::manifest::command(bridge::manifest::clipboard_list,
       [&host](const Args& args) -> Reply {
         if (const auto known = args.opt_u64_list("known")) {
           auto text = std::make_shared<const std::string>(host.state.history.list_update_json(*known));
           return bridge::JsonText{text, *text};
         }
         auto list = host.state.history.list_json();
         return bridge::JsonText{std::move(list.owner), list.text};
       }),
      bridge::manifest::command(bridge::manifest::clipboard_set_enabled,
       [&host](const Args& args) -> Reply {
         const bool enabled = args.boolean("enabled");
         host.state.enabled.store(enabled, std::memory_order_release);
         uistate::update_ui_state([enabled](uistate::UiState& s) { s.clipboard_enabled = enabled; });
         emit_changed(host);
         return nullptr;
       }),
  };
}

void start_clipboard_history(Host& host) {
  host.state.enabled.store(uistate::load_ui_state().clipboard_enabled.value_or(true));
  host.state.history.load();
  base::diag_log(std::string("clipboard: start enabled=") + (host.state.enabled.load() ? "true" : "false"));
  emit_changed(host);
  // The listener reads each new text on its own thread: an owner that does not answer holds
  // up no window.
  host.state.listening = host.service.subscribe([&host](std::optional<std::string> text) {
    handle_clipboard_update(host.state, std::move(text),
                            {[](std::string_view line) { base::diag_log(line); }, [&host] { emit_changed(host); }}, now_unix_ms());
  });
}

}  // namespace tavrin::clipboard

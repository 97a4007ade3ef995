/*
 * Runs a text tool on the clipboard and reports the outcome as JSON, with handlers that answer the
 * ring's requests. A run passes through checks, the transformation and the write, and each failure
 * returns before the write, leaving the clipboard as it was.
 */
#include "ops/instant_tools.h"

#include "app/app_context.h"
#include "clipboard/clipboard_listener.h"
#include "commands/arg_readers.h"
#include "base/language.h"
#include "ops/text_ops.h"
#include "base/unicode.h"

namespace tavrin::ops {

using base::localized;

nlohmann::ordered_json to_json(const InstantResult& r) {
  nlohmann::ordered_json j;
  j["ok"] = r.ok;
  j["message"] = r.message;
  j["input"] = r.input;
  j["output"] = r.output;
  j["wrote"] = r.wrote;
  return j;
}

InstantResult run_instant_tool(clipboard::ClipboardState& state, platform::ClipboardService& clipboard,
                               std::string_view tool_id) {
  if (!is_instant_tool(tool_id)) {
    return {false, localized("这个工具要先选参数，已在面板里展开", "This tool needs parameters — it is open in the panel"),
            {}, {}, false};
  }
  // A failed read is treated as empty text, so both end in the same "no text" answer.
  const std::string text = clipboard.read_text().value_or(std::string());
  // "password" is exempt from the blank check: it goes ahead even when the clipboard holds no
  // text.
  if (tool_id != "password" && base::is_blank(text)) {
    return {false, localized("剪贴板里没有文字", "No text in the clipboard"), {}, {}, false};
  }
  const TextOpOutcome outcome = apply_text_op(tool_id, text);
  if (std::holds_alternative<Unsupported>(outcome)) {
    return {false, localized("这个工具不能直接处理剪贴板", "This tool cannot process the clipboard directly"),
            instant_preview(text), {}, false};
  }
  if (const auto* failed = std::get_if<Failed>(&outcome)) {
    return {false, failed->message, instant_preview(text), {}, false};
  }
  // Unsupported and Failed have been ruled out above, which std::get relies on here, since it
  // throws for another alternative.
  const std::string& result = std::get<Done>(outcome).text;
  // The full result is written; only the returned copies go through instant_preview.
  const bool written = clipboard::write_own_clipboard_text(state, clipboard, result);
  // ok and wrote both follow the write. If it fails, the output is still returned, so the computed
  // result can be shown.
  return {written,
          written ? localized("处理完成，已写回剪贴板", "Done, written back to the clipboard")
                  : localized("处理完成，但写回剪贴板失败", "Done, but writing back to the clipboard failed"),
          instant_preview(text), instant_preview(result), written};
}

void ring_clipboard(app::AppContext& app, shell::CommandRequest&& request) {
  request.responder.resolve(app.clipboard_service->read_text().value_or(std::string()));
}

void ring_instant(app::AppContext& app, shell::CommandRequest&& request) {
  const std::string tool_id = commands::arg_text(request.args, "toolId");
  request.responder.resolve_ordered(to_json(run_instant_tool(app.clipboard, *app.clipboard_service, tool_id)));
}

void ring_instant_tools(app::AppContext&, shell::CommandRequest&& request) {
  nlohmann::json tools = nlohmann::json::array();
  for (auto id : kInstantTools) tools.push_back(id);
  request.responder.resolve(tools);
}

}  // namespace tavrin::ops

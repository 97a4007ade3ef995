/*
 * Turns the outcome of a clipboard rewrite into the reply for the ring: success flag, localized
 * message and shortened previews. The tool id is checked first, then rewrite_clipboard does the
 * work and its step selects the message. The commands at the end offer this to the pages, next to
 * a plain read of the clipboard and the list of tool ids.
 */
#include "clipboard/instant_tools.h"

#include "base/language.h"
#include "bridge/command_manifest.h"
#include "clipboard/clipboard_rewrite.h"
#include "textops/text_ops.h"

namespace tavrin::clipboard {

using base::localized;

bridge::Json to_json(const InstantResult& r) {
  bridge::Json j;
  j["ok"] = r.ok;
  j["message"] = r.message;
  j["input"] = r.input;
  j["output"] = r.output;
  j["wrote"] = r.wrote;
  return j;
}

InstantResult run_instant_tool(ClipboardState& state, platform::ClipboardService& clipboard,
                               std::string_view tool_id) {
  using Step = ClipboardRewrite::Step;
  // Checked before the clipboard is read, so a tool outside the instant set leaves the clipboard
  // untouched.
  if (!textops::is_instant_tool(tool_id)) {
    return {false, localized("这个工具要先选参数，已在面板里展开", "This tool needs parameters — it is open in the panel"),
            {}, {}, false};
  }
  // The password tool makes its text from nothing.
  const ClipboardRewrite rewrite = rewrite_clipboard(state, clipboard, tool_id, tool_id != "password");
  // `ok` and `wrote` are true together, and only for Written. A refused write still returns the
  // output preview, so the result is not lost to the caller.
  switch (rewrite.step) {
    case Step::NoText:
      return {false, no_text_message(), {}, {}, false};
    case Step::Unsupported:
      return {false, localized("这个工具不能直接处理剪贴板", "This tool cannot process the clipboard directly"),
              textops::instant_preview(rewrite.input), {}, false};
    case Step::Failed:
      // On this step `output` holds the tool's message rather than a result, so it goes to
      // `message` and the output preview stays empty.
      return {false, rewrite.output, textops::instant_preview(rewrite.input), {}, false};
    case Step::NotWritten:
      return {false, localized("处理完成，但写回剪贴板失败", "Done, but writing back to the clipboard failed"),
              textops::instant_preview(rewrite.input), textops::instant_preview(rewrite.output), false};
    case Step::Written:
      break;
  }
  return {true, written_back_message(), textops::instant_preview(rewrite.input), textops::instant_preview(rewrite.output), true};
}

std::vector<bridge::CommandSpec> instant_tool_commands(Host& host) {
  using bridge::Args;
  using bridge::Reply;
  // The handlers keep a reference to `host`, so it must outlive the returned commands.
  return {
      bridge::manifest::command(bridge::manifest::ring_clipboard,
       [&host](const Args&) -> Reply { return base::value_or(host.service.read_text(), std::string()); }),
      bridge::manifest::command(bridge::manifest::ring_instant,
       [&host](const Args& args) -> Reply {
         return to_json(run_instant_tool(host.state, host.service, args.text("toolId")));
       }),
      bridge::manifest::command(bridge::manifest::ring_instant_tools,
       [](const Args&) -> Reply {
         bridge::Json tools = bridge::Json::array();
         for (auto id : textops::kInstantTools) tools.push_back(id);
         return tools;
       }),
  };
}

}  // namespace tavrin::clipboard

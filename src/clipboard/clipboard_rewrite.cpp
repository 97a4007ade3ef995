/*
 * Runs a text operation over the clipboard in one pass and reports how far it got. Each early
 * return leaves the clipboard as it was; only a finished result goes through
 * write_own_clipboard_text, which keeps it out of the history.
 */
#include "clipboard/clipboard_rewrite.h"

#include "base/language.h"
#include "base/unicode.h"
#include "clipboard/clipboard_listener.h"
#include "textops/text_ops.h"

namespace tavrin::clipboard {

ClipboardRewrite rewrite_clipboard(ClipboardState& state, platform::ClipboardService& clipboard,
                                   std::string_view tool_id, bool needs_text) {
  using Step = ClipboardRewrite::Step;
  ClipboardRewrite rewrite;
  // A read without text becomes an empty string, so with `needs_text` false the tool still runs,
  // on an empty input.
  rewrite.input = base::value_or(clipboard.read_text(), std::string());
  // Leaves with the default step NoText; blanks that were read stay in `input`.
  if (needs_text && base::is_blank(rewrite.input)) return rewrite;
  textops::TextOpOutcome outcome = textops::apply_text_op(tool_id, rewrite.input);
  if (std::holds_alternative<textops::Unsupported>(outcome)) {
    rewrite.step = Step::Unsupported;
    return rewrite;
  }
  if (auto* failed = std::get_if<textops::Failed>(&outcome)) {
    rewrite.step = Step::Failed;
    rewrite.output = std::move(failed->message);
    return rewrite;
  }
  rewrite.output = std::move(std::get<textops::Done>(outcome).text);
  rewrite.step = write_own_clipboard_text(state, clipboard, rewrite.output) ? Step::Written
                                                                                       : Step::NotWritten;
  return rewrite;
}

std::string no_text_message() { return base::localized("剪贴板里没有文字", "No text in the clipboard"); }

std::string written_back_message() {
  return base::localized("处理完成，已写回剪贴板", "Done, written back to the clipboard");
}

}  // namespace tavrin::clipboard

#pragma once
// A text tool run on the clipboard in place: read, transform, write back. Shared by the ring's
// instant tools and the hotkeys, which each tell the user the outcome in their own words.
#include <string>
#include <string_view>

#include "clipboard/clipboard_state.h"
#include "platform/clipboard.h"

namespace tavrin::clipboard {

struct ClipboardRewrite {
  enum class Step {
    NoText,       // the clipboard holds no text, or only blanks, and the tool needs one
    Unsupported,  // the tool is none of the text operations
    Failed,       // the tool refused the text; `output` holds its message
    NotWritten,   // the result could not be written back
    Written,      // the result is on the clipboard
  };
  Step step = Step::NoText;
  std::string input;   // the clipboard's text as read (empty when there was none)
  std::string output;  // the result, or the tool's message when Failed
};

// Runs `tool_id` on the clipboard's text and writes the result back as the program's own
// write, so the history records none of it. `needs_text`: stop at NoText on a blank text.
// GUI thread.
ClipboardRewrite rewrite_clipboard(ClipboardState& state, platform::ClipboardService& clipboard,
                                   std::string_view tool_id, bool needs_text);

// "剪贴板里没有文字" / "No text in the clipboard".
std::string no_text_message();
// "处理完成，已写回剪贴板" / "Done, written back to the clipboard".
std::string written_back_message();

}  // namespace tavrin::clipboard

#pragma once
// What happens on every change of the system clipboard, and the program's own clipboard writes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "clipboard/clipboard_state.h"
#include "platform/clipboard.h"

namespace tavrin::clipboard {

struct UpdateHooks {
  std::function<void(std::string_view)> diag;   // one diagnostic line
  std::function<void()> notify_changed;         // after the history changed (recorder thread)
};

// One clipboard update with the text then on the clipboard, on the listener's thread: logs the
// update line, consumes a pending skip, and queues the text for the recorder when recording is
// on and the text is not blank. `now_ms` is when the change was seen.
void handle_clipboard_update(ClipboardState& state, std::optional<std::string> text, const UpdateHooks& hooks,
                             std::uint64_t now_ms);

// The program's own write: raises the skip flag, writes, and lowers the flag again when the
// write failed, so the listener records none of the program's own texts.
bool write_own_clipboard_text(ClipboardState& state, platform::ClipboardService& clipboard,
                              std::string_view text);

}  // namespace tavrin::clipboard

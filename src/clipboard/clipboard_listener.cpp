/*
 * Decides which clipboard changes reach the history. Each update takes down a pending skip flag
 * first, then passes the recording switch and the blank check before its text is queued on the
 * recorder, which saves it off the listener's thread. The program's own writes raise the same flag
 * beforehand, so that the update they cause is the one dropped.
 */
#include "clipboard/clipboard_listener.h"

#include <string>

#include "base/paths.h"
#include "base/diag_log.h"
#include "base/unicode.h"
#include "base/utf8.h"

namespace tavrin::clipboard {

ClipboardState::ClipboardState()
    : history([] { return base::data_dir() / "clipboard.json"; }, [](std::string_view line) { base::diag_log(line); }) {}

namespace {
const char* flag(bool v) { return v ? "true" : "false"; }
}  // namespace

void handle_clipboard_update(ClipboardState& state, std::optional<std::string> text, const UpdateHooks& hooks,
                             std::uint64_t now_ms) {
  const bool suppress = state.skip_next.load();
  const bool enabled = state.enabled.load();
  if (hooks.diag) {
    hooks.diag("clipboard: update got=" + std::to_string(text ? base::count_scalars(*text) : 0) +
               " suppress=" + flag(suppress) + " enabled=" + flag(enabled));
  }
  if (!text) {
    state.skip_next.store(false);
    return;
  }
  // Consumed before the switch is looked at: an own write made while recording is off must not
  // leave the flag up to swallow a later copy.
  if (state.skip_next.exchange(false)) return;
  if (!state.enabled.load()) return;
  if (base::is_blank(*text)) return;
  state.recorder.submit([&state, text = std::move(*text), now_ms, notify = hooks.notify_changed] {
    state.history.record(text, now_ms);
    if (notify) notify();
    // The pages hear of the change without waiting for the disk to settle the rename.
    state.history.sync_saved();
  });
}

bool write_own_clipboard_text(ClipboardState& state, platform::ClipboardService& clipboard,
                              std::string_view text) {
  // Raised before the write, as the change may be reported from inside write_text.
  state.skip_next.store(true, std::memory_order_release);
  const bool written = !base::failed(clipboard.write_text(text));
  if (!written) state.skip_next.store(false, std::memory_order_release);
  return written;
}

}  // namespace tavrin::clipboard

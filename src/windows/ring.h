#pragma once
// The ring toolbar's native side: its view, showing it at the cursor, its size and place on
// the cursor's monitor, hiding it, its status for the page, its shortcut and the watcher that
// hides it after a click outside its circle.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "bridge/reply.h"
#include "platform/global_shortcuts.h"
#include "windows/satellites.h"

namespace tavrin::windows {

// Tried in this order at start-up; the first that registers is the ring's shortcut.
inline constexpr std::string_view kRingShortcuts[] = {"Ctrl+Backquote", "Ctrl+`"};

// How a showing treats the input focus.
struct RingFocus {
  bool take = false;
  // The X server time of the key press that asked for the ring; 0 when no key did.
  std::uint32_t user_time = 0;
};

// Replaces the view ("ring", "panel" or "file").
void set_ring_view(Desktop& desktop, std::string view);

// When the ring window exists: notes the cursor as the anchor, sets the view "ring", counts
// the showing, sizes it to 460 x 460 centred on the anchor, shows it (taking the focus when
// asked) and 80 ms later tells every page "ring://shown". The event-loop thread.
void show_ring(Desktop& desktop, RingFocus focus);

// Sizes the window to `width` x `height` logical pixels and centres it on the anchor within
// the anchor's monitor (else the primary one). A NaN size leaves the window's size as it is
// and counts as 0 for the place.
void place_ring(Desktop& desktop, double width, double height);

// Hides the ring when it exists, forgets its file and sets the view "ring".
void dismiss_ring(Desktop& desktop);

// The status record the page polls, its keys in their order: visible, mode, seq, file_seq,
// file_path, hotkey, hotkey_error.
bridge::Json ring_status(Desktop& desktop);

// Takes `path` for the file view when it names an existing regular file (links not followed):
// keeps it, counts it and shows the ring with the focus. Answers the failure text otherwise,
// and then nothing changed.
base::Result<base::Done> ring_open_convert(Desktop& desktop, const std::string& path);

// The shortcut's handler: a press hides the ring when it shows, else shows it with the focus
// as the answer to the key pressed at `user_time`. Releases do nothing.
void on_ring_hotkey(Desktop& desktop, platform::ShortcutState state, std::uint32_t user_time);

// Start-up: registers the first candidate that the shortcut facility takes, writing a line for
// each failure and one for the success; when none registers, keeps the last error.
void register_ring_shortcut(Desktop& desktop, platform::GlobalShortcuts& shortcuts,
                            const std::function<void(const std::string&)>& write_line);

// The watcher's body: every 40 ms, while the ring shows its ring view, a left press that began
// outside the circle and is released outside it hides the ring. Runs until stopped.
void ring_watcher(Desktop& desktop, platform::InputSource& input, base::Timing& timing);

// Start-up: the watcher on a thread of its own.
void start_ring_watcher(Desktop& desktop);

}  // namespace tavrin::windows

#pragma once
// System-wide keyboard shortcuts: a key combination that reaches this program whichever
// window has the focus. Accelerator texts are described in platform/accelerator.h.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::platform {

enum class ShortcutState { Pressed, Released };

using ShortcutHandler = std::function<void(ShortcutState)>;

// Used on the GUI thread only; handlers are called there too, from the event loop, never from
// inside register_shortcut or unregister_shortcut.
class GlobalShortcuts {
 public:
  virtual ~GlobalShortcuts() = default;

  // Takes the combination for this program and calls `handler` with Pressed when it is pressed
  // and Released when its key is let go (also when the modifiers were let go first). Holding
  // the keys gives one Pressed, however long the key repeats. Done on success, else a failure
  // that says why: the text does not parse ("unknown key: Foo"), another program holds the
  // combination, this program already holds it (under this text or another spelling of the
  // same keys, "Shift+Ctrl+D" after "Ctrl+Shift+D"), or there is no X11 display. A failed
  // registration holds nothing.
  virtual base::Result<base::Done> register_shortcut(std::string_view accelerator,
                                                     ShortcutHandler handler) = 0;

  // Gives back the combination that `accelerator`, exactly as it was registered, holds; no
  // other registration is touched. A failure when that text holds nothing.
  virtual base::Result<base::Done> unregister_shortcut(std::string_view accelerator) = 0;

  // While a handler runs: the X server time of the key event it was called for, so that a
  // window the handler shows can take the focus as the answer to that key (a window manager
  // that prevents focus stealing compares it with the user's last input elsewhere). 0 when
  // unknown, and outside handlers.
  virtual std::uint32_t event_time() const = 0;
};

}  // namespace tavrin::platform

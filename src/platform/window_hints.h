#pragma once
// What the window manager is told about a window beyond the toolkit's own settings.
#include <cstdint>

namespace tavrin::platform {

// GUI thread.
class WindowHints {
 public:
  virtual ~WindowHints() = default;

  // Asks the window manager to keep the top-level window `window` (its native id) off the
  // taskbar and the pager, from its next mapping on when it is not mapped, at once when it is.
  // Call it before every show: a window manager drops the state of a withdrawn window. Does
  // nothing where the desktop has no such hint.
  virtual void keep_off_taskbar(std::uintptr_t window) = 0;

  // Asks the window manager to activate (raise and focus) the mapped `window` as the answer
  // to the user's input at X server time `time`.
  virtual void request_activation(std::uintptr_t window, std::uint32_t time) = 0;
};

}  // namespace tavrin::platform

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

  // Takes the resize increment, and the base size that goes with it, out of the size hints of
  // `window`, so that the window manager gives it every size asked for. At a scale factor the
  // toolkit asks for steps of round(scale) pixels (at 1.5 a window asked to be 21 wide gets
  // 20), and writes them again whenever it updates the hints. Does nothing when there are none.
  virtual void drop_resize_increment(std::uintptr_t window) = 0;

  // The X server time of the latest key or mouse-button press the toolkit saw in one of the
  // program's windows; 0 before any.
  virtual std::uint32_t latest_input_time() const = 0;
};

}  // namespace tavrin::platform

#pragma once
// The pointer and the keyboard as polling threads see them: where the cursor is, which mouse
// buttons and keys are down. Nothing is captured: whatever is under the cursor or has the
// focus still gets the clicks and keys.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/timing.h"
#include "platform/screens.h"

namespace tavrin::platform {

struct PointerState {
  Point position;  // physical pixels on the desktop
  bool left = false;
  bool right = false;
  bool operator==(const PointerState&) const = default;
};

// One thread's view of the input devices, on a connection of its own: use it only on the
// thread that opened it, so no call ever waits for another thread (the GUI thread included).
class InputSource {
 public:
  virtual ~InputSource() = default;

  // The cursor and the button state; nullopt when they cannot be read.
  virtual std::optional<PointerState> pointer() = 0;

  // Whether the key that gives the X key symbol `keysym` is down; nullopt when the state
  // cannot be read or no key gives that symbol.
  virtual std::optional<bool> key_down(std::uint32_t keysym) = 0;

  // The pace of a thread that acts only when a mouse button goes down or up. A source that
  // sees button events waits for the next one and makes the buttons of the following
  // `pointer` reads those just after it, so a press released at once is still seen down once.
  // This base version sleeps `tick` and leaves the buttons to the next read. False when the
  // thread should end.
  virtual bool await_buttons(base::Timing& timing, std::chrono::milliseconds tick) { return timing.sleep(tick); }
};

class InputSources {
 public:
  virtual ~InputSources() = default;

  // A fresh source for the calling thread. Any thread. A source whose display cannot be
  // reached answers nullopt to every question.
  virtual std::unique_ptr<InputSource> open() = 0;
};

}  // namespace tavrin::platform

#include "windows/ring_watch.h"

namespace tavrin::windows {

bool RingWatch::step(const Tick& tick) {
  bool dismiss = false;
  if (!tick.watched) {
    armed_ = false;
    pressed_outside_ = false;
  } else {
    if (!armed_) {
      // The first watched tick: a press held now counts as one that began outside.
      pressed_outside_ = tick.down;
    } else if (tick.down && !prev_) {
      pressed_outside_ = !tick.inside;
    } else if (!tick.down && prev_) {
      dismiss = pressed_outside_ && !tick.inside;
      pressed_outside_ = false;
    }
    armed_ = true;
  }
  prev_ = tick.down;
  return dismiss;
}

}  // namespace tavrin::windows

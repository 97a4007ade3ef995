#pragma once
// The rule by which a click outside the ring toolbar closes it: a left press that began
// outside the circle (or was already held when the ring came under watch) and is released
// outside it. Fed one sample per tick. Plain logic.
namespace tavrin::windows {

class RingWatch {
 public:
  struct Tick {
    bool watched = false;  // the ring shows its ring view (and its visibility could be read)
    bool down = false;     // the left button is down now
    bool inside = true;    // the cursor is on the circle (true when unknown)
  };

  // `down_at_start`: the button state read when the watcher starts.
  explicit RingWatch(bool down_at_start) : prev_(down_at_start) {}

  // Takes one tick's sample; true when the ring is to be dismissed now.
  bool step(const Tick& tick);

 private:
  bool prev_;
  bool armed_ = false;
  bool pressed_outside_ = false;
};

}  // namespace tavrin::windows

#pragma once
// Turns the key events of grabbed shortcuts into one press and one release per stroke.
//
// X11 repeats a held key as a release and a press with the same time stamp. So a release is
// held back until the next key event shows whether such a press follows; the event loop calls
// flush() once it has handled the events already queued, which lets a real release through.
// A release belongs to the shortcut whose press was matched on that key code, whatever the
// modifiers are by then (they are often let go first).
#include "platform/global_shortcuts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tavrin::platform {

struct KeyEvent {
  bool press = true;
  std::uint8_t keycode = 0;
  std::uint16_t state = 0;  // the modifier state the event carries
  std::uint32_t time = 0;
};

struct ShortcutNotice {
  std::uint64_t id = 0;  // the registration
  ShortcutState state = ShortcutState::Pressed;
  bool operator==(const ShortcutNotice&) const = default;
};

class ShortcutKeyTracker {
 public:
  // Which registration a press of this key code with this modifier state belongs to.
  using Matcher = std::function<std::optional<std::uint64_t>(std::uint8_t keycode, std::uint16_t state)>;

  struct Step {
    bool consumed = false;               // the event belonged to a shortcut
    std::vector<ShortcutNotice> notices;  // in the order they are to be delivered
  };

  Step feed(const KeyEvent& event, const Matcher& match);

  // Lets a held-back release through; empty when none is waiting.
  std::vector<ShortcutNotice> flush();

  bool release_waiting() const { return pending_.has_value(); }

 private:
  struct Pending {
    std::uint8_t keycode;
    std::uint32_t time;
  };
  std::map<std::uint8_t, std::uint64_t> held_;  // key code -> registration, while down
  std::optional<Pending> pending_;
};

}  // namespace tavrin::platform

#pragma once
// Accelerator texts such as "Ctrl+Shift+D": modifier names and one main key joined by "+".
//
// Grammar (names compared without regard to ASCII letter case, blanks around a part ignored):
//   modifiers  ctrl, control, cmd, command, commandorcontrol -> Control
//              shift -> Shift;  alt, option -> Alt (Mod1);  win, super, meta -> Win (Mod4)
//   main keys  a letter or digit; F1 to F12; space, tab, enter, esc, escape, backspace, delete,
//              insert, home, end, pageup, pagedown, up, down, left, right; backquote and "`";
//              the characters - = [ ] ; ' , . / backslash
// Modifiers may come in any order, and naming one twice ("Ctrl+Control+A") is the same as
// naming it once. A main key without any modifier is accepted: whether a bare key makes a
// sensible shortcut is for the callers to decide (the panels refuse it before asking).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/result.h"

namespace tavrin::platform {

// X11 modifier bits (the core protocol's masks).
inline constexpr std::uint16_t kShiftMask = 0x01;
inline constexpr std::uint16_t kLockMask = 0x02;
inline constexpr std::uint16_t kControlMask = 0x04;
inline constexpr std::uint16_t kAltMask = 0x08;    // Mod1
inline constexpr std::uint16_t kSuperMask = 0x40;  // Mod4

struct Accelerator {
  std::uint16_t modifiers = 0;   // a combination of Shift, Control, Alt and Super masks
  std::uint32_t keysym = 0;      // the main key's X key symbol (letters in lower case)
  std::uint8_t us_keycode = 0;   // the key code of that key on a US layout (evdev numbering)
  bool operator==(const Accelerator&) const = default;
};

// Longer than any accelerator a user can mean (every modifier name once and the longest key
// name come to 83 bytes): a longer text is refused as an unknown key without being parsed, and
// is never stored.
inline constexpr std::size_t kMaxAcceleratorBytes = 256;

// The unknown-key text for a text longer than kMaxAcceleratorBytes, naming only its start.
std::string overlong_accelerator_message(std::string_view text);

// The accelerator, or an error text in the UI language ("unknown key: Foo").
base::Result<Accelerator> parse_accelerator(std::string_view text);

}  // namespace tavrin::platform

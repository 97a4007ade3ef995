/*
 * Parses shortcut texts into a modifier mask, an X key symbol and a US key code. parse_accelerator
 * cuts the text at each plus sign, trims and lower-cases the part, then looks it up among the
 * modifiers first and, failing that, in main_key, which knows letters, digits, function keys and
 * the named table. Parsing stops at the first part that is empty, unknown or a second main key,
 * and the failure carries the message for that case.
 */
#include "platform/shortcut_messages.h"
#include "platform/accelerator.h"

#include "base/ascii.h"
#include "base/utf8.h"

#include <array>
#include <optional>

namespace tavrin::platform {

namespace {

struct KeyName {
  std::string_view name;  // lower case
  std::uint32_t keysym;
  std::uint8_t us_keycode;
};

struct ModifierName {
  std::string_view name;  // lower case
  std::uint16_t mask;
};

constexpr std::array<ModifierName, 11> kModifiers{{
    {"ctrl", kControlMask},
    {"control", kControlMask},
    {"cmd", kControlMask},
    {"command", kControlMask},
    {"commandorcontrol", kControlMask},
    {"shift", kShiftMask},
    {"alt", kAltMask},
    {"option", kAltMask},
    {"win", kSuperMask},
    {"super", kSuperMask},
    {"meta", kSuperMask},
}};

// Named keys and single characters other than letters and digits. Key codes are those of a
// US keyboard under the evdev driver, used when the current keymap lacks the symbol.
constexpr std::array<KeyName, 28> kNamedKeys{{
    {"space", 0x0020, 65},     {"tab", 0xff09, 23},       {"enter", 0xff0d, 36},
    {"esc", 0xff1b, 9},        {"escape", 0xff1b, 9},     {"backspace", 0xff08, 22},
    {"delete", 0xffff, 119},   {"insert", 0xff63, 118},   {"home", 0xff50, 110},
    {"end", 0xff57, 115},      {"pageup", 0xff55, 112},   {"pagedown", 0xff56, 117},
    {"up", 0xff52, 111},       {"down", 0xff54, 116},     {"left", 0xff51, 113},
    {"right", 0xff53, 114},    {"backquote", 0x0060, 49}, {"`", 0x0060, 49},
    {"-", 0x002d, 20},         {"=", 0x003d, 21},         {"[", 0x005b, 34},
    {"]", 0x005d, 35},         {";", 0x003b, 47},         {"'", 0x0027, 48},
    {",", 0x002c, 59},         {".", 0x002e, 60},         {"/", 0x002f, 61},
    {"\\", 0x005c, 51},
}};

// US key codes of a to z, and of 0 to 9.
constexpr std::array<std::uint8_t, 26> kLetterKeycodes{38, 56, 54, 40, 26, 41, 42, 43, 31,
                                                       44, 45, 46, 58, 57, 32, 33, 24, 27,
                                                       39, 28, 30, 55, 25, 53, 29, 52};
// Indexed by the digit's value, not by its place on the keyboard: "0" gives 19 and "1" gives 10.
constexpr std::array<std::uint8_t, 10> kDigitKeycodes{19, 10, 11, 12, 13, 14, 15, 16, 17, 18};
// US key codes of F1 to F12 (F11 and F12 sit apart from the others).
constexpr std::array<std::uint8_t, 12> kFunctionKeycodes{67, 68, 69, 70, 71, 72,
                                                         73, 74, 75, 76, 95, 96};

// The result is a view into the caller's text and must not outlive it.
std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<std::uint16_t> modifier_mask(std::string_view lower) {
  for (const auto& m : kModifiers) {
    if (m.name == lower) return m.mask;
  }
  return std::nullopt;
}

struct MainKey {
  std::uint32_t keysym;
  std::uint8_t us_keycode;
};

// Expects lower-case text; an upper-case letter would match nothing. ASCII letters and digits are
// their own X key symbols, so "d" gives 0x64 and the key code at index 3, which is 40.
std::optional<MainKey> main_key(std::string_view lower) {
  if (lower.size() == 1) {
    const char c = lower[0];
    if (c >= 'a' && c <= 'z') return MainKey{static_cast<std::uint32_t>(c), kLetterKeycodes[c - 'a']};
    if (c >= '0' && c <= '9') return MainKey{static_cast<std::uint32_t>(c), kDigitKeycodes[c - '0']};
  }
  // F1 to F12, without leading zeros.
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' && lower[1] >= '1' && lower[1] <= '9') {
    // "f11" gives 1, then 1 * 10 + 1 = 11, hence key symbol 0xffbe + 10 and key code 95. The first
    // digit is at least 1, so n - 1 never goes below index 0.
    int n = lower[1] - '0';
    if (lower.size() == 3) {
      if (lower[2] < '0' || lower[2] > '9') return std::nullopt;
      n = n * 10 + (lower[2] - '0');
    }
    if (n > 12) return std::nullopt;
    return MainKey{0xffbeu + static_cast<std::uint32_t>(n - 1), kFunctionKeycodes[n - 1]};
  }
  for (const auto& k : kNamedKeys) {
    if (k.name == lower) return MainKey{k.keysym, k.us_keycode};
  }
  return std::nullopt;
}

}  // namespace

std::string overlong_accelerator_message(std::string_view text) {
  return shortcut_messages::unknown_key(std::string(base::take_scalars(text, 32)) + "…");
}

base::Result<Accelerator> parse_accelerator(std::string_view text) {
  // A text of exactly 256 bytes still goes on to be parsed. The test comes before the copy below,
  // so an overlong text is not duplicated whole.
  if (text.size() > kMaxAcceleratorBytes) return base::Failure{overlong_accelerator_message(text)};
  const std::string shown(text);
  if (trim_blanks(text).empty()) return base::Failure{shortcut_messages::empty()};

  Accelerator acc;
  std::optional<std::string> main_part;  // as typed, for the two-keys message
  std::string_view rest = text;
  for (;;) {
    const auto plus = rest.find('+');
    // For the last part `plus` is npos, and substr then takes all that is left.
    const std::string_view part = trim_blanks(rest.substr(0, plus));
    // A leading, trailing or doubled plus ends here, so the plus character itself cannot be given
    // as a main key.
    if (part.empty()) return base::Failure{shortcut_messages::empty_part(shown)};

    const std::string lower = base::ascii_lower(part);
    if (const auto mask = modifier_mask(lower)) {
      acc.modifiers |= *mask;
    } else {
      // Tested before the lookup, so "A+Foo" is reported as two main keys and not as an unknown
      // key.
      if (main_part) {
        return base::Failure{shortcut_messages::two_main_keys(shown, *main_part, part)};
      }
      const auto key = main_key(lower);
      if (!key) return base::Failure{shortcut_messages::unknown_key(part)};
      acc.keysym = key->keysym;
      acc.us_keycode = key->us_keycode;
      main_part = std::string(part);
    }
    // npos + 1 wraps to 0, so without this break the last part would be read again.
    if (plus == std::string_view::npos) break;
    rest.remove_prefix(plus + 1);
  }
  // Reached by texts made of modifiers alone, such as "Ctrl+Shift".
  if (!main_part) return base::Failure{shortcut_messages::no_main_key(shown)};
  return acc;
}

}  // namespace tavrin::platform

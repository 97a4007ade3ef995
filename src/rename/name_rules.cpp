/*
 * Tests a proposed file name against a fixed series of rules and reports the first one broken. The
 * tests after the blank check work on bytes, which suits UTF-8: the bytes of a multi-byte
 * character are never ASCII, so a match is a whole character.
 */
#include "rename/name_rules.h"

#include <algorithm>
#include <array>

#include "base/unicode.h"
#include "base/utf8.h"
#include "rename/rename_messages.h"

namespace tavrin::rename {

namespace {

constexpr std::string_view kForbidden = "\"*/:<>?\\|";

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 (already upper-cased).
bool is_device_name(std::string_view upper) {
  static constexpr std::array<std::string_view, 4> plain{"CON", "PRN", "AUX", "NUL"};
  if (std::find(plain.begin(), plain.end(), upper) != plain.end()) return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
         upper[3] <= '9';
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

base::Result<base::Done> check_naming_rules(std::string_view name) {
  if (base::is_blank(base::decode_utf8_lossy(name))) return base::Failure{messages::empty_name()};
  if (const std::size_t at = name.find_first_of(kForbidden); at != std::string_view::npos) {
    return base::Failure{messages::forbidden_character(name.substr(at, 1))};
  }
  if (name.ends_with('.') || name.ends_with(' ')) return base::Failure{messages::trailing_dot_or_blank()};
  // Without a dot the whole name is the stem. "com1.tar.gz" gives "COM1" and is refused; "com10"
  // passes for its length, and ".profile" has an empty stem.
  const std::string stem = ascii_upper(name.substr(0, name.find('.')));
  if (!stem.empty() && is_device_name(stem)) return base::Failure{messages::reserved_device_name(stem)};
  return base::Done{};
}

bool has_control_character(std::string_view name) {
  // Where char is signed, bytes from 0x80 up would be negative and count as control characters
  // without the cast.
  return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace tavrin::rename

#pragma once
// Unicode properties for native code (ICU), never the C library's locale-dependent notions.
#include <string>
#include <string_view>

namespace tavrin::base {

// True for characters with the Unicode White_Space property (U+3000 yes, U+FEFF no).
bool is_white_space(char32_t cp);

// `text` (valid UTF-8) without White_Space characters at either end.
std::string_view trim_white_space(std::string_view text);

// True when `text` (valid UTF-8) is empty or holds only White_Space characters.
bool is_blank(std::string_view text);

// Full Unicode case mappings, locale-independent ("ß" upper-cases to "SS").
std::string to_upper_full(std::string_view text);
std::string to_lower_full(std::string_view text);

}  // namespace tavrin::base

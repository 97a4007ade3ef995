#pragma once
// The clipboard's text from the bytes its owner hands over. Plain logic.
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::platform {

// The text of a UTF-8 offer: up to the first NUL, each ill-formed sequence replaced by U+FFFD;
// a byte-order mark is text like any other (U+FEFF stays). nullopt when nothing is left.
std::optional<std::string> text_from_utf8_offer(std::string_view bytes);

// The same for a Latin-1 offer (the X11 STRING target).
std::optional<std::string> text_from_latin1_offer(std::string_view bytes);

}  // namespace tavrin::platform

#pragma once
// The `url` tool: percent-decoding when the trimmed text holds "%", else percent-encoding.
#include <string>
#include <string_view>

namespace tavrin::textops {

// Trims White_Space, then decodes or encodes the rest.
std::string url_transform(std::string_view text);

// "%XX" (either case) to its byte, "+" to a blank, a "%" without two hex digits kept as is;
// the bytes read as UTF-8 with each maximal invalid subpart replaced by U+FFFD.
std::string percent_decode(std::string_view text);

// Letters, digits and "-._~" as they are, a blank as "+", every other byte as "%XX".
std::string percent_encode(std::string_view text);

}  // namespace tavrin::textops

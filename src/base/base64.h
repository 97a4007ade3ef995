#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding).
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::base {

// Bytes to Base64 with padding; output length 4 * ceil(n / 3).
std::string base64_encode(std::string_view bytes);

// The lenient decoder used for file transfers: skips tab, LF, CR and space, stops at the first
// "=", fails on any other byte outside the alphabet, drops leftover bits. nullopt on failure.
std::optional<std::string> base64_decode_lenient(std::string_view text);

}  // namespace tavrin::base

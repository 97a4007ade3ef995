#pragma once
// UTF-8 helpers on std::string / std::string_view; no toolkit types.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin::base {

// Number of Unicode scalar values, counted as bytes that are not UTF-8 continuation bytes.
std::size_t count_scalars(std::string_view text);

// The first `max_scalars` scalar values of `text` (the whole text when it is shorter).
std::string_view take_scalars(std::string_view text, std::size_t max_scalars);

// The longest start of `text` of at most `max_bytes` bytes that ends before a character, never
// inside one.
std::string_view take_bytes(std::string_view text, std::size_t max_bytes);

// True when `bytes` is well-formed UTF-8 (no surrogates, no overlongs, max U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// Offset of the first byte where UTF-8 decoding fails, or bytes.size() when it is valid.
std::size_t first_invalid_utf8_offset(std::string_view bytes);

// Decodes `bytes`, replacing each maximal invalid subpart by one U+FFFD (Unicode's
// "substitution of maximal subparts" practice, as WHATWG's decoder does).
std::string decode_utf8_lossy(std::string_view bytes);

// Appends the UTF-8 encoding of `cp` (must be a scalar value).
void append_utf8(std::string& out, char32_t cp);

// Decodes one scalar value at `pos` of valid UTF-8 and advances `pos`.
char32_t next_scalar(std::string_view text, std::size_t& pos);

}  // namespace tavrin::base

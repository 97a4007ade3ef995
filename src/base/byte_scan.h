#pragma once
// Byte scans that look at eight bytes per step: the clipboard history's file and the list's
// answer are up to 10 MB of text, formatted on every change.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tavrin::base {

namespace byte_scan_detail {
inline constexpr std::uint64_t kOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighs = 0x8080808080808080ull;
inline std::uint64_t load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
// Non-zero when some byte of `w` is zero.
inline constexpr std::uint64_t any_zero(std::uint64_t w) { return (w - kOnes) & ~w & kHighs; }
}  // namespace byte_scan_detail

// Offset of the first byte at or after `from` that a JSON string must escape (below 0x20, quote
// or backslash); the size when there is none.
inline std::size_t find_json_special(std::string_view s, std::size_t from) {
  using namespace byte_scan_detail;
  std::size_t i = from;
  for (; i + 8 <= s.size(); i += 8) {
    const std::uint64_t w = load8(s.data() + i);
    const std::uint64_t below_space = (w - kOnes * 0x20) & ~w & kHighs;
    if (below_space | any_zero(w ^ (kOnes * '"')) | any_zero(w ^ (kOnes * '\\'))) break;
  }
  for (; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == '"' || c == '\\') return i;
  }
  return s.size();
}

// Offset of the first byte at or after `from` with its high bit set; the size when there is none.
inline std::size_t find_non_ascii(std::string_view s, std::size_t from) {
  using namespace byte_scan_detail;
  std::size_t i = from;
  while (i + 8 <= s.size() && (load8(s.data() + i) & kHighs) == 0) i += 8;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

}  // namespace tavrin::base

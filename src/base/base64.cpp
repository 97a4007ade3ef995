/*
 * Turns bytes into Base64 three at a time and back four characters at a time, both by way of a
 * 24-bit group. The decoder has a fast path for whole groups and a path for single characters,
 * which share the input index and the output pointer. The decoding table is derived from the
 * encoding alphabet at compile time, so the two cannot disagree.
 */
#include "base/base64.h"

#include <array>
#include <cstdint>

namespace tavrin::base {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> make_decode_table() {
  std::array<std::int8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr auto kDecodeTable = make_decode_table();

}  // namespace

std::string base64_encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.resize((bytes.size() + 2) / 3 * 4);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  char* dst = out.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
    *dst++ = kAlphabet[v >> 18];
    *dst++ = kAlphabet[(v >> 12) & 0x3F];
    *dst++ = kAlphabet[(v >> 6) & 0x3F];
    *dst++ = kAlphabet[v & 0x3F];
  }
  const std::size_t rest = bytes.size() - i;
  // One or two bytes remain, with the missing ones taken as zero bits: "M" (0x4D) gives the
  // indexes 19 and 16, hence "TQ==".
  if (rest > 0) {
    std::uint32_t v = std::uint32_t{in[i]} << 16;
    if (rest == 2) v |= std::uint32_t{in[i + 1]} << 8;
    *dst++ = kAlphabet[v >> 18];
    *dst++ = kAlphabet[(v >> 12) & 0x3F];
    *dst++ = rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=';
    *dst++ = '=';
  }
  return out;
}

std::optional<std::string> base64_decode_lenient(std::string_view text) {
  // An upper bound, cut to the real length at the end: 7 characters reserve 6 bytes and decode to
  // at most 5.
  std::string decoded(text.size() / 4 * 3 + 3, '\0');
  char* out = decoded.data();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::uint32_t bits = 0;
  int pending = 0;
  std::size_t i = 0;
  while (i < size) {
    // Between groups, whole groups of four alphabet characters go at once: a file's text is
    // tens of megabytes, and white space or the end is rare.
    if (pending == 0) {
      for (; i + 4 <= size; i += 4) {
        const int a = kDecodeTable[in[i]];
        const int b = kDecodeTable[in[i + 1]];
        const int c = kDecodeTable[in[i + 2]];
        const int d = kDecodeTable[in[i + 3]];
        // The table's -1 has its sign bit set, so one test of the combined values finds a bad
        // character among the four. The index stays at this group for the path below.
        if ((a | b | c | d) < 0) break;
        const auto v = static_cast<std::uint32_t>((a << 18) | (b << 12) | (c << 6) | d);
        *out++ = static_cast<char>(v >> 16);
        *out++ = static_cast<char>((v >> 8) & 0xFF);
        *out++ = static_cast<char>(v & 0xFF);
      }
      if (i == size) break;
    }
    const char c = text[i++];
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ') continue;
    if (c == '=') break;
    const std::int8_t value = kDecodeTable[static_cast<unsigned char>(c)];
    if (value == kNotInAlphabet) return std::nullopt;
    // Bits already written out stay above the pending ones; the mask below removes them. After
    // "TQ", 12 bits are held: the upper 8 give "M" and 4 stay pending.
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    pending += 6;
    if (pending >= 8) {
      pending -= 8;
      *out++ = static_cast<char>((bits >> pending) & 0xFF);
    }
  }
  decoded.resize(static_cast<std::size_t>(out - decoded.data()));
  return decoded;
}

}  // namespace tavrin::base

#include "base/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tavrin::base::find_json_special;
using tavrin::base::find_non_ascii;

std::size_t naive_special(std::string_view s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == '"' || c == '\\') return i;
  }
  return s.size();
}

std::size_t naive_non_ascii(std::string_view s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) return i;
  }
  return s.size();
}

// Every byte value at every place of strings around the eight-byte steps, over a background
// of bytes that sit next to the special ones ('!' after '"', ']' after '\\', 0x7F and 0xFF),
// so a borrow between bytes that reported a false hit or hid a real one would show.
TEST(ByteScan, AgreesWithAByteLoopForEveryByteAtEveryPlace) {
  for (const char background : {'a', '!', ']', ' ', '\x7f', '\xff', '\x21'}) {
    for (std::size_t length = 0; length <= 19; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        for (int byte = 0; byte < 256; ++byte) {
          std::string s(length, background);
          s[at] = static_cast<char>(byte);
          for (const std::size_t from : {std::size_t{0}, std::size_t{1}, at}) {
            if (from > length) continue;
            ASSERT_EQ(find_json_special(s, from), naive_special(s, from)) << length << ' ' << at << ' ' << byte;
            ASSERT_EQ(find_non_ascii(s, from), naive_non_ascii(s, from)) << length << ' ' << at << ' ' << byte;
          }
        }
      }
    }
  }
}

}  // namespace

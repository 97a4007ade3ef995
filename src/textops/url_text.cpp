/*
 * Turns text into its percent-encoded form or back, byte by byte. url_transform picks the
 * direction from a single test, so "a+b" without a "%" becomes "a%2Bb", while "a+b%21" becomes "a
 * b!". Both directions fill a buffer sized for the longest possible result and then cut it to the
 * length used.
 */
#include "textops/url_text.h"

#include "base/ascii.h"
#include "base/unicode.h"
#include "base/utf8.h"

namespace tavrin::textops {

namespace {

bool is_unreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string bytes(text.size(), '\0');
  char* out = bytes.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 2 < text.size()) {
      const int high = base::hex_digit_value(text[i + 1]);
      const int low = base::hex_digit_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        *out++ = static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    *out++ = c == '+' ? ' ' : c;
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  // UTF-8 decoding waits until all bytes are in place because one character may span several
  // escapes: "%C3%A9" gives two bytes that form a single letter.
  return base::decode_utf8_lossy(bytes);
}

std::string percent_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded(text.size() * 3, '\0');
  char* out = encoded.data();
  for (const char c : text) {
    if (is_unreserved(c)) {
      *out++ = c;
    } else if (c == ' ') {
      *out++ = '+';
    } else {
      // Where char is signed, a byte from 0x80 up is negative and would index before the start of
      // kHex without this cast.
      const auto byte = static_cast<unsigned char>(c);
      *out++ = '%';
      *out++ = kHex[byte >> 4];
      *out++ = kHex[byte & 0x0F];
    }
  }
  encoded.resize(static_cast<std::size_t>(out - encoded.data()));
  return encoded;
}

std::string url_transform(std::string_view text) {
  const std::string_view rest = base::trim_white_space(text);
  if (rest.find('%') != std::string_view::npos) return percent_decode(rest);
  return percent_encode(rest);
}

}  // namespace tavrin::textops

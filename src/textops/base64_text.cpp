/*
 * Converts text to Base64 or back, choosing the direction from the text itself. base64_transform
 * decodes trimmed input that has the form of Base64 and yields valid UTF-8; anything else it
 * encodes. Both the form check and the decoder read kTable, built at compile time.
 */
#include "textops/base64_text.h"

#include <array>
#include <cstdint>

#include "textops/text_ops.h"
#include "base/unicode.h"
#include "base/utf8.h"

namespace tavrin::textops {

namespace {

constexpr std::int8_t kPadding = -2;
constexpr std::int8_t kOther = -1;

constexpr std::array<std::int8_t, 256> make_table() {
  std::array<std::int8_t, 256> table{};
  table.fill(kOther);
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  }
  table['='] = kPadding;
  return table;
}

constexpr auto kTable = make_table();

std::int8_t value_of(char c) { return kTable[static_cast<unsigned char>(c)]; }

bool is_candidate(std::string_view text) {
  // The minimum of 8 keeps short words such as "test" from being decoded.
  if (text.size() < 8 || text.size() % 4 != 0) return false;
  for (const char c : text) {
    if (value_of(c) == kOther) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> decode_base64_candidate(std::string_view text) {
  std::size_t symbols = 0;
  for (const char c : text) {
    const std::int8_t v = value_of(c);
    if (v == kOther) return std::nullopt;
    if (v != kPadding) ++symbols;
  }
  // One symbol left over carries 6 bits, too few for a byte.
  if (symbols % 4 == 1) return std::nullopt;

  // Room for the largest case: 7 symbols give 3 + 2 = 5 bytes. The resize below cuts what was not
  // used.
  std::string decoded(symbols / 4 * 3 + 2, '\0');
  char* out = decoded.data();
  std::uint32_t group = 0;
  int count = 0;
  for (const char c : text) {
    const std::int8_t v = value_of(c);
    if (v == kPadding) continue;
    group = (group << 6) | static_cast<std::uint32_t>(v);
    if (++count == 4) {
      *out++ = static_cast<char>(group >> 16);
      *out++ = static_cast<char>((group >> 8) & 0xFF);
      *out++ = static_cast<char>(group & 0xFF);
      group = 0;
      count = 0;
    }
  }
  // Leftover symbols carry spare low bits, which are dropped. "TWE=" leaves 19, 22 and 4, so group
  // is 79236 and the bytes are 77 and 97, "Ma".
  if (count == 2) {
    *out++ = static_cast<char>(group >> 4);
  } else if (count == 3) {
    *out++ = static_cast<char>(group >> 10);
    *out++ = static_cast<char>((group >> 2) & 0xFF);
  }
  decoded.resize(static_cast<std::size_t>(out - decoded.data()));
  return decoded;
}

std::string base64_transform(std::string_view text) {
  const std::string_view rest = base::trim_white_space(text);
  if (is_candidate(rest)) {
    std::optional<std::string> decoded = decode_base64_candidate(rest);
    if (decoded && base::is_valid_utf8(*decoded)) return std::move(*decoded);
  }
  // Encodes the untrimmed text, so white space around it survives.
  return ops_base64_encode(text);
}

}  // namespace tavrin::textops

/*
 * Drops the blanks between CJK characters by decoding the line first, so that neighbours are
 * compared as whole characters and not as bytes.
 */
#include "ocr/cjk_spaces.h"

#include <vector>

#include "base/utf8.h"

namespace tavrin::ocr {

bool is_cjk(char32_t cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x3000 && cp <= 0x303F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

std::string drop_cjk_spaces(std::string_view line) {
  const std::string valid = base::decode_utf8_lossy(line);
  std::vector<char32_t> chars;
  // next_scalar itself moves `pos` forward, hence the empty step.
  for (std::size_t pos = 0; pos < valid.size();) chars.push_back(base::next_scalar(valid, pos));

  std::string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // The index checks stand before the neighbour reads, which would otherwise leave the vector at
    // either end.
    const bool between_cjk = chars[i] == U' ' && i > 0 && i + 1 < chars.size() && is_cjk(chars[i - 1]) && is_cjk(chars[i + 1]);
    if (!between_cjk) base::append_utf8(out, chars[i]);
  }
  return out;
}

}  // namespace tavrin::ocr

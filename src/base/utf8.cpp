/*
 * Works on UTF-8 as raw bytes. valid_sequence_length judges well-formedness, and both the validity
 * scan and the lossy decoder step through their input with it. The counting, cutting and
 * single-scalar helpers look just at lead or continuation bits, so their results are meaningful
 * for input already known to be valid.
 */
#include "base/utf8.h"

#include "base/byte_scan.h"

namespace tavrin::base {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid sequence starting at `i`, or 0 and in `bad_len` the length of the
// maximal invalid subpart (at least 1).
std::size_t valid_sequence_length(std::string_view s, std::size_t i, std::size_t& bad_len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  bad_len = 1;
  if (b0 < 0x80) return 1;
  std::size_t need = 0;
  // Limits for the second byte, narrowed after four leads: below A0 after E0 or below 90 after F0
  // would be an overlong form, above 9F after ED a surrogate, above 8F after F4 a value past
  // U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 == 0xE0) {
    need = 2; lo = 0xA0;
  } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
    need = 2;
  } else if (b0 == 0xED) {
    need = 2; hi = 0x9F;
  } else if (b0 == 0xF0) {
    need = 3; lo = 0x90;
  } else if (b0 >= 0xF1 && b0 <= 0xF3) {
    need = 3;
  } else if (b0 == 0xF4) {
    need = 3; hi = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    // k is the number of good bytes so far, lead included, so the byte that broke the sequence is
    // examined again as a new start: E2 82 41 gives bad_len 2, and 41 stays a letter.
    if (i + k >= s.size()) { bad_len = k; return 0; }
    const auto b = static_cast<unsigned char>(s[i + k]);
    const unsigned char l = (k == 1) ? lo : 0x80;
    const unsigned char h = (k == 1) ? hi : 0xBF;
    if (b < l || b > h) { bad_len = k; return 0; }
  }
  return need + 1;
}

}  // namespace

std::size_t count_scalars(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += is_continuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return n;
}

std::string_view take_scalars(std::string_view text, std::size_t max_scalars) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!is_continuation(static_cast<unsigned char>(text[i]))) {
      // Stops at the lead byte of the first unwanted scalar, not right after the last lead, so the
      // last wanted scalar keeps its trailing bytes.
      if (seen == max_scalars) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

std::string_view take_bytes(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  // text[cut] is the first byte dropped; while it is a continuation, the cut lies inside a
  // character and moves back. C3 A9 with a limit of 1 gives an empty view.
  std::size_t cut = max_bytes;
  while (cut > 0 && is_continuation(static_cast<unsigned char>(text[cut]))) --cut;
  return text.substr(0, cut);
}

std::size_t first_invalid_utf8_offset(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    i = find_non_ascii(bytes, i);
    if (i == bytes.size()) break;
    std::size_t bad = 0;
    const std::size_t len = valid_sequence_length(bytes, i, bad);
    if (len == 0) return i;
    i += len;
  }
  return bytes.size();
}

bool is_valid_utf8(std::string_view bytes) { return first_invalid_utf8_offset(bytes) == bytes.size(); }

std::string decode_utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t bad = 0;
    const std::size_t len = valid_sequence_length(bytes, i, bad);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      i += bad;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t next_scalar(std::string_view text, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) { ++pos; return b0; }
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : 1;
  // The shift leaves the lead's payload mask: 1F, 0F or 07 for one, two or three following bytes.
  // For C3 A9 this gives 3, and the loop makes 3 << 6 | 29 = E9 (hex).
  char32_t cp = b0 & (0x3F >> extra);
  ++pos;
  for (int k = 0; k < extra && pos < text.size(); ++k, ++pos) {
    cp = (cp << 6) | (static_cast<unsigned char>(text[pos]) & 0x3F);
  }
  return cp;
}

}  // namespace tavrin::base
